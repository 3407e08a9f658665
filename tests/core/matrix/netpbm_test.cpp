/*
 * Checks that PBM bitmaps are read in both their plain (P1) and raw (P4) encodings, written back
 * as plain text, and refused with an exact message when malformed. Reading what WritePlainBitmap
 * wrote ties the writer to the reader, so a change to one that the other does not follow fails
 * here.
 */
#include "matrix/netpbm.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Set takes row before column, while the constructor takes width before height: (2, 9) is the last
// pixel of a picture 10 wide and 3 high.
Picture Diagonal()
{
    Picture picture(10, 3);
    picture.Set(0, 0, 1);
    picture.Set(1, 1, 1);
    picture.Set(2, 9, 1);
    return picture;
}

TEST(NetpbmTest, ReadsPlainAndRawBitmaps)
{
    const std::string plain = "P1\n# a comment\n10 3\n1 0 0 0 0 0 0 0 0 0\n0100000000\n0 0 0 0 0 0 0 0 0 1";
    // Raw: each row packed MSB first and padded to whole bytes.
    const std::string raw = "P4\n# packed\n10 3\n" + std::string("\x80\x00\x40\x00\x00\x40", 6);
    // The lengths 14 and 6 are given because the bytes hold NULs, where a C string would end. "P4
    // 10 3\n" is 8 bytes and 3 rows of 2 bytes follow. In the last byte, 0x40 is the second pixel
    // from the left, column 8 + 1 = 9.
    for (const std::string& bytes : {plain, std::string("P4 10 3\n\x80\x00\x40\x00\x00\x40", 14), raw}) {
        const PictureOrError read = ReadBitmap(bytes);
        ASSERT_TRUE(read.picture) << read.error;
        EXPECT_EQ(*read.picture, Diagonal());
    }
    const PictureOrError back = ReadBitmap(WritePlainBitmap(Diagonal()));
    ASSERT_TRUE(back.picture);
    EXPECT_EQ(*back.picture, Diagonal());
}

// A size may have leading zeros, however many: it is the number they lead.
TEST(NetpbmTest, TakesSizesWithLeadingZeros)
{
    const struct {
        std::string bytes;
        int width;
        int height;
    } cases[] = {
        {"P1 00000008 8\n" + std::string(64, '0'), 8, 8},
        {"P1 08 01\n00000000", 8, 1},
        {"P1 " + std::string(100, '0') + "512 1\n" + std::string(512, '0'), 512, 1},
        {"P4 0000016 000002\n" + std::string(4, '\0'), 16, 2},
        {"P1 0000001#a comment\n0001 1", 1, 1},
    };
    for (const auto& c : cases) {
        const PictureOrError read = ReadBitmap(c.bytes);
        ASSERT_TRUE(read.picture) << c.bytes.substr(0, 40) << ": " << read.error;
        EXPECT_EQ(read.picture->width, c.width) << c.bytes.substr(0, 40);
        EXPECT_EQ(read.picture->height, c.height) << c.bytes.substr(0, 40);
    }
}

TEST(NetpbmTest, WritesLinesOfAtMostSeventyCharacters)
{
    // Written with a blank between pixels, 64 of them would need 127 characters, so the row must
    // be wrapped or run together. The set pixel is the last, so losing the tail of the row shows
    // in the comparison.
    Picture wide(64, 1);
    wide.Set(0, 63, 1);
    const std::string text = WritePlainBitmap(wide);
    EXPECT_EQ(text.substr(0, 9), "P1\n64 1\n0");
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 70u);
    EXPECT_EQ(*ReadBitmap(text).picture, wide);
}

TEST(NetpbmTest, RefusesWhatIsNoBitmap)
{
    // Numbers too big for an int must end in the range message instead of wrapping round to an
    // accepted size. Bytes are counted from 1: the '2' refused in "P1 2 1 1 2" has index 9 and is
    // reported as byte 10.
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"GIF89a", "not a PBM bitmap (P1 or P4): it starts with 'GIF8'"},
        {"P2 3 3 255", "not a PBM bitmap (P1 or P4): it starts with 'P2 3'"},
        {"P1 0 3", "the bitmap's width and height must be 1 to 512"},
        {"P1 513 1", "the bitmap's width and height must be 1 to 512"},
        {"P1 3x 1", "the bitmap's width and height must be 1 to 512"},
        {"P1 99999999999 1", "the bitmap's width and height must be 1 to 512"},
        {"P1 000000000 1", "the bitmap's width and height must be 1 to 512"},
        {"P1 0000513 1", "the bitmap's width and height must be 1 to 512"},
        {"P1 1" + std::string(100000, '0') + " 1", "the bitmap's width and height must be 1 to 512"},
        {"P1 2 2 1 0 1", "the bitmap ends before its 2x2 pixels"},
        {"P1 2 1 1 2", "a plain bitmap's pixel must be 0 or 1, not '2' (byte 10)"},
        {"P4 16 2\n\xff\xff\xff", "the bitmap ends before its 16x2 pixels"},
        {"", "not a PBM bitmap (P1 or P4): it starts with ''"},
    };
    for (const auto& c : cases) {
        const PictureOrError read = ReadBitmap(c.bytes);
        EXPECT_FALSE(read.picture) << c.bytes;
        EXPECT_EQ(read.error, c.error) << c.bytes;
    }
}

}  // namespace
}  // namespace quorvel
