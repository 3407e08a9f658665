// Quorvel: start-up and shutdown.
//
// Creates the editor window (the main window) and the hidden help window,
// puts both where the user left them, and runs the loop until the editor
// closes. Closing the editor saves the positions. The one option it takes,
// --display [FILE], opens the display window instead, alone, as the main
// window (with the design in FILE); other arguments are ignored. --help and
// --version print and end at once, with or without a display; with none to
// open a window on, the program says so in one line and ends with exit code
// 1, before Qt would try and fail with its own message. The one environment
// variable it reads, QUORVEL_START_ERROR, is set by the menu launcher when
// it cannot prepare the program's directory: the program then shows that
// text as a start-up error and ends with exit code 1.
#include "Application.h"
#include "ProgramWindows.h"
#include "Unit1.h"

#include <QMessageBox>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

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

// What --help prints.
constexpr const char* kUsage =
    "Usage: quorvel [--display [FILE]]\n"
    "A segment code calculator for MAX7219/MAX7221 LED displays: one digit's\n"
    "segments and its byte, and a whole display of chained drivers.\n"
    "\n"
    "  --display [FILE]  open the display window alone, with the design in FILE\n"
    "  --help            print this help and exit\n"
    "  --version         print the version and exit\n"
    "\n"
    "Qt's own options (-platform NAME, -style NAME) work as usual.\n";

// Whether an argument asks for this: --help and --version are answered
// wherever they stand, and before anything needs a display.
bool Asked(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Why no window can be opened, when Qt would have nothing to connect to:
// no X display, no Wayland one, and no platform chosen by hand (-platform,
// QT_QPA_PLATFORM, which may name one that needs neither). Empty when a
// window may be tried.
std::string NoDisplay(int argc, char** argv)
{
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") || Asked(argc, argv, "-platform") ||
        Asked(argc, argv, "--platform"))
        return {};
    return "no display to open a window on (DISPLAY is not set)";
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
    if (Asked(argc, argv, "--help")) {
        std::cout << kUsage;
        return 0;
    }
    if (Asked(argc, argv, "--version")) {
        std::cout << "quorvel " QUORVEL_VERSION "\n";
        return 0;
    }
    if (const std::string why = NoDisplay(argc, argv); !why.empty()) {
        std::cerr << "quorvel: " << why << '\n';
        return 1;
    }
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
