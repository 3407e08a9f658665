// Design files: a JSON document with a format name and version, the layout,
// the interval, the LEDs' colour and the frames.
//
//     DisplayDesign ──writer──▶ JSON text ──bounds scan──▶ parse ──reader──▶ DisplayDesign
//
// Version 2 added the matrix: the layout's "matrix", "rows" and
// "serpentine", and a frame's "scroll" and "pixels". A file writes only the
// settings its kind of display has. What a file may hold is in
// design/design_limits.h.
#pragma once

namespace quorvel {

inline constexpr int kDesignFormatVersion = 2;
inline constexpr const char* kDesignFormatName = "quorvel-display-design";

// A matrix frame's hand-drawn pixels are a line of text per pixel row from
// the top: '#' a pixel drawn lit, '.' one drawn dark, ' ' one the text
// decides; no line past the last drawn pixel.
inline constexpr char kDrawnLit = '#';
inline constexpr char kDrawnDark = '.';
inline constexpr char kUndrawn = ' ';

}  // namespace quorvel
