/*
 * Stores the recent list as numbered keys of one section, with reading and writing walking the
 * same kRecentDesigns slots.
 */
#include "RecentDesignsSetting.h"

#include "DisplayWindow.h"
#include "SettingsFile.h"
#include "files/private_profile.h"

#include <string>

namespace quorvel {

namespace {

constexpr char kSection[] = "RecentDesigns";

std::string FileKey(int index)
{
    // Keys count from 1, so index 0 is File1.
    return "File" + std::to_string(index + 1);
}

}  // namespace

RecentDesigns ReadRecentDesigns()
{
    const std::string content = ReadProgramSettings().content;
    RecentDesigns recent;
    recent.folder = QString::fromStdString(GetProfileString(content, kSection, "Folder"));
    for (int i = 0; i < DisplayWindow::kRecentDesigns; ++i) {
        const std::string file = GetProfileString(content, kSection, FileKey(i));
        // Gaps close up: with File2 empty, File3 follows File1 directly in the list.
        if (!file.empty())
            recent.files << QString::fromStdString(file);
    }
    return recent;
}

void WriteRecentDesigns(const RecentDesigns& recent)
{
    const ProgramSettings settings = ReadProgramSettings();
    std::string content = SetProfileString(settings.content, kSection, "Folder", recent.folder.toStdString());
    // All slots are written, not just the filled ones: value(i) past the list's end is an empty
    // string, which replaces a dropped entry's old path.
    for (int i = 0; i < DisplayWindow::kRecentDesigns; ++i)
        content = SetProfileString(content, kSection, FileKey(i), recent.files.value(i).toStdString());
    WriteProgramSettings(settings, content);
}

}  // namespace quorvel
