// What a design may hold: the one list of bounds that the design file's
// reader checks, and that the design session keeps while editing, so the
// window never makes a design it could not open again.
//
//     edit ──session: would the design still fit?──▶ done, capped, or refused
//     save ──writer's text: within the bounds?────▶ written, or refused
//     open ──bounds scan, then the parse──────────▶ a design, or what is wrong
//
// The bounds are what the largest display can use, with room to spare; a
// real design is a few kilobytes.
#pragma once

#include <cstddef>

namespace quorvel {

// How long each frame shows when played.
inline constexpr int kMinFrameMilliseconds = 20;
inline constexpr int kMaxFrameMilliseconds = 60000;

// The largest file taken for a design.
inline constexpr std::size_t kMaxDesignFileBytes = 16 << 20;
// A frame's text, in UTF-8 bytes (the largest display has 512 digits, and a
// digit's character takes up to 4 bytes); no string in the file is longer.
inline constexpr std::size_t kMaxFrameTextBytes = 2048;
inline constexpr std::size_t kMaxFrames = 10000;
// A matrix frame's scroll: the widest text's columns (2048 bytes of 1-byte
// characters of at most 6 columns each).
inline constexpr int kMaxScroll = 6 * 2048;
// Lists and objects inside each other; a design nests 5 deep.
inline constexpr int kMaxDesignDepth = 16;
// The characters of one number as written: "-1.2345678901234567e-308" takes 24.
inline constexpr std::size_t kMaxNumberChars = 32;
// Every value in the file, object keys included: kMaxFrames frames with
// their texts take 30,000, a hand-drawn digit 5.
inline constexpr std::size_t kMaxDesignValues = 250000;

}  // namespace quorvel
