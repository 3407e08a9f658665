#include "Unit_INI_ResdWrite.h"

#include "SettingsFile.h"
#include "Unit1.h"
#include "Unit2.h"
#include "DisplayWindow.h"
#include "WindowPlacement.h"
#include "editor/number_texts.h"
#include "files/private_profile.h"

#include <QWidget>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

namespace {

constexpr std::int32_t kDefaultPosition = 100;

// A stored value: decimal, or hexadecimal after '$' or '0x'.
std::int32_t PositionValue(std::string text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.replace(0, 2, "$");
    try {
        return StrToInt(text);
    } catch (const ConversionError&) {
        return kDefaultPosition;
    }
}

// A window and the section that keeps its position; a window the user
// sizes keeps its size too.
struct WindowEntry {
    const char* section;
    QWidget* window;
    bool sized = false;
};

// The windows whose positions are kept, in the file's order. A window that
// is made later, on first use, joins this list once it exists; until then
// its section in the file is left as it is.
// The sections whose window keeps its size: the display window's.
bool KeepsSize(std::string_view section)
{
    return section == "Form3";
}

std::vector<WindowEntry> KeptWindows()
{
    std::vector<WindowEntry> windows;
    for (const WindowEntry& entry :
         {WindowEntry{"Form1", Form1}, WindowEntry{"Form2", Form2}, WindowEntry{"Form3", TheDisplayWindow, KeepsSize("Form3")}})
        if (entry.window)
            windows.push_back(entry);
    return windows;
}

void PlaceFromFile(const std::string& content, const WindowEntry& entry)
{
    if (entry.sized) {
        // A size that was never kept, or is no size, leaves the window's own.
        const std::int32_t width = PositionValue(GetProfileString(content, entry.section, "Width"));
        const std::int32_t height = PositionValue(GetProfileString(content, entry.section, "Height"));
        if (!GetProfileString(content, entry.section, "Width").empty() && width > 0 && height > 0)
            entry.window->resize(width, height);
    }
    const QPoint stored(PositionValue(GetProfileString(content, entry.section, "Left")),
                        PositionValue(GetProfileString(content, entry.section, "Top")));
    PlaceWindow(entry.window, stored);
    // Maximised over the normal place and size just set, which it returns
    // to when it is no longer; a hidden window takes the state when shown.
    if (entry.sized && PositionValue(GetProfileString(content, entry.section, "Maximized")) == 1)
        entry.window->setWindowState(entry.window->windowState() | Qt::WindowMaximized);
    else if (entry.sized)
        entry.window->setWindowState(entry.window->windowState() & ~Qt::WindowMaximized);
}

// The outer frame's top-left corner of the window as it is when not
// maximised: a maximised window's own lies in the screen's corner.
QPoint NormalPosition(const QWidget* window)
{
    if (!window->isMaximized() && !window->isFullScreen())
        return window->pos();
    const QPoint frame = window->geometry().topLeft() - window->frameGeometry().topLeft();
    return window->normalGeometry().topLeft() - frame;
}

}  // namespace
}  // namespace quorvel

void PlaceFromPositions(const char* section, QWidget* window)
{
    using namespace quorvel;
    PlaceFromFile(ReadProgramSettings().content, WindowEntry{section, window, KeepsSize(section)});
}

void ReadWritePositions(bool Write)
{
    using namespace quorvel;
    // Only ever the current directory's own file: a directory that was
    // removed gives the defaults, and nothing is written elsewhere.
    const ProgramSettings settings = ReadProgramSettings();
    std::string content = settings.content;

    if (!Write) {
        for (const WindowEntry& entry : KeptWindows())
            PlaceFromFile(content, entry);
        return;
    }

    for (const WindowEntry& entry : KeptWindows()) {
        const QPoint position = entry.sized ? NormalPosition(entry.window) : entry.window->pos();
        content = SetProfileString(content, entry.section, "Left", IntToStr(position.x()));
        content = SetProfileString(content, entry.section, "Top", IntToStr(position.y()));
        if (entry.sized) {
            // The normal size, also of a maximised window.
            const QSize size = entry.window->isMaximized() || entry.window->isFullScreen()
                ? entry.window->normalGeometry().size()
                : entry.window->size();
            content = SetProfileString(content, entry.section, "Width", IntToStr(size.width()));
            content = SetProfileString(content, entry.section, "Height", IntToStr(size.height()));
            content = SetProfileString(content, entry.section, "Maximized", entry.window->isMaximized() ? "1" : "0");
        }
    }
    WriteProgramSettings(settings, content);
}
