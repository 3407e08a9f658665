// Design files: a JSON document with a format name and version, the layout,
// the interval, the LEDs' colour and the frames.
//
//     DisplayDesign ──writer──▶ JSON text ──bounds scan──▶ parse ──reader──▶ DisplayDesign
//
// Version 2 added the matrix: the layout's "matrix", "rows" and
// "serpentine", and a frame's "scroll" and "pixels". Version 3 added a
// frame's "scrolling" (true: a ticker) and "milliseconds" (its own time). A
// file writes only the settings its kind of display has, and the version
// before 3 when no frame uses what 3 added, so that the releases before it
// open it; one that does is refused by them as newer, not opened without
// its scroll. What a file may hold is in design/design_limits.h.
#pragma once

namespace quorvel {

// The newest version, which this reads; and the one written when a design
// needs nothing newer.
inline constexpr int kDesignFormatVersion = 3;
inline constexpr int kDesignFormatVersionWithoutFrameTimes = 2;
inline constexpr const char* kDesignFormatName = "quorvel-display-design";

// A matrix frame's hand-drawn pixels are a line of text per pixel row from
// the top: '#' a pixel drawn lit, '.' one drawn dark, ' ' one the text
// decides; no line past the last drawn pixel.
inline constexpr char kDrawnLit = '#';
inline constexpr char kDrawnDark = '.';
inline constexpr char kUndrawn = ' ';

}  // namespace quorvel
