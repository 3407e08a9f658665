// The font of both windows: a sans-serif face with 11-pixel characters
// (8 points at 96 dpi), narrow enough that every caption fits its box.
#pragma once

#include <QFont>

namespace quorvel {

inline constexpr int kWindowFontPixels = 11;

QFont WindowFont();

}  // namespace quorvel
