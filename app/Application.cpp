#include "Application.h"

#include "ErrorDisplay.h"

namespace quorvel {

int& Application::PrepareBeforeConstruction(int& argc)
{
    // The browser of the help window shares OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}

Application::Application(int& argc, char** argv)
    : QApplication(PrepareBeforeConstruction(argc), argv)
{
    setApplicationName(QStringLiteral("Quorvel"));
    setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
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
