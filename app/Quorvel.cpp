// Quorvel: start-up and shutdown.
//
// Creates the editor window (the main window) and the hidden help window,
// puts both where the user left them, and runs the loop until the editor
// closes. Closing the editor saves the positions. The one argument it
// takes, --display, opens the display window as well; others are ignored. The one environment
// variable it reads, QUORVEL_START_ERROR, is set by the menu launcher when
// it cannot prepare the program's directory: the program then shows that
// text as a start-up error and ends with exit code 1.
#include "Application.h"
#include "ProgramWindows.h"
#include "Unit1.h"

#include <QMessageBox>

#include <iostream>
#include <optional>
#include <stdexcept>

namespace {

// An error before the loop runs: there is no window to carry on with.
int StartupFailed(const std::exception& error)
{
    std::cerr << "quorvel: " << error.what() << '\n';
    QMessageBox::critical(nullptr, QStringLiteral("Quorvel"), QString::fromUtf8(error.what()));
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    quorvel::Application app(argc, argv);

    // The menu launcher could not prepare the directory the program runs
    // in, and says why here: a menu shows no error output.
    if (const QByteArray why = qgetenv("QUORVEL_START_ERROR"); !why.isEmpty())
        return StartupFailed(std::runtime_error(why.toStdString()));

    std::optional<quorvel::ProgramWindows> windows;
    try {
        windows.emplace();
    } catch (const std::exception& error) {
        return StartupFailed(error);
    }

    windows->editor().show();
    // --display (the desktop entry's action) opens the display window too.
    if (QCoreApplication::arguments().contains(QStringLiteral("--display")))
        windows->showDisplay();
    app.exec();
    return 0;
}
