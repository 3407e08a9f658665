#include "max7219/max7219_chain.h"

namespace quorvel {

Max7219Chain::Max7219Chain(int drivers)
    : chips_(static_cast<std::size_t>(drivers < 1 ? 1 : drivers), ChipRegisters{}),
      shift_(chips_.size() * 2, 0)
{
}

void Max7219Chain::ShiftIn(std::uint8_t byte)
{
    newest_ = (newest_ + 1) % shift_.size();
    shift_[newest_] = byte;
}

void Max7219Chain::Latch()
{
    // Driver 0 holds the two newest bytes, driver 1 the two before, and so on.
    const std::size_t size = shift_.size();
    for (std::size_t driver = 0; driver < chips_.size(); ++driver) {
        const std::uint8_t data = shift_[(newest_ + size - 2 * driver) % size];
        // The no-op, and 0x0D and 0x0E where the chip has no register, change nothing.
        const std::uint8_t address = max7219::RegisterAt(shift_[(newest_ + size - 2 * driver - 1) % size]).address;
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
