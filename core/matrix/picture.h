// A picture on a matrix display: one level per pixel, row by row from the
// top, each row from the left.
//
//     level 0: dark; anything else: lit. Pictures drawn or read from a file
//     hold 0 and 1; what the simulated chips show holds 1 + the driver's
//     intensity (1..16), for the preview's brightness.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace quorvel {

// A pixel of a display: its row from the top and column from the left.
struct Pixel {
    int row;
    int column;
    friend auto operator<=>(const Pixel&, const Pixel&) = default;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> levels;  // width·height

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), levels(static_cast<std::size_t>(w) * h, 0) {}

    bool Contains(int row, int column) const { return row >= 0 && row < height && column >= 0 && column < width; }
    std::uint8_t Level(int row, int column) const { return levels[Index(row, column)]; }
    bool Lit(int row, int column) const { return Level(row, column) != 0; }
    void Set(int row, int column, std::uint8_t level) { levels[Index(row, column)] = level; }

    friend bool operator==(const Picture&, const Picture&) = default;

private:
    std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row) * width + column; }
};

}  // namespace quorvel
