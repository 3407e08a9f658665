/*
 * Builds the byte sequences that carry a register image into the chain, one load per register
 * address. StartupOrder fixes the sequence for both a full start-up and an update, and LoadOf
 * turns one address into a word for each driver. DigitLoads goes through the digit registers
 * alone.
 */
#include "max7219/spi_loads.h"

namespace quorvel {

namespace {

// The register addresses in the order that start-up writes them.
std::vector<std::uint8_t> StartupOrder(const DisplayLayout& layout)
{
    std::vector<std::uint8_t> order = {max7219::kDisplayTest, max7219::kScanLimit, max7219::kDecodeMode,
                                       max7219::kIntensity};
    for (int k = 0; k < layout.DigitRegisters(); ++k)
        order.push_back(static_cast<std::uint8_t>(max7219::kDigit0 + k));
    order.push_back(max7219::kShutdown);
    return order;
}

constexpr auto kEveryDriver = [](std::size_t) { return true; };

// One load for `address`; `write(driver)` says which drivers get it.
template <typename Write>
Load LoadOf(const RegisterImage& image, std::uint8_t address, Write write)
{
    Load load;
    load.reserve(image.size() * 2);
    // The test comes before the decrement, so the unsigned index runs from the last driver down to
    // 0 without wrapping. With two drivers, writing intensity 5 to driver 0 only gives 00 00 0A
    // 05.
    for (std::size_t driver = image.size(); driver-- > 0;) {
        if (write(driver)) {
            load.push_back(address);
            load.push_back(image[driver][address]);
        } else {
            load.push_back(max7219::kNoOp);
            load.push_back(0);
        }
    }
    return load;
}

}  // namespace

std::vector<Load> StartupLoads(const RegisterImage& image, const DisplayLayout& layout)
{
    std::vector<Load> loads;
    for (const std::uint8_t address : StartupOrder(layout))
        loads.push_back(LoadOf(image, address, kEveryDriver));
    return loads;
}

std::vector<Load> DigitLoads(const RegisterImage& image, const DisplayLayout& layout)
{
    std::vector<Load> loads;
    for (int k = 0; k < layout.DigitRegisters(); ++k)
        loads.push_back(LoadOf(image, static_cast<std::uint8_t>(max7219::kDigit0 + k), kEveryDriver));
    return loads;
}

std::vector<Load> ChangedLoads(const RegisterImage& before, const RegisterImage& after, const DisplayLayout& layout)
{
    std::vector<Load> loads;
    // Chains of different lengths cannot be compared driver by driver, and `before` could be
    // indexed past its end, so the whole start-up is sent.
    if (before.size() != after.size())
        return StartupLoads(after, layout);
    for (const std::uint8_t address : StartupOrder(layout)) {
        // Also handed to LoadOf, so the drivers whose value is the same get the no-op word.
        const auto changed = [&](std::size_t driver) { return before[driver][address] != after[driver][address]; };
        bool any = false;
        for (std::size_t driver = 0; driver < after.size() && !any; ++driver)
            any = changed(driver);
        if (any)
            loads.push_back(LoadOf(after, address, changed));
    }
    return loads;
}

}  // namespace quorvel
