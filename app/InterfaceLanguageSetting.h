// The interface language the user chose, kept in installation.ini in a
// section of its own:
//
//   [Interface]
//   Language=en        "en" English; "ru" or anything else Russian
//
// Written at the moment the user switches, by the same careful replacement
// as the windows' positions; the rest of the file stays as it was.
#pragma once

#include "InterfaceLanguage.h"

namespace quorvel {

// Russian when the file, the section or the key is missing.
InterfaceLanguage ReadInterfaceLanguage();
// Throws std::runtime_error "Unable to write to <path>" on failure.
void WriteInterfaceLanguage(InterfaceLanguage language);

}  // namespace quorvel
