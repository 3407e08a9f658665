// A display's registers written out in each format that firmware takes:
// the command line prints these, and the display window shows the same
// text for the same design.
#pragma once

#include "display_layout.h"
#include "register_image.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

enum class OutputFormat {
    Hex,      // the digit registers, one row per driver in chain order
    C,        // the same as a C array
    Bin,      // the same as binary literals
    Spi,      // the start-up sequence, one load a line
    Arduino,  // a function for Arduino's SPI library that sends the start-up sequence
};

// "hex", "c", "bin", "spi", "arduino", and back.
std::string_view OutputFormatName(OutputFormat format);
std::optional<OutputFormat> ParseOutputFormat(std::string_view name);

std::string FormatDisplay(OutputFormat format, const RegisterImage& image, const DisplayLayout& layout);

// Several frames' digit registers as one C array, frames[F][N][R] (for one
// driver, frames[F][R]).
std::string FormatFramesAsC(const std::vector<RegisterImage>& frames, const DisplayLayout& layout);

}  // namespace quorvel
