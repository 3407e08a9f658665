/*
 * Pins down the frames exchanged with the bridge: start byte, code, sequence number, payload
 * length, payload and a two-byte CRC. The encoder is compared with bytes written out by hand, and
 * its frames then go to the decoder among noise and damage. A decoder is fed bytes and asked for
 * frames until it has none left, while it counts the bytes it gave up. ParseGreeting works on a
 * frame already decoded.
 */
#include "link/bridge_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BridgeCrc, IsCcittFalseAndSeesSwappedBytes)
{
    // These nine digits are the usual check input for CRCs, and 0x29B1 is the known result for
    // CCITT-FALSE.
    const std::string check = "123456789";
    EXPECT_EQ(BridgeCrc(Bytes(check.begin(), check.end())), 0x29B1);
    // Both sides hold the same bytes in another order, so a plain sum could not tell them apart.
    EXPECT_NE(BridgeCrc(Bytes {0x01, 0x0F, 0x02, 0x0F}), BridgeCrc(Bytes {0x0F, 0x01, 0x02, 0x0F}));
    EXPECT_NE(BridgeCrc(Bytes {0x00, 0xFF}), BridgeCrc(Bytes {0xFF, 0x00}));
}

// The replies are what the firmware answered in the simulator.
TEST(EncodeFrame, GivesTheBytesOnTheLine)
{
    struct Case {
        const char* name;
        Bytes frame;
        Bytes expected;
    };
    // In the greeting, 0x06 is the payload length, 51 56 42 are the letters, 0x80 is 128 and 0x0A
    // is 10; the last two bytes are the CRC.
    const Case cases[] = {
        {"hello", EncodeFrame(kRequestStart, QUORVEL_BRIDGE_HELLO, 1, {}), {0xA5, 0x48, 0x01, 0x00, 0x4B, 0xA1}},
        {"load",
         EncodeFrame(kRequestStart, QUORVEL_BRIDGE_LOAD, 2, Bytes {0x0F, 0x00, 0x0F, 0x00}),
         {0xA5, 0x4C, 0x02, 0x04, 0x0F, 0x00, 0x0F, 0x00, 0xB8, 0xDF}},
        {"greeting",
         EncodeFrame(kReplyStart, QUORVEL_BRIDGE_OK, 1, Bytes {'Q', 'V', 'B', 1, 128, 10}),
         {0x5A, 0x00, 0x01, 0x06, 0x51, 0x56, 0x42, 0x01, 0x80, 0x0A, 0x1D, 0x11}},
        {"checksum error",
         EncodeFrame(kReplyStart, QUORVEL_BRIDGE_ERROR_CHECKSUM, 3, {}),
         {0x5A, 0x01, 0x03, 0x00, 0xAE, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.frame, c.expected) << c.name;
}

TEST(EncodeFrame, TakesAtMost128Bytes)
{
    // Four header bytes, 128 of payload and two of CRC make 134. One byte more throws and is not
    // cut off.
    EXPECT_EQ(EncodeFrame(kRequestStart, QUORVEL_BRIDGE_LOAD, 0, Bytes(128, 0x55)).size(), 134u);
    EXPECT_THROW(EncodeFrame(kRequestStart, QUORVEL_BRIDGE_LOAD, 0, Bytes(129, 0x55)), std::length_error);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(FrameDecoder, FindsTheGoodFramesWhateverComesAround)
{
    const Bytes ok = EncodeFrame(kReplyStart, QUORVEL_BRIDGE_OK, 7, {});
    const Bytes greeting = EncodeFrame(kReplyStart, QUORVEL_BRIDGE_OK, 8, Bytes {'Q', 'V', 'B', 1, 128, 10});
    Bytes damaged = EncodeFrame(kReplyStart, QUORVEL_BRIDGE_OK, 9, Bytes {1, 2, 3});
    // Index 5 is the second payload byte, after the four of the header: 2 becomes 0x12 and the CRC
    // no longer fits.
    damaged[5] ^= 0x10;
    Bytes swapped = EncodeFrame(kReplyStart, QUORVEL_BRIDGE_OK, 9, Bytes {1, 2, 3});
    // The payload 1, 2, 3 becomes 2, 1, 3, which only a check that depends on order can notice.
    std::swap(swapped[4], swapped[5]);
    // The header and three of the six payload bytes promised. The decoder first takes bytes of the
    // next frame for the missing ones, and has to come back to them when the CRC fails.
    const Bytes cutOff(greeting.begin(), greeting.begin() + 7);
    const BridgeFrame okFrame {QUORVEL_BRIDGE_OK, 7, {}};
    const BridgeFrame greetingFrame {QUORVEL_BRIDGE_OK, 8, {'Q', 'V', 'B', 1, 128, 10}};

    struct Case {
        const char* name;
        Bytes wire;
        std::vector<BridgeFrame> expected;
        std::size_t skipped;
    };
    // The length 0xC8, which is 200, must be refused without waiting for that many bytes, as only
    // six more follow. A frame still arriving counts as neither found nor skipped.
    const Case cases[] = {
        {"one frame", ok, {okFrame}, 0},
        {"two frames back to back", Concat({greeting, ok}), {greetingFrame, okFrame}, 0},
        {"noise before the start byte", Concat({{0x00, 0xFF, 0x13, 0x37}, ok}), {okFrame}, 4},
        // The first 5A would say 0x5A bytes follow: more than a reply holds.
        {"a start byte in the noise", Concat({{0x5A, 0x5A, 0x01}, greeting}), {greetingFrame}, 3},
        {"a damaged frame, then a good one", Concat({damaged, ok}), {okFrame}, damaged.size()},
        {"two bytes swapped", Concat({swapped, ok}), {okFrame}, swapped.size()},
        {"a frame cut off, then a good one", Concat({cutOff, ok}), {okFrame}, cutOff.size()},
        {"a length no frame has", Concat({{0x5A, 0x00, 0x01, 0xC8}, ok}), {okFrame}, 4},
        {"a frame still arriving", cutOff, {}, 0},
    };
    for (const Case& c : cases) {
        // Frames and count have to be the same both ways, since a serial port may cut the stream
        // anywhere.
        for (const bool byteByByte : {false, true}) {
            // A new decoder for each run, because the count of skipped bytes adds up over its
            // life.
            FrameDecoder decoder(kReplyStart, kMaxReplyBytes);
            std::vector<BridgeFrame> frames;
            if (byteByByte) {
                for (std::uint8_t byte : c.wire) {
                    decoder.Feed(Bytes {byte});
                    while (auto frame = decoder.Next())
                        frames.push_back(*frame);
                }
            } else {
                decoder.Feed(c.wire);
                while (auto frame = decoder.Next())
                    frames.push_back(*frame);
            }
            EXPECT_EQ(frames, c.expected) << c.name << (byteByByte ? ", byte by byte" : ", at once");
            EXPECT_EQ(decoder.SkippedBytes(), c.skipped) << c.name << (byteByByte ? ", byte by byte" : ", at once");
        }
    }
}

TEST(FrameDecoder, ClearDropsAFrameBegun)
{
    const Bytes ok = EncodeFrame(kReplyStart, QUORVEL_BRIDGE_OK, 1, Bytes {9});
    FrameDecoder decoder(kReplyStart, kMaxReplyBytes);
    // The four header bytes, so that only the payload byte and the CRC are outstanding.
    decoder.Feed(Bytes(ok.begin(), ok.begin() + 4));
    decoder.Clear();
    decoder.Feed(Bytes(ok.begin() + 4, ok.end()));
    // Had Clear kept the header, the bytes just fed would have completed the frame.
    EXPECT_FALSE(decoder.Next());
    decoder.Feed(ok);
    EXPECT_EQ(decoder.Next(), (BridgeFrame {QUORVEL_BRIDGE_OK, 1, {9}}));
}

TEST(ParseGreeting, KnowsABridgeOfAnyVersionAndNothingElse)
{
    struct Case {
        const char* name;
        BridgeFrame reply;
        std::optional<int> version;
    };
    // A later version still parses, which lets the conversation name the version it refuses. A
    // load's OK has the same code as a greeting, so only the payload tells them apart.
    const Case cases[] = {
        {"greeting", {QUORVEL_BRIDGE_OK, 1, {'Q', 'V', 'B', 1, 128, 10}}, 1},
        {"a later version", {QUORVEL_BRIDGE_OK, 1, {'Q', 'V', 'B', 2, 128, 10}}, 2},
        {"other letters", {QUORVEL_BRIDGE_OK, 1, {'Q', 'V', 'X', 1, 128, 10}}, std::nullopt},
        {"too short", {QUORVEL_BRIDGE_OK, 1, {'Q', 'V', 'B', 1}}, std::nullopt},
        {"an error reply", {QUORVEL_BRIDGE_ERROR_CHECKSUM, 1, {'Q', 'V', 'B', 1, 128, 10}}, std::nullopt},
        {"a load's OK", {QUORVEL_BRIDGE_OK, 1, {}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Greeting> greeting = ParseGreeting(c.reply);
        // Stops the test on a mismatch, because the lines below read c.version, which may be
        // empty.
        ASSERT_EQ(greeting.has_value(), c.version.has_value()) << c.name;
        if (greeting) {
            EXPECT_EQ(greeting->version, *c.version) << c.name;
            EXPECT_EQ(greeting->maxLoadBytes, 128) << c.name;
            EXPECT_EQ(greeting->chipSelectPin, 10) << c.name;
        }
    }
}

}  // namespace
}  // namespace quorvel
