// Frames of the serial bridge's protocol (docs/bridge-protocol.md), for the
// host: standard library only, so the transport's byte work is tested
// without a port.
//
//   EncodeFrame(start, kind, seq, payload) -> A5|kind|seq|len|payload|crc -> wire
//   wire bytes -> FrameDecoder::Feed -> Next() -> BridgeFrame{kind, seq, payload}
//
// The decoder skips bytes before a start byte and a frame whose CRC fails
// (the search goes on from the byte after its start), so it finds its way
// back into step after noise or a cut-off frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bridge_protocol.h"

namespace quorvel {


inline constexpr std::uint8_t kRequestStart = QUORVEL_BRIDGE_REQUEST_START;
inline constexpr std::uint8_t kReplyStart = QUORVEL_BRIDGE_REPLY_START;
inline constexpr std::size_t kMaxLoadBytes = QUORVEL_BRIDGE_MAX_LOAD;
inline constexpr std::size_t kMaxReplyBytes = QUORVEL_BRIDGE_MAX_REPLY;

struct BridgeFrame {
    std::uint8_t kind = 0;  // a request's type or a reply's code
    std::uint8_t seq = 0;
    std::vector<std::uint8_t> payload;
    bool operator==(const BridgeFrame&) const = default;
};

// CRC-16/CCITT-FALSE of the bytes.
std::uint16_t BridgeCrc(std::span<const std::uint8_t> bytes);

// The whole frame. Throws std::length_error for a payload over kMaxLoadBytes.
std::vector<std::uint8_t> EncodeFrame(std::uint8_t start, std::uint8_t kind, std::uint8_t seq,
                                      std::span<const std::uint8_t> payload);

class FrameDecoder
{
public:
    // Frames that begin with `start` and carry at most `maxPayload` bytes.
    FrameDecoder(std::uint8_t start, std::size_t maxPayload)
        : start_(start)
        , maxPayload_(maxPayload)
    {
    }

    void Feed(std::span<const std::uint8_t> bytes);
    // The next whole frame with a good CRC, if the bytes fed so far hold one.
    std::optional<BridgeFrame> Next();
    // Forgets a frame begun but not finished.
    void Clear();
    // Bytes passed over as noise or as part of a damaged frame, since the start.
    std::size_t SkippedBytes() const { return skipped_; }

private:
    std::uint8_t start_;
    std::size_t maxPayload_;
    std::deque<std::uint8_t> buffer_;
    std::size_t skipped_ = 0;
};

// What a bridge says of itself in its greeting.
struct Greeting {
    int version = 0;
    int maxLoadBytes = 0;
    int chipSelectPin = 0;
};

// The greeting, if the reply is one ('Q' 'V' 'B' and three numbers), of any version.
std::optional<Greeting> ParseGreeting(const BridgeFrame& reply);

// What a reply code means, for messages: "checksum", "cut off", ...
std::string ReplyCodeName(std::uint8_t code);

}  // namespace quorvel
