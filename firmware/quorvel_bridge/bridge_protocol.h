// The serial bridge's protocol: the numbers both ends agree on, and the
// checksum. Shared by the bridge's sketch (avr-g++, C++11) and the host's
// frames (core/link/bridge_frame.h), so that the two never drift apart;
// docs/bridge-protocol.md describes it in prose.
//
//   host -> bridge:  A5 | type | seq | len | payload (len bytes) | crc hi | crc lo
//   bridge -> host:  5A | code | seq | len | payload (len bytes) | crc hi | crc lo
//
// The CRC covers every byte after the start byte up to the end of the
// payload. The reply echoes the request's seq, so a late reply to an earlier
// frame is never taken for the answer to the current one.
#ifndef QUORVEL_BRIDGE_PROTOCOL_H
#define QUORVEL_BRIDGE_PROTOCOL_H

#include <stdint.h>

#define QUORVEL_BRIDGE_PROTOCOL_VERSION 1

// The first byte of a frame the host sends, and of one the bridge sends.
#define QUORVEL_BRIDGE_REQUEST_START 0xA5
#define QUORVEL_BRIDGE_REPLY_START 0x5A

// Bytes of a frame around its payload: start, type/code, seq, len, two of CRC.
#define QUORVEL_BRIDGE_FRAME_OVERHEAD 6

// The longest load: two bytes for each of 64 chained drivers.
#define QUORVEL_BRIDGE_MAX_LOAD 128

// The longest payload of a reply (the greeting has 6 bytes): a start byte
// in noise followed by a greater length is known at once not to be a reply.
#define QUORVEL_BRIDGE_MAX_REPLY 16

// A frame whose next byte does not come within this time is cut off: the
// bridge drops it and answers QUORVEL_BRIDGE_ERROR_CUT_OFF.
#define QUORVEL_BRIDGE_BYTE_TIMEOUT_MS 50

// Request types.
#define QUORVEL_BRIDGE_HELLO 0x48 // 'H': no payload; answered with the greeting
#define QUORVEL_BRIDGE_LOAD 0x4C  // 'L': 1 to 128 bytes to shift out under one chip select

// Reply codes.
#define QUORVEL_BRIDGE_OK 0x00
#define QUORVEL_BRIDGE_ERROR_CHECKSUM 0x01     // the CRC did not match: nothing was shifted out
#define QUORVEL_BRIDGE_ERROR_LENGTH 0x02       // a length the type does not allow
#define QUORVEL_BRIDGE_ERROR_CUT_OFF 0x03      // the frame stopped before its end
#define QUORVEL_BRIDGE_ERROR_UNKNOWN_TYPE 0x04 // a type this bridge does not know

// The greeting's payload: 'Q' 'V' 'B', the protocol version, the longest
// load, and the chip-select pin (Arduino numbering).
#define QUORVEL_BRIDGE_GREETING_LENGTH 6

// CRC-16/CCITT-FALSE: polynomial 0x1021, initial value 0xFFFF, no
// reflection. Unlike a plain sum it changes when two bytes swap places.
#define QUORVEL_BRIDGE_CRC_INITIAL 0xFFFF

static inline uint16_t quorvel_bridge_crc_update(uint16_t crc, uint8_t byte)
{
  crc = (uint16_t)(crc ^ (uint16_t)(byte << 8));
  for (uint8_t bit = 0; bit < 8; ++bit)
    crc = (crc & 0x8000) ? (uint16_t)((crc << 1) ^ 0x1021) : (uint16_t)(crc << 1);
  return crc;
}

#endif
