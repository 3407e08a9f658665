/*
 * Converts between positions counted from the left of the display and the driver, register and bit
 * that light them. Arrange runs CheckLayout, settles the driver count when it is 0, and copies the
 * digits in from FirstTextPosition. PlaceOf and PositionOf then map single positions each way,
 * while Wiring reorders the bits inside a pattern byte. PlaceOf divides by digitsPerDriver without
 * testing it, so the layout has to have passed CheckLayout first.
 */
#include "display/display_layout.h"

#include <algorithm>

namespace quorvel {

int SegmentBit(char letter)
{
    if (letter == 'P')
        return 7;
    return letter >= 'A' && letter <= 'G' ? 6 - (letter - 'A') : -1;
}

std::string_view WiringRule(Language language)
{
    return language == Language::Russian ? "max7219, gfedcba или 8 букв, каждая из P и A-G по разу" : kWiringRule;
}

std::optional<Wiring> Wiring::Parse(std::string_view text)
{
    if (text == "max7219")
        return Wiring();
    if (text == "gfedcba")
        return Wiring("PGFEDCBA");
    if (text.size() != 8)
        return std::nullopt;
    // Eight characters from a set of eight, none repeated, must use each letter once, so a missing
    // letter needs no test of its own. ToRegister and FromRegister rely on this: SegmentBit would
    // give -1 for any other character, which is no valid shift.
    std::string letters;
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if ((c < 'A' || c > 'G') && c != 'P')
            return std::nullopt;
        if (letters.find(c) != std::string::npos)
            return std::nullopt;
        letters += c;
    }
    return Wiring(letters);
}

std::string Wiring::Name() const
{
    if (IsDriverOrder())
        return "max7219";
    if (letters_ == "PGFEDCBA")
        return "gfedcba";
    return letters_;
}

std::uint8_t Wiring::ToRegister(std::uint8_t pattern) const
{
    std::uint8_t result = 0;
    // Letter i names the segment on register bit 7 - i. With PGFEDCBA, pattern 0x40 (segment A)
    // matches at i = 7 and gives 0x01.
    for (int i = 0; i < 8; ++i)
        if (pattern & (1u << SegmentBit(letters_[static_cast<std::size_t>(i)])))
            result |= static_cast<std::uint8_t>(1u << (7 - i));
    return result;
}

std::uint8_t Wiring::FromRegister(std::uint8_t registerByte) const
{
    std::uint8_t result = 0;
    for (int i = 0; i < 8; ++i)
        if (registerByte & (1u << (7 - i)))
            result |= static_cast<std::uint8_t>(1u << SegmentBit(letters_[static_cast<std::size_t>(i)]));
    return result;
}

DigitPlace PlaceOf(const DisplayLayout& layout, int position)
{
    const int digits = layout.digitsPerDriver;
    const int module = position / digits;
    const int fromLeft = position % digits;
    // With 2 drivers of 8 digits, position 10 is module 1, third from the left. Under
    // FirstDriverRightmost that is driver 0, and under RightmostFirst its register is 8 - 2 = 6.
    const int driver = layout.chainOrder == ChainOrder::FirstDriverLeftmost ? module : layout.drivers - 1 - module;
    if (layout.commonAnode)
        return {driver, 0, 7 - fromLeft};
    const int digitRegister = layout.digitOrder == DigitOrder::RightmostFirst ? digits - fromLeft : fromLeft + 1;
    return {driver, digitRegister, -1};
}

int PositionOf(const DisplayLayout& layout, int driver, int digitRegister, int bit)
{
    const int digits = layout.digitsPerDriver;
    if (driver < 0 || driver >= layout.drivers)
        return -1;
    const int module = layout.chainOrder == ChainOrder::FirstDriverLeftmost ? driver : layout.drivers - 1 - driver;
    int fromLeft;
    if (layout.commonAnode)
        fromLeft = 7 - bit;
    else
        fromLeft = layout.digitOrder == DigitOrder::RightmostFirst ? digits - digitRegister : digitRegister - 1;
    // Catches registers and bits the module doesn't use: with 4 digits, register 5 gives 4 - 5 =
    // -1, and common-anode bit 2 gives 5.
    if (fromLeft < 0 || fromLeft >= digits)
        return -1;
    return module * digits + fromLeft;
}

DisplayLayout AsMatrix(DisplayLayout layout, ModuleType type)
{
    // Starting from a default layout resets the wiring, decode and other digit settings to the
    // values CheckLayout demands of a matrix.
    DisplayLayout matrix;
    matrix.drivers = layout.drivers;
    matrix.alignment = layout.alignment;
    matrix.intensity = layout.intensity;
    matrix.chainOrder = ChainOrder::FirstDriverRightmost;
    matrix.matrix = type;
    return matrix;
}

DisplayLayout AsDigits(DisplayLayout layout)
{
    DisplayLayout digits;
    digits.drivers = layout.drivers;
    digits.alignment = layout.alignment;
    digits.intensity = layout.intensity;
    return digits;
}

std::optional<LayoutProblem> CheckLayout(const DisplayLayout& layout)
{
    const auto bad = [](const char* what) { return LayoutProblem{LayoutProblem::Kind::BadSetting, -1, 0, 0, what}; };
    if (layout.drivers < 0 || layout.drivers > kMaxDrivers)
        return bad("drivers");
    if (layout.digitsPerDriver < 1 || layout.digitsPerDriver > kMaxDigitsPerDriver)
        return bad("digits per driver");
    if (layout.intensity < 0 || layout.intensity > 15)
        return bad("intensity");
    if (layout.IsMatrix()) {
        // The rows range is tested before the remainder, which keeps a zero out of the division.
        // With drivers still 0 there is nothing to divide yet.
        if (layout.rows < 1 || layout.rows > kMaxDrivers || (layout.drivers > 0 && layout.drivers % layout.rows != 0))
            return bad("rows");
        if (layout.digitsPerDriver != kMaxDigitsPerDriver || layout.commonAnode || !layout.wiring.IsDriverOrder() ||
            layout.decode.kind != Decode::Kind::None)
            return bad("digit settings");
    }
    // Positions() is 0 until the drivers are settled, so checking then would refuse every decode
    // position.
    if (layout.drivers > 0 && layout.decode.kind == Decode::Kind::Positions)
        for (const int position : layout.decode.positions)
            if (position < 0 || position >= layout.Positions())
                return LayoutProblem{LayoutProblem::Kind::DecodeOutside, position, 0, layout.Positions(), {}};
    return std::nullopt;
}

Arranged Arrange(const std::vector<std::uint8_t>& digits, DisplayLayout layout)
{
    Arranged result{layout, {}, CheckLayout(layout)};
    if (result.problem)
        return result;
    // The cap keeps the cast and the rounding sum below within int. It is far above the 512 digits
    // that 64 drivers hold, so a capped count is still refused.
    const int count = static_cast<int>(std::min<std::size_t>(digits.size(), 1u << 30));
    const int perDriver = layout.digitsPerDriver;
    if (layout.drivers == 0) {
        // Rounds up: 17 digits at 8 per driver need (17 + 7) / 8 = 3 drivers. An empty text still
        // gets one.
        const int needed = std::max(1, (count + perDriver - 1) / perDriver);
        if (needed > kMaxDrivers) {
            result.problem = LayoutProblem{LayoutProblem::Kind::TooManyDrivers, -1, count, kMaxDrivers * perDriver, {}};
            return result;
        }
        layout.drivers = needed;
        result.layout = layout;
        // The first check skipped decode positions and the division into rows because drivers was
        // 0. Two rows with 3 settled drivers fail only here.
        if ((result.problem = CheckLayout(layout)))
            return result;
    }
    if (count > layout.Positions()) {
        result.problem = LayoutProblem{LayoutProblem::Kind::TooLong, -1, count, layout.Positions(), {}};
        return result;
    }
    result.patterns.assign(static_cast<std::size_t>(layout.Positions()), 0);
    std::copy(digits.begin(), digits.end(), result.patterns.begin() + FirstTextPosition(layout, count));
    return result;
}

int FirstTextPosition(const DisplayLayout& layout, int count)
{
    switch (layout.alignment) {
    case Alignment::Left:
        return 0;
    case Alignment::Right:
        return layout.Positions() - count;
    case Alignment::Centre:
        break;
    }
    // An odd remainder leaves the extra blank on the right: 5 digits on 8 positions start at 1.
    return (layout.Positions() - count) / 2;
}

}  // namespace quorvel
