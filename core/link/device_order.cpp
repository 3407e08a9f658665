/*
 * Sorts device paths by kind, then by the name after the last slash. InListOrder asks KindOfDevice
 * for each path's kind and lets CountedBefore settle ties, which walks both names together and
 * compares runs of digits by value.
 */
#include "link/device_order.h"

#include <algorithm>
#include <cstddef>

namespace quorvel {

namespace {

std::string_view BaseName(std::string_view device)
{
    const std::size_t slash = device.rfind('/');
    return slash == std::string_view::npos ? device : device.substr(slash + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a comes before b with runs of digits compared as numbers.
bool CountedBefore(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t endA = i, endB = j;
            while (endA < a.size() && IsDigit(a[endA]))
                ++endA;
            while (endB < b.size() && IsDigit(b[endB]))
                ++endB;
            // Leading zeros aside, a longer run is a larger number.
            std::string_view numberA = a.substr(i, endA - i), numberB = b.substr(j, endB - j);
            // A run of zeros finds no other digit, so min turns npos into the full size and the
            // run becomes empty: "0" and "00" are equal.
            numberA.remove_prefix(std::min(numberA.find_first_not_of('0'), numberA.size()));
            numberB.remove_prefix(std::min(numberB.find_first_not_of('0'), numberB.size()));
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            // At equal length, text order is numeric order, so no conversion can overflow.
            if (numberA != numberB)
                return numberA < numberB;
            // Equal numbers may differ in length ("01" and "1"), so each index skips its own run.
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name has run out; the one with less left comes first, and two finished names tie.
    return a.size() - i < b.size() - j;
}

}  // namespace

DeviceKind KindOfDevice(std::string_view device)
{
    const std::string_view name = BaseName(device);
    if (name.starts_with("ttyUSB") || name.starts_with("ttyACM"))
        return DeviceKind::UsbSerial;
    if (name.starts_with("spidev"))
        return DeviceKind::Spidev;
    return DeviceKind::OtherSerial;
}

std::vector<std::string> InListOrder(std::vector<std::string> devices)
{
    std::stable_sort(devices.begin(), devices.end(), [](const std::string& a, const std::string& b) {
        const DeviceKind kindA = KindOfDevice(a), kindB = KindOfDevice(b);
        // The enumerators' order in DeviceKind is the list's order of kinds.
        if (kindA != kindB)
            return kindA < kindB;
        return CountedBefore(BaseName(a), BaseName(b));
    });
    return devices;
}

}  // namespace quorvel
