// The registers of a MAX7219/MAX7221: where each sits, and what it is called.
//
//     an address byte ──RegisterAt──▶ Register: the datasheet's name, the digit line, a start-up's words
//
//     Registers() ─┬─▶ the Arduino output: a comment for each load
//                  └─▶ the display window: the register table's columns
//
// The chip reads the low four bits of a word's address byte. 0x01..0x08 are
// the digit registers: register k+1 drives the digit line DIGk.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel::max7219 {

inline constexpr std::uint8_t kNoOp = 0x00;
inline constexpr std::uint8_t kDigit0 = 0x01;  // DIG0; DIGk is kDigit0 + k
inline constexpr std::uint8_t kDecodeMode = 0x09;
inline constexpr std::uint8_t kIntensity = 0x0A;
inline constexpr std::uint8_t kScanLimit = 0x0B;
inline constexpr std::uint8_t kShutdown = 0x0C;  // 1 = on, 0 = shut down
inline constexpr std::uint8_t kDisplayTest = 0x0F;

struct Register {
    std::uint8_t address;
    std::string_view name;       // as the datasheet's register map has it: "Digit 0", "Decode Mode"
    std::string_view digitLine;  // the digit line a digit register drives: "DIG0"; "" for the others
    // What the start-up sequence writes to it, as an output's comments say:
    // "digit register 1 (DIG0)", "shutdown off: display on".
    std::string_view startUpWords;
};

// Every register, by address: the no-op, the digits, then the control
// registers, the display test last.
std::span<const Register> Registers();

// The register that an address byte selects: by its low four bits; 0x0D and
// 0x0E, where the chip has none, do nothing, as the no-op.
const Register& RegisterAt(std::uint8_t address);

}  // namespace quorvel::max7219
