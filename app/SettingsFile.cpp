/*
 * Reads and replaces the settings file as one whole text; the struct from a read carries the path
 * and directory state that the later write goes by.
 */
#include "SettingsFile.h"

#include "files/file_paths.h"
#include "files/regular_file.h"

#include <stdexcept>

namespace quorvel {

ProgramSettings ReadProgramSettings()
{
    const WorkingDirectory directory = CurrentDirectory();
    ProgramSettings settings;
    settings.path = FileInDirectory(directory.path, "installation.ini");
    settings.directoryPresent = directory.present;
    if (directory.present)
        settings.content = ReadRegularFile(settings.path).value_or(std::string());
    return settings;
}

void WriteProgramSettings(const ProgramSettings& settings, std::string_view content)
{
    // The flag is tested first, so ReplaceFile is not even called when the directory was gone.
    if (!settings.directoryPresent || !ReplaceFile(settings.path, content))
        throw std::runtime_error("Unable to write to " + settings.path);
}

}  // namespace quorvel
