// The start-up sequence as a C++ function for Arduino's SPI library, to
// paste into a sketch.
#pragma once

#include "display_layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// A self-contained function `max7219Start()` that sends `loads` (each a
// load of the chain, as StartupLoads gives them) with LOAD/CS on
// `chipSelectPin`; the chain and the wiring are told in its comments.
std::string ArduinoStartFunction(const std::vector<std::vector<std::uint8_t>>& loads, const DisplayLayout& layout,
                                 int chipSelectPin = 10);

}  // namespace quorvel
