#include "ProgramWindows.h"

#include "ErrorDisplay.h"
#include "InterfaceLanguageSetting.h"
#include "Unit1.h"
#include "Unit2.h"
#include "DisplayWindow.h"
#include "Unit_INI_ResdWrite.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <iostream>

namespace quorvel {

namespace {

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

ProgramWindows::ProgramWindows()
{
    // The windows are made in the kept language, so nothing is drawn twice.
    SetInterfaceLanguage(ReadInterfaceLanguage());
    editor_ = std::make_unique<TForm1>();
    Form1 = editor_.get();
    help_ = std::make_unique<TForm2>();
    Form2 = help_.get();
    ReadWritePositions(false);

    // A design not yet saved is asked about before the program ends; the
    // display window then goes with the editor.
    editor_->setCloseGuard([this] {
        // A hidden display window asked when it was closed.
        if (!display_ || !display_->isVisible())
            return true;
        if (!display_->maybeSave())
            return false;
        display_->hide();
        return true;
    });
    editor_->setCloseQuery([] { ReadWritePositions(true); });
    QObject::connect(editor_.get(), &TForm1::displayWindowRequested, editor_.get(), [this] { showDisplay(); });
    // Every window takes the new language at once; then it is kept.
    QObject::connect(editor_.get(), &TForm1::interfaceLanguageRequested, editor_.get(),
                     Guarded<InterfaceLanguage>([](InterfaceLanguage language) {
                         SetInterfaceLanguage(language);
                         WriteInterfaceLanguage(language);
                     }));
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, editor_.get(),
                     [](QSessionManager&) { SavePositionsForSessionEnd(); });
}

ProgramWindows::~ProgramWindows()
{
    // The windows clear their own globals as they go.
    display_.reset();
    help_.reset();
    editor_.reset();
}

DisplayWindow& ProgramWindows::display()
{
    if (!display_) {
        display_ = std::make_unique<DisplayWindow>();
        TheDisplayWindow = display_.get();
        PlaceFromPositions("Form3", display_.get());
    }
    return *display_;
}

void ProgramWindows::showDisplay()
{
    DisplayWindow& window = display();
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace quorvel
