// The connection's list: a bridge's USB serial port first, then spidev,
// then the machine's other serial ports, each kind as a person counts.
#include "link/device_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

using Devices = std::vector<std::string>;

struct Case {
    // Also becomes part of the test's name through the lambda below, so it has to be unique and
    // made of letters, digits or underscores.
    const char* name;
    Devices listed;  // as the system lists them
    Devices offered;
};

class DeviceOrder : public testing::TestWithParam<Case> {};

TEST_P(DeviceOrder, PutsTheBridgesPortsFirst)
{
    EXPECT_EQ(InListOrder(GetParam().listed), GetParam().offered);
}

// Numbers are compared by value: spelling alone would put ttyS10 before ttyS2. ttyUSB2 and
// ttyUSB02 both count as 2 and stand together before 10. ttyACM and ttyUSB ports are one kind, so
// ACM0, USB0 and USB1 all come before ttyS0. Names without a folder are sorted by the same rules.
INSTANTIATE_TEST_SUITE_P(
    Lists, DeviceOrder,
    testing::Values(
        Case{"PcWithManyBuiltInPorts",
             {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS10", "/dev/ttyS2", "/dev/ttyUSB0"},
             {"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10"}},
        Case{"AcmAndUsbTogether",
             {"/dev/ttyS0", "/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyUSB0"},
             {"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0"}},
        Case{"NumbersCountedNotSpelt",
             {"/dev/ttyUSB10", "/dev/ttyUSB2", "/dev/ttyUSB02", "/dev/ttyUSB1"},
             {"/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB02", "/dev/ttyUSB10"}},
        Case{"RaspberryPi",
             {"/dev/ttyAMA0", "/dev/ttyS0", "/dev/spidev0.1", "/dev/spidev0.0", "/dev/spidev10.0", "/dev/spidev1.0"},
             {"/dev/spidev0.0", "/dev/spidev0.1", "/dev/spidev1.0", "/dev/spidev10.0", "/dev/ttyAMA0", "/dev/ttyS0"}},
        Case{"NamesWithoutFolder", {"ttyS4", "ttyACM3", "spidev0.0"}, {"ttyACM3", "spidev0.0", "ttyS4"}},
        Case{"NoneAtAll", {}, {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The folder makes no difference to the kind. A name that starts with neither ttyUSB, ttyACM nor
// spidev falls to OtherSerial, so even /dev/pts/3 gets a kind and no error.
TEST(DeviceKind, IsTheNamesStart)
{
    EXPECT_EQ(KindOfDevice("/dev/ttyUSB0"), DeviceKind::UsbSerial);
    EXPECT_EQ(KindOfDevice("ttyACM12"), DeviceKind::UsbSerial);
    EXPECT_EQ(KindOfDevice("/dev/spidev0.0"), DeviceKind::Spidev);
    EXPECT_EQ(KindOfDevice("/dev/ttyS0"), DeviceKind::OtherSerial);
    EXPECT_EQ(KindOfDevice("/dev/ttyAMA0"), DeviceKind::OtherSerial);
    EXPECT_EQ(KindOfDevice("/dev/pts/3"), DeviceKind::OtherSerial);
}

}  // namespace
}  // namespace quorvel
