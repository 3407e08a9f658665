// The interface language the user chose, kept in installation.ini in a
// section of its own:
//
//   [Interface]
//   Language=en        "en" English; "ru" or anything else Russian; none
//                      (no file, section, key or value): the system's locale
//
// Written at the moment the user switches, by the same careful replacement
// as the windows' positions; the rest of the file stays as it was.
#pragma once

#include "InterfaceLanguage.h"

namespace quorvel {

// The system's locale's (SystemLanguage) when the file, the section, the key
// or its value is missing.
InterfaceLanguage ReadInterfaceLanguage();
// Throws std::runtime_error "Unable to write to <path>" on failure.
void WriteInterfaceLanguage(InterfaceLanguage language);

}  // namespace quorvel
