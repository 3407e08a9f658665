/*
 * Parses a PBM bitmap held in memory into a Picture, and writes a Picture back as plain text.
 * ReadBitmap checks the two magic bytes, reads both sizes through Reader, then takes the pixels as
 * characters (P1) or packed bits (P4). One cursor, Reader::at, moves through the bytes, so the
 * steps must follow the order of the file. A failure returns a message and no picture.
 */
#include "matrix/netpbm.h"

#include "common/messages.h"

#include <cctype>

namespace quorvel {

namespace {

struct Reader {
    std::string_view bytes;
    std::size_t at = 0;

    // The cast matters where char is signed: std::isspace is undefined for negative values other
    // than EOF.
    bool AtSpace() const { return at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])); }
    // Blanks and comments ('#' to the end of the line) before the next token.
    void SkipBlanks()
    {
        while (at < bytes.size()) {
            // Stops at the line end itself, which the next turn skips as a blank.
            if (bytes[at] == '#')
                while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r')
                    ++at;
            else if (AtSpace())
                ++at;
            else
                return;
        }
    }
    // A header's number: a size from 1 to kMaxBitmapSide, with any number
    // of leading zeros ("00000008" is 8).
    std::optional<int> Size()
    {
        SkipBlanks();
        long value = 0;
        const std::size_t start = at;
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
            value = value * 10 + (bytes[at++] - '0');
            // Leaving as soon as the limit is passed keeps a long run of digits from overflowing
            // `value`.
            if (value > kMaxBitmapSide)
                return std::nullopt;
        }
        // The number must end at a blank, a comment or the end of the bytes, so "12x" is refused,
        // as is an empty token.
        if (at == start || value < 1 || value > kMaxBitmapSide || (at < bytes.size() && !AtSpace() && bytes[at] != '#'))
            return std::nullopt;
        return static_cast<int>(value);
    }
};

}  // namespace

PictureOrError ReadBitmap(std::string_view bytes)
{
    Reader in{bytes};
    const std::string_view magic = bytes.substr(0, 2);
    if (magic != "P1" && magic != "P4")
        return {std::nullopt, "not a PBM bitmap (P1 or P4): it starts with " + QuotedText(bytes.substr(0, 4))};
    in.at = 2;
    const auto width = in.Size();
    const auto height = width ? in.Size() : std::nullopt;
    if (!width || !height)
        return {std::nullopt, "the bitmap's width and height must be 1 to " + std::to_string(kMaxBitmapSide)};
    Picture picture(*width, *height);
    const std::string cut = "the bitmap ends before its " + std::to_string(*width) + "x" + std::to_string(*height) +
                            " pixels";
    if (magic == "P1") {
        for (int row = 0; row < *height; ++row)
            for (int column = 0; column < *width; ++column) {
                in.SkipBlanks();
                if (in.at >= bytes.size())
                    return {std::nullopt, cut};
                // Plain pixels need no blanks between them: "101" is three. The cursor has moved
                // on, so the byte named in the error counts from 1.
                const char c = bytes[in.at++];
                if (c != '0' && c != '1')
                    return {std::nullopt, "a plain bitmap's pixel must be 0 or 1, not " + QuotedText(std::string(1, c)) +
                                              " (byte " + std::to_string(in.at) + ")"};
                picture.Set(row, column, c == '1');
            }
        return {picture, {}};
    }
    // One blank ends a raw bitmap's header.
    if (!in.AtSpace())
        return {std::nullopt, "the bitmap's header must end with a blank"};
    // Skips exactly one byte. SkipBlanks would eat pixel data that happens to equal a blank or
    // '#'.
    ++in.at;
    // Rounds up to whole bytes: a width of 10 takes 2, the last 6 bits being padding.
    const std::size_t rowBytes = (static_cast<std::size_t>(*width) + 7) / 8;
    if (bytes.size() - in.at < rowBytes * static_cast<std::size_t>(*height))
        return {std::nullopt, cut};
    for (int row = 0; row < *height; ++row)
        for (int column = 0; column < *width; ++column) {
            const auto byte = static_cast<unsigned char>(bytes[in.at + row * rowBytes + column / 8]);
            // The leftmost pixel is the top bit: column 10 is bit 5 of the row's second byte.
            picture.Set(row, column, (byte >> (7 - column % 8)) & 1u);
        }
    return {picture, {}};
}

std::string WritePlainBitmap(const Picture& picture)
{
    std::string out = "P1\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    for (int row = 0; row < picture.height; ++row) {
        std::string line;
        for (int column = 0; column < picture.width; ++column) {
            // Each further pixel adds a blank and a digit, so a line closes at 35 pixels, 69
            // characters.
            if (line.size() + 2 > 70) {
                out += line + "\n";
                line.clear();
            }
            line += line.empty() ? "" : " ";
            line += picture.Lit(row, column) ? '1' : '0';
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace quorvel
