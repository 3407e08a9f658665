// The language of the windows: Russian, the program's own texts, or English
// from the translation built into the program. Qt's own texts (the buttons
// of message boxes, the edit fields' context menus) follow it.
//
//   SetInterfaceLanguage ─▶ translators installed ─▶ LanguageChange to every
//                                                    widget ─▶ each window
//                                                    retitles its controls
#pragma once

#include "common/language.h"

#include <string_view>

namespace quorvel {

enum class InterfaceLanguage { Russian, English };

// Switches every window at once. Russian until called.
void SetInterfaceLanguage(InterfaceLanguage language);
InterfaceLanguage CurrentInterfaceLanguage();
// The interface language as the core names it, for the core's own messages.
Language CurrentCoreLanguage();

// The language's code as the settings file keeps it ("ru", "en"); any other
// code means Russian.
std::string_view LanguageCode(InterfaceLanguage language);
InterfaceLanguage LanguageOfCode(std::string_view code);

// The language of a locale, as LC_ALL, LC_MESSAGES and LANG give it (the
// first that is set wins): Russian for "ru…", for "C", "C.UTF-8", "POSIX"
// or none at all; English for any other language.
InterfaceLanguage LanguageOfLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);
// The same, for this process's environment.
InterfaceLanguage SystemLanguage();

}  // namespace quorvel
