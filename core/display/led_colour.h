// The colour of a display's LEDs: what the preview draws, kept in design
// files by name. Real modules are mostly red.
//
//   "red" "green" "amber" "blue" "white"  ◀─▶  LedColour  ─▶ the preview's lit and unlit segments
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quorvel {

enum class LedColour { Red, Green, Amber, Blue, White };

inline constexpr LedColour kDefaultLedColour = LedColour::Red;

struct LedColourName {
    LedColour colour;
    std::string_view name;  // in design files: "amber"
};

// Every colour, in the order the window lists them.
std::span<const LedColourName> LedColours();
std::string_view NameOf(LedColour colour);
std::optional<LedColour> LedColourNamed(std::string_view name);

}  // namespace quorvel
