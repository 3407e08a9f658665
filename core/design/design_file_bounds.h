// The bounds scan of a design file: one pass over its bytes that builds
// nothing and stops at the first excess (nesting, a text, a number, the
// frames, the values), run before the file is parsed, so a hostile file
// costs no more than a scan. It knows just enough JSON to find the strings,
// the numbers, the nesting and the list of frames; whether the file is
// valid JSON at all is the parser's business afterwards.
#pragma once

#include "design/design_file_error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

struct BoundsScan {
    // What the text holds beyond the bounds (design/design_limits.h), naming
    // the byte from 1: "a text is longer than 2048 bytes at byte 57".
    std::optional<DesignFileError> excess;
    // The values met, object keys included, up to the excess if there is one.
    std::size_t values = 0;
};
BoundsScan ScanDesignBounds(std::string_view text);

}  // namespace quorvel
