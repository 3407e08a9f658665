// The link for a device the user picked, by its path:
//
//   "/dev/spidev0.0", "/dev/spidev1.1" ──▶ SpidevLink (SPI of the board the tool runs on)
//   "/dev/ttyACM0", "ttyUSB0", ...     ──▶ SerialBridgeLink (the Arduino bridge)
//
// The link is made closed: nothing is touched until its Open().
#pragma once

#include <QString>

#include <memory>

#include "display_link.h"

namespace quorvel {

std::unique_ptr<DisplayLink> MakeDisplayLink(const QString& device);

}  // namespace quorvel
