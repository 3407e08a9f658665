/*
 * Translates between LED colours and their names by searching one small table in either direction.
 */
#include "display/led_colour.h"

namespace quorvel {

namespace {

constexpr LedColourName kColours[] = {
    {LedColour::Red, "red"},   {LedColour::Green, "green"}, {LedColour::Amber, "amber"},
    {LedColour::Blue, "blue"}, {LedColour::White, "white"},
};

}  // namespace

std::span<const LedColourName> LedColours()
{
    return kColours;
}

// A value outside the table reads as "red", the name of kDefaultLedColour, so the result is never
// empty.
std::string_view NameOf(LedColour colour)
{
    for (const LedColourName& entry : kColours)
        if (entry.colour == colour)
            return entry.name;
    return "red";
}

// The match is exact: "Red" gives nothing.
std::optional<LedColour> LedColourNamed(std::string_view name)
{
    for (const LedColourName& entry : kColours)
        if (entry.name == name)
            return entry.colour;
    return std::nullopt;
}

}  // namespace quorvel
