#include "Application.h"

#include "ErrorDisplay.h"
#include "HelpBrowserLoader.h"
#include "InterfaceLanguage.h"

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

    // Russian until the windows are made in the language the user chose;
    // Qt's own texts follow.
    SetInterfaceLanguage(InterfaceLanguage::Russian);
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
