/*
 * Stores a sparse picture as rows of 64-bit words, with one bit for whether a pixel is drawn and
 * one for whether it is lit. A row's two word lists have equal length, and a lit bit is set only
 * where the drawn bit is. Set grows the rows as needed; Erase and KeepWithin clear bits and then
 * call Trim, which removes empty words and rows at the ends. ColumnsIn depends on that trimming.
 */
#include "matrix/drawn_pixels.h"

#include <algorithm>
#include <bit>

namespace quorvel {

std::optional<bool> DrawnPixels::At(Pixel pixel) const
{
    if (pixel.row < 0 || pixel.column < 0 || pixel.row >= Rows())
        return std::nullopt;
    const Row& row = rows_[static_cast<std::size_t>(pixel.row)];
    const auto word = static_cast<std::size_t>(pixel.column / 64);
    const int bit = pixel.column % 64;
    // A row is only as long as its last drawn word, so a column beyond it counts as not drawn.
    if (word >= row.drawn.size() || !(row.drawn[word] >> bit & 1))
        return std::nullopt;
    return (row.lit[word] >> bit & 1) != 0;
}

void DrawnPixels::Set(Pixel pixel, bool lit)
{
    if (pixel.row < 0 || pixel.column < 0)
        return;
    if (pixel.row >= Rows())
        rows_.resize(static_cast<std::size_t>(pixel.row) + 1);
    Row& row = rows_[static_cast<std::size_t>(pixel.row)];
    const auto word = static_cast<std::size_t>(pixel.column / 64);
    const std::uint64_t mask = std::uint64_t{1} << (pixel.column % 64);
    if (word >= row.drawn.size()) {
        row.drawn.resize(word + 1);
        row.lit.resize(word + 1);
    }
    row.drawn[word] |= mask;
    // An unlit pixel clears its lit bit but stays drawn, which At reports as false rather than as
    // no value.
    row.lit[word] = lit ? row.lit[word] | mask : row.lit[word] & ~mask;
}

void DrawnPixels::Erase(Pixel pixel)
{
    // At also rejects positions outside the stored rows and words, so the indexing below stays in
    // range.
    if (!At(pixel))
        return;
    Row& row = rows_[static_cast<std::size_t>(pixel.row)];
    const auto word = static_cast<std::size_t>(pixel.column / 64);
    const std::uint64_t mask = std::uint64_t{1} << (pixel.column % 64);
    row.drawn[word] &= ~mask;
    row.lit[word] &= ~mask;
    Trim();
}

void DrawnPixels::KeepWithin(int width, int height)
{
    if (Rows() > height)
        rows_.resize(static_cast<std::size_t>(std::max(height, 0)));
    for (Row& row : rows_) {
        // Rounds up to whole words: width 70 needs (70 + 63) / 64 = 2.
        const auto words = static_cast<std::size_t>(std::max(width, 0) + 63) / 64;
        if (row.drawn.size() > words) {
            row.drawn.resize(words);
            row.lit.resize(words);
        }
        // Clears the columns past the width in the last word: for width 70, `keep` is 63, which
        // leaves columns 64 to 69. Shorter rows have nothing there, and `words > 0` keeps back()
        // off an empty row when the width is negative.
        if (words > 0 && width % 64 != 0 && row.drawn.size() == words) {
            const std::uint64_t keep = (std::uint64_t{1} << (width % 64)) - 1;
            row.drawn.back() &= keep;
            row.lit.back() &= keep;
        }
    }
    Trim();
}

std::size_t DrawnPixels::Count() const
{
    std::size_t count = 0;
    for (const Row& row : rows_)
        for (const std::uint64_t word : row.drawn)
            count += static_cast<std::size_t>(std::popcount(word));
    return count;
}

int DrawnPixels::ColumnsIn(int row) const
{
    if (row < 0 || row >= Rows())
        return 0;
    const auto& drawn = rows_[static_cast<std::size_t>(row)].drawn;
    if (drawn.empty())
        return 0;
    // The last word is never 0 after trimming, so its highest bit is the last drawn column. With
    // column 70 last, 128 - 57 = 71.
    return static_cast<int>(drawn.size() * 64) - std::countl_zero(drawn.back());
}

// Counts capacity rather than size, so memory kept after shrinking is included.
std::size_t DrawnPixels::Bytes() const
{
    std::size_t bytes = rows_.capacity() * sizeof(Row);
    for (const Row& row : rows_)
        bytes += (row.drawn.capacity() + row.lit.capacity()) * sizeof(std::uint64_t);
    return bytes;
}

void DrawnPixels::Trim()
{
    for (Row& row : rows_)
        while (!row.drawn.empty() && row.drawn.back() == 0) {
            row.drawn.pop_back();
            row.lit.pop_back();
        }
    // Only rows at the end go; an empty row between others stays, because a row's index is its
    // position.
    while (!rows_.empty() && rows_.back().drawn.empty())
        rows_.pop_back();
}

}  // namespace quorvel
