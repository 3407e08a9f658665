// Names of Arduino sketches. The Arduino IDE opens a sketch NAME.ino only in
// a folder NAME of its own, and takes as NAME only ASCII letters, digits and
// underscores, starting with a letter or a digit, at most 63 of them.
//
//     "мой скетч" ──SketchNameFrom──▶ "moy_sketch"
//     "clock 2"   ──SketchNameFrom──▶ "clock_2"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

inline constexpr std::size_t kMaxSketchNameLength = 63;

// Whether the IDE takes `name` as a sketch's name.
bool IsSketchName(std::string_view name);

// A name the IDE takes, made from `wanted` (UTF-8): Cyrillic letters
// transliterated (ж → zh, й → y), every other character that is no ASCII
// letter or digit, and every run of them, one underscore; underscores
// dropped from both ends; cut at kMaxSketchNameLength. "sketch" when
// nothing is left. A name the IDE takes comes back as it is.
std::string SketchNameFrom(std::string_view wanted);

}  // namespace quorvel
