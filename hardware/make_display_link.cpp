/*
 * Picks the link by path prefix alone; any other text, even an empty one, gets the serial bridge.
 */
#include "make_display_link.h"

#include "serial_bridge_link.h"
#include "spidev_link.h"

namespace quorvel {

std::unique_ptr<DisplayLink> MakeDisplayLink(const QString& device)
{
    if (device.startsWith(QStringLiteral("/dev/spidev")))
        return std::make_unique<SpidevLink>(device);
    return std::make_unique<SerialBridgeLink>(device);
}

}  // namespace quorvel
