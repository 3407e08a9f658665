// Pictures as Netpbm bitmaps (PBM): what --pixels reads and --format=pbm
// writes. A 1 (black, ink) is a lit LED.
//
//     "P1\n# a comment\n3 2\n1 0 1\n0 1 0\n"  ──ReadBitmap──▶  Picture 3×2
//     P4: the same header, then each row packed MSB first, padded to a byte
#pragma once

#include "matrix/picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The largest side taken: a chain of 64 modules in one row or column.
inline constexpr int kMaxBitmapSide = 512;

struct PictureOrError {
    std::optional<Picture> picture;  // levels 0 and 1
    std::string error;               // when none: "not a PBM bitmap (it starts with 'GIF8')"
};
// A plain (P1) or raw (P4) bitmap; the first image of the file.
PictureOrError ReadBitmap(std::string_view bytes);

// The picture as a plain (P1) bitmap, no line longer than 70 characters.
std::string WritePlainBitmap(const Picture& picture);

}  // namespace quorvel
