// Writing a design file, and what a file of a design costs against the
// reader's bounds, frame by frame, so an editor can keep a design within
// them while it changes one frame at a time:
//
//     DesignFileCost(design) == HeaderFileCost(design) + Σ FrameFileCost(frame)
//                            == { SaveDesign(design).size(), its values as the bounds scan counts them }
#pragma once

#include "design/display_design.h"

#include <cstddef>
#include <string>

namespace quorvel {

std::string SaveDesign(const DisplayDesign& design);

struct FileCost {
    std::size_t bytes = 0;
    std::size_t values = 0;

    FileCost& operator+=(const FileCost& other)
    {
        bytes += other.bytes;
        values += other.values;
        return *this;
    }
    FileCost& operator-=(const FileCost& other)
    {
        bytes -= other.bytes;
        values -= other.values;
        return *this;
    }
    friend FileCost operator+(FileCost a, const FileCost& b) { return a += b; }
    friend bool operator==(const FileCost&, const FileCost&) = default;
    // Within what the reader takes.
    bool Fits() const;
};

// What a frame adds to the file, and what the rest of it (everything but
// the frames) takes.
FileCost FrameFileCost(const Frame& frame);
FileCost HeaderFileCost(const DisplayDesign& design);
FileCost DesignFileCost(const DisplayDesign& design);

}  // namespace quorvel
