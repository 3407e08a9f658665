// Quorvel: start-up and shutdown.
//
// Creates the editor window (the main window) and the hidden help window,
// puts both where the user left them, and runs the loop until the editor
// closes. Closing the editor saves the positions.
#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_INI_ResdWrite.h"

#include <QMessageBox>
#include <QSessionManager>

#include <iostream>
#include <memory>

namespace {

// An error before the loop runs: there is no window to carry on with.
int StartupFailed(const std::exception& error)
{
    std::cerr << "quorvel: " << error.what() << '\n';
    QMessageBox::critical(nullptr, QStringLiteral("Quorvel"), QString::fromUtf8(error.what()));
    return 1;
}

void SavePositionsForSessionEnd()
{
    // The session ends whatever happens here, so a failure is only told.
    try {
        ReadWritePositions(true);
    } catch (const std::exception& error) {
        std::cerr << "quorvel: " << error.what() << '\n';
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    quorvel::Application app(argc, argv);

    std::unique_ptr<TForm1> editor;
    std::unique_ptr<TForm2> help;
    try {
        editor = std::make_unique<TForm1>();
        Form1 = editor.get();
        help = std::make_unique<TForm2>();
        Form2 = help.get();
        ReadWritePositions(false);
    } catch (const std::exception& error) {
        return StartupFailed(error);
    }

    editor->setCloseQuery([] { ReadWritePositions(true); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [](QSessionManager&) { SavePositionsForSessionEnd(); });

    editor->show();
    app.exec();
    return 0;
}
