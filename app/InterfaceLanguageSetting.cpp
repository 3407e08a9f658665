/*
 * Keeps the language as a code under one key of the settings text, reading the file afresh on each
 * call.
 */
#include "InterfaceLanguageSetting.h"

#include "SettingsFile.h"
#include "files/private_profile.h"

#include <string>

namespace quorvel {

namespace {

constexpr char kSection[] = "Interface";
constexpr char kKey[] = "Language";

}  // namespace

InterfaceLanguage ReadInterfaceLanguage()
{
    const std::string kept = GetProfileString(ReadProgramSettings().content, kSection, kKey);
    return kept.empty() ? SystemLanguage() : LanguageOfCode(kept);
}

void WriteInterfaceLanguage(InterfaceLanguage language)
{
    // Read right before the write, since the whole text goes back and an older copy would undo
    // other sections' changes.
    const ProgramSettings settings = ReadProgramSettings();
    WriteProgramSettings(settings,
                         SetProfileString(settings.content, kSection, kKey, std::string(LanguageCode(language))));
}

}  // namespace quorvel
