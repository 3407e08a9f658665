#include "display/display_design.h"
#include "output/output_format.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorvel {
namespace {

DisplayDesign Design(int drivers, int digits)
{
    DisplayDesign design;
    design.layout.drivers = drivers;
    design.layout.digitsPerDriver = digits;
    return design;
}

TEST(OutputFormatsTest, AreListedOnceEachAndFoundByName)
{
    std::set<std::string_view> names;
    for (const OutputFormat* format : OutputFormats()) {
        EXPECT_TRUE(names.insert(format->name).second) << format->name;
        EXPECT_EQ(FindOutputFormat(format->name), format);
        EXPECT_FALSE(format->title.empty() || format->help.empty() || format->aboutRussian.empty() ||
                     format->aboutEnglish.empty())
            << format->name;
        for (std::size_t start = 0; start < format->help.size();) {
            const std::size_t end = std::min(format->help.find('\n', start), format->help.size());
            EXPECT_LE(end - start, 54u) << format->name << ": a help line too long for the help's column";
            start = end + 1;
        }
    }
    EXPECT_EQ(OutputFormatsAsTabs().size(), OutputFormats().size());
    EXPECT_EQ(FindOutputFormat("HEX"), nullptr);
    EXPECT_EQ(FindOutputFormat(""), nullptr);
    EXPECT_EQ(DefaultOutputFormat().name, "hex");
    // The start-up sequence is the window's first tab.
    EXPECT_EQ(OutputFormatsAsTabs().front()->name, "spi");
    const std::string listed = OutputFormatNames(" or ");
    EXPECT_EQ(listed.rfind("hex, c, bin, spi", 0), 0u) << listed;
    EXPECT_TRUE(listed.ends_with(" or " + std::string(OutputFormats().back()->name))) << listed;
}

TEST(OutputFormatsTest, WriteFramesAsOneCArray)
{
    const OutputFormat& c = *FindOutputFormat("c");
    DisplayDesign design = Design(2, 2);
    const RegisterImage one = ShowFrame(design, Frame{"1234", {}}).image;
    const RegisterImage two = ShowFrame(design, Frame{"5678", {}}).image;
    EXPECT_EQ(c.writeFrames({one, two}, design.layout),
              "const uint8_t frames[2][2][2] = {\n"
              "    {\n        { 0x6D, 0x30 },\n        { 0x33, 0x79 },\n    },\n"
              "    {\n        { 0x5F, 0x5B },\n        { 0x7F, 0x70 },\n    },\n"
              "};\n");
    design = Design(1, 2);
    EXPECT_EQ(c.writeFrames({ShowFrame(design, Frame{"12", {}}).image}, design.layout),
              "const uint8_t frames[1][2] = {\n    { 0x6D, 0x30 },\n};\n");
}

TEST(OutputFormatsTest, WriteEveryFrameOrSayTheyTakeOne)
{
    const DisplayDesign design = Design(1, 2);
    const RegisterImage one = ShowFrame(design, Frame{"12", {}}).image;
    const RegisterImage two = ShowFrame(design, Frame{"34", {}}).image;
    EXPECT_EQ(FindOutputFormat("hex")->writeFrames({one, two}, design.layout), "0x6D, 0x30\n\n0x33, 0x79\n");
    for (const char* startUp : {"spi", "arduino"})
        EXPECT_EQ(FindOutputFormat(startUp)->writeFrames, nullptr) << startUp;
}

}  // namespace
}  // namespace quorvel
