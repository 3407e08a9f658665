// The program's settings file, read and replaced through the careful
// readers and writers of files/regular_file.h.
#pragma once

#include "files/regular_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The program's settings file, "installation.ini" in the current directory
// at the moment of the call. It keeps the windows' positions
// (Unit_INI_ResdWrite) and the interface language (InterfaceLanguageSetting).
struct ProgramSettings {
    std::string path;
    // False when the current directory was removed: nothing is read, and
    // nothing may be written elsewhere.
    bool directoryPresent = false;
    // Empty when the file is missing or not a regular file.
    std::string content;
};
ProgramSettings ReadProgramSettings();
// Replaces the file that `settings` was read from by `content`. Throws
// std::runtime_error "Unable to write to <path>" on failure.
void WriteProgramSettings(const ProgramSettings& settings, std::string_view content);

}  // namespace quorvel
