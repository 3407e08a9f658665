// The bridge's reply decoder on any bytes, in any pieces: every frame it
// gives is one that was on the line whole, and after any noise followed by
// a frame's length of quiet it finds the next good frame.
#include "FuzzCheck.h"
#include "link/bridge_frame.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets how the rest arrives: in pieces of 1 to 16 bytes.
    const std::size_t piece = 1 + data[0] % 16;
    const std::vector<std::uint8_t> noise(data + 1, data + size);
    const std::vector<std::uint8_t> good
        = EncodeFrame(kReplyStart, QUORVEL_BRIDGE_OK, 0x42, std::vector<std::uint8_t> {7});

    std::vector<std::uint8_t> line = noise;
    line.insert(line.end(), kMaxReplyBytes + QUORVEL_BRIDGE_FRAME_OVERHEAD, 0x00);
    line.insert(line.end(), good.begin(), good.end());

    FrameDecoder decoder(kReplyStart, kMaxReplyBytes);
    std::vector<BridgeFrame> frames;
    std::size_t framed = 0;
    for (std::size_t at = 0; at < line.size(); at += piece) {
        const std::size_t end = std::min(line.size(), at + piece);
        decoder.Feed(std::span(line).subspan(at, end - at));
        while (auto frame = decoder.Next()) {
            const std::vector<std::uint8_t> bytes = EncodeFrame(kReplyStart, frame->kind, frame->seq, frame->payload);
            FUZZ_CHECK(frame->payload.size() <= kMaxReplyBytes);
            FUZZ_CHECK(std::search(line.begin(), line.end(), bytes.begin(), bytes.end()) != line.end());
            framed += bytes.size();
            frames.push_back(*frame);
        }
    }
    FUZZ_CHECK(!frames.empty());
    FUZZ_CHECK((frames.back() == BridgeFrame {QUORVEL_BRIDGE_OK, 0x42, {7}}));
    FUZZ_CHECK(decoder.SkippedBytes() + framed == line.size());
    return 0;
}
