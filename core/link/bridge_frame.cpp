/*
 * Turns payloads into checksummed byte frames and received bytes back into frames. Feed only
 * appends to a buffer; Next does all the parsing there, so a caller repeats Next after a Feed
 * until it returns nothing. EncodeFrame and Next must agree on the layout and on the bytes
 * BridgeCrc covers.
 */
#include "link/bridge_frame.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel {

std::uint16_t BridgeCrc(std::span<const std::uint8_t> bytes)
{
    std::uint16_t crc = QUORVEL_BRIDGE_CRC_INITIAL;
    for (std::uint8_t byte : bytes)
        crc = quorvel_bridge_crc_update(crc, byte);
    return crc;
}

std::vector<std::uint8_t> EncodeFrame(std::uint8_t start, std::uint8_t kind, std::uint8_t seq,
                                      std::span<const std::uint8_t> payload)
{
    if (payload.size() > kMaxLoadBytes)
        throw std::length_error("a bridge frame holds at most 128 bytes, not " + std::to_string(payload.size()));
    // Room for the header and payload; the two CRC bytes are appended once these are filled in.
    std::vector<std::uint8_t> frame(payload.size() + QUORVEL_BRIDGE_FRAME_OVERHEAD - 2);
    frame[0] = start;
    frame[1] = kind;
    frame[2] = seq;
    frame[3] = std::uint8_t(payload.size());
    std::copy(payload.begin(), payload.end(), frame.begin() + 4);
    // The CRC leaves out the start byte, as the check in Next does.
    const std::uint16_t crc = BridgeCrc(std::span(frame).subspan(1));
    frame.push_back(std::uint8_t(crc >> 8));
    frame.push_back(std::uint8_t(crc & 0xFF));
    return frame;
}

void FrameDecoder::Feed(std::span<const std::uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<BridgeFrame> FrameDecoder::Next()
{
    for (;;) {
        const auto start = std::find(buffer_.begin(), buffer_.end(), start_);
        skipped_ += std::size_t(start - buffer_.begin());
        buffer_.erase(buffer_.begin(), start);
        if (buffer_.size() < 4)
            return std::nullopt;
        const std::size_t length = buffer_[3];
        // A length over the limit rejects the start byte at once, without waiting for that many
        // bytes.
        if (length <= maxPayload_) {
            const std::size_t total = length + QUORVEL_BRIDGE_FRAME_OVERHEAD;
            if (buffer_.size() < total)
                return std::nullopt;
            const std::vector<std::uint8_t> body(buffer_.begin() + 1, buffer_.begin() + 4 + std::ptrdiff_t(length));
            // High byte first, as EncodeFrame writes it: with 3 payload bytes, indexes 7 and 8 of
            // 9.
            const std::uint16_t sent = std::uint16_t(buffer_[total - 2] << 8 | buffer_[total - 1]);
            if (BridgeCrc(body) == sent) {
                BridgeFrame frame {body[0], body[1], std::vector<std::uint8_t>(body.begin() + 3, body.end())};
                buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(total));
                return frame;
            }
        }
        // Not a frame after all: this start byte was noise.
        buffer_.pop_front();
        // Only one byte goes, since a real frame may begin inside the rejected ones.
        ++skipped_;
    }
}

void FrameDecoder::Clear()
{
    // Whole frames that Next has not yet returned go too, and count as skipped.
    skipped_ += buffer_.size();
    buffer_.clear();
}

std::optional<Greeting> ParseGreeting(const BridgeFrame& reply)
{
    const auto& p = reply.payload;
    // The size test must precede the indexing; extra bytes are ignored.
    if (reply.kind != QUORVEL_BRIDGE_OK || p.size() < QUORVEL_BRIDGE_GREETING_LENGTH || p[0] != 'Q' || p[1] != 'V'
        || p[2] != 'B')
        return std::nullopt;
    return Greeting {p[3], p[4], p[5]};
}

std::string ReplyCodeName(std::uint8_t code)
{
    switch (code) {
    case QUORVEL_BRIDGE_OK:
        return "OK";
    case QUORVEL_BRIDGE_ERROR_CHECKSUM:
        return "checksum";
    case QUORVEL_BRIDGE_ERROR_LENGTH:
        return "length";
    case QUORVEL_BRIDGE_ERROR_CUT_OFF:
        return "cut off";
    case QUORVEL_BRIDGE_ERROR_UNKNOWN_TYPE:
        return "unknown type";
    default:
        return "code " + std::to_string(code);
    }
}

}  // namespace quorvel
