#include "Unit_INI_ResdWrite.h"

#include "Unit1.h"
#include "Unit2.h"
#include "WindowPlacement.h"
#include "file_paths.h"
#include "number_texts.h"
#include "private_profile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>
#include <string>

namespace quorvel {

namespace {

constexpr char kPositionsFile[] = "installation.ini";
constexpr std::int32_t kDefaultPosition = 100;

// The file's content; empty when it is missing or can't be read.
std::string ReadContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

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

struct WindowEntry {
    const char* section;
    QWidget* window;
};

// The positions file's path in the current directory of the moment.
QString PositionsFilePath()
{
    return QString::fromStdString(FileInDirectory(QDir::currentPath().toStdString(), kPositionsFile));
}

}  // namespace
}  // namespace quorvel

void ReadWritePositions(bool Write)
{
    using namespace quorvel;
    const QString path = PositionsFilePath();
    const WindowEntry windows[] = {{"Form1", Form1}, {"Form2", Form2}};
    std::string content = ReadContent(path);

    if (!Write) {
        for (const WindowEntry& entry : windows) {
            QWidget* window = entry.window;
            window->move(PositionValue(GetProfileString(content, entry.section, "Left")), window->y());
            window->move(window->x(), PositionValue(GetProfileString(content, entry.section, "Top")));
            KeepOnScreen(window);
        }
        return;
    }

    for (const WindowEntry& entry : windows) {
        content = SetProfileString(content, entry.section, "Left", IntToStr(entry.window->x()));
        content = SetProfileString(content, entry.section, "Top", IntToStr(entry.window->y()));
    }
    // Written beside the old file and renamed over it: the old file stays
    // whole until the new one is complete. A symbolic link is followed, and
    // the file keeps its permissions. Unbuffered, so that a short write (a
    // full disk) shows in write()'s count: a buffered QSaveFile can miss it
    // and commit a cut-off file.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(content.data(), static_cast<qint64>(content.size())) ==
                             static_cast<qint64>(content.size()) &&
                         file.commit();
    if (!written)
        throw std::runtime_error("Unable to write to " + path.toStdString());
}
