// What a digit's byte shows, in words, for the windows and the page that
// describe one (the one-digit editor's tip, the selected digit):
//
//     0x5B ──GlyphDescription──▶ "5 or S"        «5 или S»
//     0x80 ──GlyphDescription──▶ "point"         «точка»
//     0x8B ──CodeBDescription──▶ "E with point"  «E с точкой»
#pragma once

#include "common/language.h"

#include <cstdint>
#include <string>

namespace quorvel {

// The characters the byte shows in no-decode mode ("5 or S", each with a
// '.' when its point is lit), or "blank", "point", "not a character of the
// font".
std::string GlyphDescription(std::uint8_t code, Language language);

// What a driver in Code B mode shows for the byte: "5", "blank", "E with point".
std::string CodeBDescription(std::uint8_t code, Language language);

}  // namespace quorvel
