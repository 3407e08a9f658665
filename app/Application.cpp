#include "Application.h"

#include "ErrorDisplay.h"
#include "HelpBrowserLoader.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorvel {

namespace {

// What must be set before the application object exists.
int& BeforeApplication(int& argc)
{
    PrepareForHelpBrowser();
    return argc;
}

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(BeforeApplication(argc), argv)
{
    setApplicationName(QStringLiteral("Quorvel"));
    setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));

    // The windows speak Russian, so Qt's own texts do too: the buttons of
    // message boxes, the edit fields' context menus.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentError();
        return false;
    }
}

}  // namespace quorvel
