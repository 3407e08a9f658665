#include "max7219/max7219_chain.h"

#include "max7219/registers.h"

#include <array>

namespace quorvel {

Max7219Chain::Max7219Chain(int drivers)
    : chips_(static_cast<std::size_t>(drivers < 1 ? 1 : drivers), ChipRegisters{}),
      shift_(chips_.size() * 2, 0)
{
}

void Max7219Chain::ShiftIn(std::uint8_t byte)
{
    newest_ = newest_ + 1 == shift_.size() ? 0 : newest_ + 1;
    shift_[newest_] = byte;
}

void Max7219Chain::Latch()
{
    // The register each address byte writes, looked up once: a latch runs
    // for every load of `show`, on a chain of up to 64 drivers.
    static const std::array<std::uint8_t, 256> kWritten = [] {
        std::array<std::uint8_t, 256> written{};
        for (std::size_t byte = 0; byte < written.size(); ++byte)
            written[byte] = max7219::RegisterAt(static_cast<std::uint8_t>(byte)).address;
        return written;
    }();
    // Driver 0 holds the two newest bytes, driver 1 the two before, and so on.
    const std::size_t size = shift_.size();
    std::size_t at = newest_;  // the driver's data byte; its address byte is the one before
    for (std::size_t driver = 0; driver < chips_.size(); ++driver) {
        const std::uint8_t data = shift_[at];
        at = at == 0 ? size - 1 : at - 1;
        // The no-op, and 0x0D and 0x0E where the chip has no register, change nothing.
        const std::uint8_t address = kWritten[shift_[at]];
        at = at == 0 ? size - 1 : at - 1;
        if (address != max7219::kNoOp)
            chips_[driver][address] = data;
    }
}

void Max7219Chain::Load(std::span<const std::uint8_t> bytes)
{
    for (const std::uint8_t byte : bytes)
        ShiftIn(byte);
    Latch();
}

}  // namespace quorvel
