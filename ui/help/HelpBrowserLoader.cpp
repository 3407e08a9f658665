#include "HelpBrowserLoader.h"

#include "HelpBrowserFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QPluginLoader>
#if QUORVEL_QT_PRIVATE_HEADERS
#include <QtGui/private/qopenglcontext_p.h>
#endif

#include <stdexcept>

namespace quorvel {

namespace {

// Where the plugin lies, seen from the program's own directory: installed,
// QUORVEL_PLUGIN_DIR (set by the build) from the program's directory; in
// the build tree, the same directory under the build's top.
QStringList PluginDirectories()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(programDir.filePath(QStringLiteral(QUORVEL_PLUGIN_DIR))),
            QDir::cleanPath(programDir.filePath(QStringLiteral("../" QUORVEL_BUILD_PLUGIN_DIR)))};
}

// The browser engine draws through an OpenGL context that it shares with
// Qt's own. Qt makes that shared context at start-up when asked to, but it
// loads the whole OpenGL driver for it, which would double the program's
// start time and triple its memory. So, where Qt's private headers allow,
// it is made here, just before the engine is loaded, the first time help
// is asked for.
void PrepareSharedOpenGLContext()
{
#if QUORVEL_QT_PRIVATE_HEADERS
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
#endif
}

}  // namespace

void PrepareForHelpBrowser()
{
#if !QUORVEL_QT_PRIVATE_HEADERS
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
}

HelpBrowserFactory& LoadHelpBrowser()
{
    static HelpBrowserFactory* factory = nullptr;
    if (factory)
        return *factory;

    PrepareSharedOpenGLContext();
    QStringList problems;
    for (const QString& dir : PluginDirectories()) {
        const QString file = QDir(dir).filePath(QStringLiteral("quorvel_webengine.so"));
        if (!QFile::exists(file))
            continue;
        QPluginLoader loader(file);
        factory = qobject_cast<HelpBrowserFactory*>(loader.instance());
        if (factory)
            return *factory;
        problems << loader.errorString();
    }
    if (problems.isEmpty())
        problems << QStringLiteral("quorvel_webengine.so is not in ") + PluginDirectories().join(QStringLiteral(" or "));
    throw std::runtime_error(("The help browser cannot be loaded: " + problems.join(QStringLiteral("; "))).toStdString());
}

}  // namespace quorvel
