// Quorvel: start-up and shutdown.
//
// Creates the editor window (the main window) and the hidden help window,
// puts both where the user left them, and runs the loop until the editor
// closes. Closing the editor saves the positions. The one option it takes,
// --display [FILE], opens the display window instead, alone, as the main
// window (with the design in FILE); other arguments are ignored. The one environment
// variable it reads, QUORVEL_START_ERROR, is set by the menu launcher when
// it cannot prepare the program's directory: the program then shows that
// text as a start-up error and ends with exit code 1.
#include "Application.h"
#include "ProgramWindows.h"
#include "Unit1.h"

#include <QMessageBox>

#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace {

// The program's own option, --display [FILE], taken out of the arguments
// before Qt reads them: Qt would take "--display NAME" for the X display
// to connect to.
struct StartOptions {
    bool display = false;
    QString file;
};

StartOptions TakeStartOptions(int& argc, char** argv)
{
    StartOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && !options.display) {
            options.display = true;
            if (i + 1 < argc && argv[i + 1][0] != '-')
                options.file = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return options;
}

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
    const StartOptions options = TakeStartOptions(argc, argv);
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

    // --display [FILE] (the display's desktop entry and the editor entry's
    // action) starts with the display window alone.
    if (options.display)
        windows->startWithDisplay(options.file);
    else
        windows->editor().show();
    app.exec();
    return 0;
}
