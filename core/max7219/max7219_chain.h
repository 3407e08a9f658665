// A chain of MAX7219/MAX7221 drivers, bit for bit as the chips behave.
//
//     bytes ──DIN▶ [16-bit shift register] ──DOUT▶ [16-bit shift register] ──▶ ...
//                       driver 0                       driver 1
//
// Bytes shift through the drivers' shift registers, MSB first; what a
// driver holds stays there between loads. When LOAD/CS rises, every driver
// latches the 16 bits it holds: D11..D8 the address, D7..D0 the data. The
// no-op address 0x0, and the unused 0xD and 0xE, change nothing.
#pragma once

#include "max7219/register_image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

class Max7219Chain {
public:
    // Powered up: shut down, decode off, scan limit 0, intensity 0, test
    // off, digit registers 0; the shift registers hold no-op words.
    explicit Max7219Chain(int drivers);

    // CS low, the bytes, CS high.
    void Load(std::span<const std::uint8_t> bytes);

    // The same, a step at a time, for a harness that watches the pins.
    void ShiftIn(std::uint8_t byte);
    void Latch();

    int Drivers() const { return static_cast<int>(chips_.size()); }
    const RegisterImage& Chips() const { return chips_; }

private:
    RegisterImage chips_;
    std::vector<std::uint8_t> shift_;  // a ring of the last 2·N bytes shifted in
    std::size_t newest_ = 0;           // where the newest byte is
};

}  // namespace quorvel
