// The pixels of a matrix frame drawn by hand over its text: each drawn lit
// or dark, the rest left to the text. Kept as two bits a pixel, a row of
// words per pixel row, so a frame of 64 modules drawn all over holds about
// a kilobyte, and one pixel drawn costs one bit.
//
//     row r:  drawn  0 0 1 1 0 ...   (1: drawn by hand)
//             lit    0 0 1 0 0 ...   (drawn lit; 0 where drawn dark)
//
// Two sets of the same pixels are equal whatever order they were drawn in:
// the rows keep no word past their last drawn pixel, and no row past the
// last with one.
#pragma once

#include "matrix/picture.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace quorvel {

class DrawnPixels
{
public:
    DrawnPixels() = default;
    DrawnPixels(std::initializer_list<std::pair<Pixel, bool>> pixels) : DrawnPixels(pixels.begin(), pixels.end()) {}
    template <typename Iterator>
    DrawnPixels(Iterator first, Iterator last)
    {
        for (; first != last; ++first)
            Set(first->first, first->second);
    }

    // Lit or dark when drawn by hand; nothing when the text decides.
    std::optional<bool> At(Pixel pixel) const;
    // Pixels off the display's top or left are never drawn.
    void Set(Pixel pixel, bool lit);
    void Erase(Pixel pixel);
    void Clear() { rows_.clear(); }
    // Drops what lies outside a display of this size.
    void KeepWithin(int width, int height);

    bool Empty() const { return rows_.empty(); }
    std::size_t Count() const;
    // The rows from the top that hold a drawn pixel, and a row's columns:
    // one past the last drawn pixel, 0 for a row with none.
    int Rows() const { return static_cast<int>(rows_.size()); }
    int ColumnsIn(int row) const;
    // What keeping it costs, in bytes.
    std::size_t Bytes() const;

    // Each drawn pixel, rows from the top, each from the left.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (std::size_t r = 0; r < rows_.size(); ++r)
            for (std::size_t w = 0; w < rows_[r].drawn.size(); ++w)
                for (std::uint64_t bits = rows_[r].drawn[w]; bits != 0; bits &= bits - 1) {
                    const int bit = __builtin_ctzll(bits);
                    visit(Pixel{static_cast<int>(r), static_cast<int>(w * 64) + bit},
                          (rows_[r].lit[w] >> bit & 1) != 0);
                }
    }

    friend bool operator==(const DrawnPixels&, const DrawnPixels&) = default;

private:
    struct Row {
        std::vector<std::uint64_t> drawn;
        std::vector<std::uint64_t> lit;
        friend bool operator==(const Row&, const Row&) = default;
    };
    void Trim();

    std::vector<Row> rows_;
};

}  // namespace quorvel
