// What a digit's byte shows, in words, for the windows that describe one.
#pragma once

#include <QString>

#include <cstdint>

namespace quorvel {

// The characters the byte shows ("5 или S", with a '.' when its point is
// lit), or "пусто", "точка", "не символ шрифта".
QString GlyphDescription(std::uint8_t code);

// What a driver in Code B mode shows for the byte: "5", "пусто", "E с точкой".
QString CodeBDescription(std::uint8_t code);

}  // namespace quorvel
