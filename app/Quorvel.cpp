// Quorvel: start-up and shutdown.
//
// Creates the editor window (the main window) and the hidden help window,
// puts both where the user left them, and runs the loop until the editor
// closes. Closing the editor saves the positions.
#include "Application.h"
#include "ProgramWindows.h"
#include "Unit1.h"

#include <QMessageBox>

#include <iostream>
#include <optional>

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

    std::optional<quorvel::ProgramWindows> windows;
    try {
        windows.emplace();
    } catch (const std::exception& error) {
        return StartupFailed(error);
    }

    windows->editor().show();
    app.exec();
    return 0;
}
