// Reading and replacing a small settings file, named by its path's own
// bytes (so a directory whose name is not valid UTF-8 works like any other).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The file's whole content. Only a regular file, or a link to one, is read:
// anything else (missing, a directory, a FIFO, a device) gives nothing, at
// once and without blocking.
std::optional<std::string> ReadRegularFile(const std::string& path);

// Replaces the file at `path` by `content`. The content is written beside
// the file and renamed over it, so the old file stays whole until the new
// one is complete. A symbolic link is followed and its target replaced. The
// new file keeps the old one's permissions, and its owner and group where
// the process may set them (root may, so that one run as root does not take
// the file away from its owner); a new file gets the usual 0666 less the
// umask. Gives false, with the old file untouched, when the file is not
// writable, when what is there is not a regular file or a link to one, or
// when any step fails.
bool ReplaceFile(const std::string& path, std::string_view content);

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
