// The order in which the connection's list offers this machine's devices:
// the ports an Arduino bridge appears on first, for that is what most users
// plug in.
//
//   /dev/ttyUSB0, /dev/ttyACM0   USB serial ports (CH340, FT232; an Uno's or
//                                a Leonardo's own USB)
//   /dev/spidev0.0               a Raspberry Pi's SPI, when Quorvel runs on it
//   /dev/ttyS0, /dev/ttyAMA0 ... the machine's other serial ports, which a
//                                PC lists by the dozen and no bridge uses
//
// Within a kind the names run as a person counts: ttyUSB2 before ttyUSB10.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

enum class DeviceKind { UsbSerial, Spidev, OtherSerial };

// The kind of a device by its path or name ("/dev/ttyUSB0", "ttyACM1").
DeviceKind KindOfDevice(std::string_view device);

// The devices in the list's order: by kind, then by name, numbers compared
// as numbers. Equal names keep their order.
std::vector<std::string> InListOrder(std::vector<std::string> devices);

}  // namespace quorvel
