/*
 * Keeps the chip's registers in one constant table with two ways in: the whole table as a span, or
 * the entry that an address byte selects. Both refer to static storage, so what they return stays
 * valid.
 */
#include "max7219/registers.h"

namespace quorvel::max7219 {

namespace {

constexpr Register kRegisters[] = {
    {kNoOp, "No-Op", "", "no-op"},
    {kDigit0 + 0, "Digit 0", "DIG0", "digit register 1 (DIG0)"},
    {kDigit0 + 1, "Digit 1", "DIG1", "digit register 2 (DIG1)"},
    {kDigit0 + 2, "Digit 2", "DIG2", "digit register 3 (DIG2)"},
    {kDigit0 + 3, "Digit 3", "DIG3", "digit register 4 (DIG3)"},
    {kDigit0 + 4, "Digit 4", "DIG4", "digit register 5 (DIG4)"},
    {kDigit0 + 5, "Digit 5", "DIG5", "digit register 6 (DIG5)"},
    {kDigit0 + 6, "Digit 6", "DIG6", "digit register 7 (DIG6)"},
    {kDigit0 + 7, "Digit 7", "DIG7", "digit register 8 (DIG7)"},
    {kDecodeMode, "Decode Mode", "", "decode mode"},
    {kIntensity, "Intensity", "", "intensity"},
    {kScanLimit, "Scan Limit", "", "scan limit"},
    {kShutdown, "Shutdown", "", "shutdown off: display on"},
    {kDisplayTest, "Display Test", "", "display test off"},
};

}  // namespace

std::span<const Register> Registers()
{
    return kRegisters;
}

const Register& RegisterAt(std::uint8_t address)
{
    // The high four bits are dropped, so 0x1C finds shutdown just as 0x0C does.
    const std::uint8_t low = address & 0x0Fu;
    for (const Register& r : kRegisters)
        if (r.address == low)
            return r;
    // Reached only for 0x0D and 0x0E. It needs the no-op to stay first in the table.
    return kRegisters[0];
}

}  // namespace quorvel::max7219
