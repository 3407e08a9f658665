#include "ProgramWindows.h"

#include "ErrorDisplay.h"
#include "InterfaceLanguageSetting.h"
#include "RecentDesignsSetting.h"
#include "SettingsFile.h"
#include "files/private_profile.h"
#include "Unit1.h"
#include "Unit2.h"
#include "DisplayWindow.h"
#include "Unit_INI_ResdWrite.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>

#include <algorithm>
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

// The display window whole on the screen it is on: smaller, and moved up
// or left, where its size or place would put its status line or its right
// edge off a laptop's screen. Room is left for the frame the desktop adds.
// A place and size the user kept are left as they were.
void FitOnScreen(QWidget* window)
{
    constexpr int kFrame = 40;
    const QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room(available.width() - kFrame / 2, available.height() - kFrame);
    window->resize(window->size().boundedTo(room).expandedTo(window->minimumSizeHint()));
    QPoint corner = window->pos();
    corner.setX(std::max(available.left(), std::min(corner.x(), available.right() - kFrame / 2 - window->width())));
    corner.setY(std::max(available.top(), std::min(corner.y(), available.bottom() - kFrame - window->height())));
    window->move(corner);
}

// Every window takes the new language at once; then it is kept.
const auto SwitchLanguage = Guarded<InterfaceLanguage>([](InterfaceLanguage language) {
    SetInterfaceLanguage(language);
    WriteInterfaceLanguage(language);
});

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
        // A hidden display window asked when it was closed; as the main
        // window it goes on without the editor.
        if (!display_ || !display_->isVisible() || displayIsMain_)
            return true;
        if (!display_->maybeSave())
            return false;
        display_->hide();
        return true;
    });
    editor_->setCloseQuery([] { ReadWritePositions(true); });
    QObject::connect(editor_.get(), &TForm1::displayWindowRequested, editor_.get(), [this] { showDisplay(); });
    QObject::connect(editor_.get(), &TForm1::interfaceLanguageRequested, editor_.get(), SwitchLanguage);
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
        // Its first opening: the size it was made with, whole on the screen.
        if (GetProfileString(ReadProgramSettings().content, "Form3", "Left").empty())
            FitOnScreen(display_.get());
        QObject::connect(display_.get(), &DisplayWindow::editorRequested, display_.get(), [this] { showEditor(); });
        QObject::connect(display_.get(), &DisplayWindow::interfaceLanguageRequested, display_.get(), SwitchLanguage);
        const RecentDesigns recent = ReadRecentDesigns();
        display_->setRecentDesigns(recent.files, recent.folder);
        // Kept as they change. A settings file that cannot be written costs
        // only the list, so it is told on the error output, not in a box.
        QObject::connect(display_.get(), &DisplayWindow::recentDesignsChanged, display_.get(),
                         [](const QStringList& files, const QString& folder) {
                             try {
                                 WriteRecentDesigns({files, folder});
                             } catch (const std::exception& error) {
                                 std::cerr << "quorvel: " << error.what() << '\n';
                             }
                         });
    }
    return *display_;
}

void ProgramWindows::showEditor()
{
    editor_->show();
    editor_->raise();
    editor_->activateWindow();
}

void ProgramWindows::startWithDisplay(const QString& file)
{
    displayIsMain_ = true;
    DisplayWindow& window = display();
    window.setMainWindow(true);
    // Closing it ends the program: the positions are saved first, and a
    // failure to save them keeps the window open, as for the editor.
    window.setCloseGuard([] {
        try {
            ReadWritePositions(true);
        } catch (const std::exception& error) {
            ShowError(QString::fromUtf8(error.what()));
            return false;
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return true;
    });
    showDisplay();
    if (!file.isEmpty())
        window.openDesign(file);
}

void ProgramWindows::showDisplay()
{
    DisplayWindow& window = display();
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace quorvel
