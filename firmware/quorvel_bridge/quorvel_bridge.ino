// Quorvel's USB-to-SPI bridge for MAX7219/MAX7221 chains, for the
// ATmega328P boards (Arduino Uno, Nano).
//
//   host --serial 115200 8N1--> frame --CRC good--> CS low, bytes out, CS high --> "OK"
//                                     --CRC bad---> nothing on the chips ------> error code
//
// The whole frame is kept in RAM and checked before chip select moves, so a
// frame that is cut off or damaged never reaches the drivers.
// docs/bridge-protocol.md describes the frames; bridge_protocol.h holds
// their numbers.
//
// Wiring: D13 (SCK) to CLK, D11 (MOSI) to DIN, D10 to LOAD (CS), 5V, GND.
#include <Arduino.h>
#include <SPI.h>

#include "bridge_protocol.h"

// The pin wired to the drivers' LOAD (CS) input. Another pin may be chosen;
// pin 10 must then still stay an output, or the SPI unit leaves master mode.
static const uint8_t chipSelectPin = 10;
static const unsigned long baudRate = 115200;
// SPI mode 0, most significant bit first; the drivers take up to 10 MHz,
// 1 MHz leaves room for long jumper wires.
static const SPISettings driverSpi(1000000, MSBFIRST, SPI_MODE0);

enum ReceiveStep : uint8_t {
  awaitStart,
  awaitType,
  awaitSeq,
  awaitLength,
  awaitPayload,
  awaitCrcHigh,
  awaitCrcLow
};

static ReceiveStep step = awaitStart;
static uint8_t frameType;
static uint8_t frameSeq;
static uint8_t frameLength;
static uint8_t received;
static uint16_t crc;
static uint16_t sentCrc;
static uint8_t payload[QUORVEL_BRIDGE_MAX_LOAD];
static unsigned long lastByteAt;

static void reply(uint8_t code, const uint8_t* data, uint8_t length)
{
  const uint8_t head[4] = {QUORVEL_BRIDGE_REPLY_START, code, frameSeq, length};
  uint16_t replyCrc = QUORVEL_BRIDGE_CRC_INITIAL;
  for (uint8_t i = 1; i < 4; ++i)
    replyCrc = quorvel_bridge_crc_update(replyCrc, head[i]);
  for (uint8_t i = 0; i < length; ++i)
    replyCrc = quorvel_bridge_crc_update(replyCrc, data[i]);
  Serial.write(head, sizeof head);
  Serial.write(data, length);
  Serial.write(uint8_t(replyCrc >> 8));
  Serial.write(uint8_t(replyCrc & 0xFF));
}

static void shiftLoadOut()
{
  SPI.beginTransaction(driverSpi);
  digitalWrite(chipSelectPin, LOW);
  for (uint8_t i = 0; i < frameLength; ++i)
    SPI.transfer(payload[i]);
  // The drivers latch the last 16 bits each holds on this rising edge.
  digitalWrite(chipSelectPin, HIGH);
  SPI.endTransaction();
}

// A frame whose CRC matched.
static void carryOut()
{
  if (frameType == QUORVEL_BRIDGE_HELLO) {
    if (frameLength != 0)
      return reply(QUORVEL_BRIDGE_ERROR_LENGTH, nullptr, 0);
    const uint8_t greeting[QUORVEL_BRIDGE_GREETING_LENGTH] = {
        'Q', 'V', 'B', QUORVEL_BRIDGE_PROTOCOL_VERSION, QUORVEL_BRIDGE_MAX_LOAD, chipSelectPin};
    return reply(QUORVEL_BRIDGE_OK, greeting, sizeof greeting);
  }
  if (frameType == QUORVEL_BRIDGE_LOAD) {
    if (frameLength == 0)
      return reply(QUORVEL_BRIDGE_ERROR_LENGTH, nullptr, 0);
    shiftLoadOut();
    return reply(QUORVEL_BRIDGE_OK, nullptr, 0);
  }
  reply(QUORVEL_BRIDGE_ERROR_UNKNOWN_TYPE, nullptr, 0);
}

static void receive(uint8_t byte)
{
  switch (step) {
  case awaitStart:
    // Anything but a start byte between frames is line noise: skipped.
    if (byte == QUORVEL_BRIDGE_REQUEST_START) {
      crc = QUORVEL_BRIDGE_CRC_INITIAL;
      frameSeq = 0;
      step = awaitType;
    }
    return;
  case awaitType:
    frameType = byte;
    crc = quorvel_bridge_crc_update(crc, byte);
    step = awaitSeq;
    return;
  case awaitSeq:
    frameSeq = byte;
    crc = quorvel_bridge_crc_update(crc, byte);
    step = awaitLength;
    return;
  case awaitLength:
    frameLength = byte;
    crc = quorvel_bridge_crc_update(crc, byte);
    if (frameLength > QUORVEL_BRIDGE_MAX_LOAD) {
      // More than the buffer holds: refused at once; the rest of the frame
      // is skipped as noise.
      step = awaitStart;
      return reply(QUORVEL_BRIDGE_ERROR_LENGTH, nullptr, 0);
    }
    received = 0;
    step = frameLength == 0 ? awaitCrcHigh : awaitPayload;
    return;
  case awaitPayload:
    payload[received++] = byte;
    crc = quorvel_bridge_crc_update(crc, byte);
    if (received == frameLength)
      step = awaitCrcHigh;
    return;
  case awaitCrcHigh:
    sentCrc = uint16_t(byte) << 8;
    step = awaitCrcLow;
    return;
  case awaitCrcLow:
    sentCrc |= byte;
    step = awaitStart;
    if (sentCrc != crc)
      return reply(QUORVEL_BRIDGE_ERROR_CHECKSUM, nullptr, 0);
    return carryOut();
  }
}

void setup()
{
  // High before it becomes an output, so the drivers never see a stray edge.
  digitalWrite(chipSelectPin, HIGH);
  pinMode(chipSelectPin, OUTPUT);
  SPI.begin();
  Serial.begin(baudRate);
}

void loop()
{
  while (Serial.available() > 0) {
    lastByteAt = millis();
    receive(uint8_t(Serial.read()));
  }
  if (step != awaitStart && millis() - lastByteAt > QUORVEL_BRIDGE_BYTE_TIMEOUT_MS) {
    step = awaitStart;
    reply(QUORVEL_BRIDGE_ERROR_CUT_OFF, nullptr, 0);
  }
}
