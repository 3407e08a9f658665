// Reading a design file (design/design_file_format.h):
//
//     bytes ──bounds scan──▶ JSON parse ──▶ format, version, layout, frames ──▶ DisplayDesign
//            (design_file_bounds: nothing is built before it passes)
#pragma once

#include "design/design_file_error.h"
#include "design/display_design.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

struct DesignOrError {
    std::optional<DisplayDesign> design;
    // What is wrong, when design is empty, in English as the command line
    // prints it ("layout.drivers must be a whole number from 1 to 64") ...
    std::string error;
    // ... and in parts, to be worded in another language.
    std::optional<DesignFileError> problem;
};
// Never throws: whatever the bytes, a design or one line saying what is
// wrong, naming the byte (from 1) where the file cannot be read or holds too
// much ("a number is out of range at byte 57").
DesignOrError LoadDesign(std::string_view json);

}  // namespace quorvel
