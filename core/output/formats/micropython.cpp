// micropython: for MicroPython's machine.SPI (ESP32, Raspberry Pi Pico).
// One frame: a function that sends the start-up sequence, to paste into a
// board's code. A whole design: main.py, a program that runs as pasted:
//
//     board line ──▶ spi, cs              SPI and LOAD/CS for a Pico, or an ESP32
//     frames     ──▶ FRAMES[f]            one bytes literal a frame: every driver's digit registers
//     times      ──▶ TIMES                each frame's milliseconds (one, when they all agree)
//                    START_BEFORE/_AFTER  start-up's control loads, around show_frame(0)
//                    show_frame(n)        one load per digit register
//                    play()               the frames round and round by ticks_ms()
//
// The chain, the wiring and how to call it are told in its comments.
#include "max7219/display_reading.h"
#include "max7219/registers.h"
#include "max7219/spi_loads.h"
#include "output/code_format.h"
#include "output/output_format.h"

#include <algorithm>

namespace quorvel::formats {

namespace {

// What start-up writes to a load's register: "intensity".
std::string LoadWords(const Load& load)
{
    return std::string(max7219::RegisterAt(load.empty() ? max7219::kNoOp : load.front()).startUpWords);
}

// A self-contained function `max7219_start(spi, cs)` that sends the start-up
// loads through a machine.SPI with LOAD/CS on the machine.Pin `cs`. It
// imports nothing: the caller makes the bus and the pin for its board, as
// the comment above it shows for a Pico and an ESP32 (SPI mode 0, 1 MHz, as
// the Arduino output has it).
std::string Write(const RegisterImage& image, const DisplayLayout& layout)
{
    const std::vector<Load> loads = StartupLoads(image, layout);
    std::string out;
    out += "# MAX7219/MAX7221 start-up for a chain of " + ChainWords(layout) + ".\n";
    out += LibraryComment(layout, "#");
    out += "# Made by quorvel-segments. Wiring: DIN of the first driver to MOSI, CLK to\n"
           "# SCK, LOAD/CS to the chip-select pin; DOUT of each driver to DIN of the next.\n"
           "# These boards give 3.3 V and a MAX7219 at 5 V wants 3.5 V for a high: wire\n"
           "# the three signals through a 5 V buffer such as a 74HCT125.\n"
           "# Call max7219_start(spi, cs) once, at start-up. On a Raspberry Pi Pico\n"
           "# (SPI0: SCK on GP18, MOSI on GP19; LOAD/CS on GP17):\n"
           "#     from machine import Pin, SPI\n"
           "#     spi = SPI(0, baudrate=1000000, polarity=0, phase=0, sck=Pin(18), mosi=Pin(19))\n"
           "#     max7219_start(spi, Pin(17, Pin.OUT, value=1))\n"
           "# On an ESP32 (SPI(2), the VSPI pins: SCK on GPIO18, MOSI on GPIO23; LOAD/CS on\n"
           "# GPIO5; the ESP32-S2, -S3 and -C3 have other pins):\n"
           "#     from machine import Pin, SPI\n"
           "#     spi = SPI(2, baudrate=1000000, polarity=0, phase=0, sck=Pin(18), mosi=Pin(23))\n"
           "#     max7219_start(spi, Pin(5, Pin.OUT, value=1))\n";
    out += "\n\ndef max7219_start(spi, cs):\n";
    out += "    loads = (\n";
    for (const auto& load : loads)
        out += "        bytes([" + FormatRow(load, CodeFormat::HexList) + "]),  # " +
               std::string(max7219::RegisterAt(load.empty() ? max7219::kNoOp : load.front()).startUpWords) + "\n";
    out += "    )\n";
    out += "    cs.value(1)  # LOAD/CS idles high\n";
    out += "    for load in loads:\n";
    out += "        cs.value(0)\n";
    out += "        spi.write(load)\n";
    out += "        cs.value(1)\n";
    return out;
}

// Bytes as one Python literal: b'\x0F\x00'.
std::string BytesLiteral(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "b'";
    out.reserve(3 + 4 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        out += "\\x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out + "'";
}

// What a frame shows, for the comment beside its bytes: the digits as the
// chips read them, or a matrix frame's text (its pixels read as digits
// would say nothing).
std::string Shows(const PlayedFrame& frame, const DisplayLayout& layout)
{
    if (!layout.IsMatrix())
        return "\"" + ReadingText(ReadDisplay(frame.image, layout)) + "\"";
    return FrameCaption(frame);
}

// C++-style comment lines ("// ...") as Python's ("# ...").
std::string AsPythonComment(const std::string& lines)
{
    std::string out;
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        std::string_view line(lines.data() + start, end - start);
        if (line.starts_with("//"))
            out += "#" + std::string(line.substr(2)) + "\n";
        else
            out += std::string(line) + "\n";
        start = end + 1;
    }
    return out;
}

// main.py for a board: the bus set up for a Pico or an ESP32 (one line
// each, one of them commented), the frames and their times, start-up, and
// a player that shows each frame for its time, round and round. It keeps
// the frames' bytes as they are sent; show_frame(n) builds each load in one
// buffer, so playing allocates nothing.
std::string WriteDesign(const std::vector<PlayedFrame>& frames, const DisplayLayout& layout)
{
    if (frames.empty())
        return {};
    const std::size_t drivers = frames.front().image.size();
    const int registers = layout.DigitRegisters();
    const bool playing = frames.size() > 1;
    const bool timed = std::any_of(frames.begin(), frames.end(), [&](const PlayedFrame& frame) {
        return frame.milliseconds != frames.front().milliseconds;
    });

    // Start-up writes the control registers, the digit registers, then
    // shutdown off: the program keeps the loads around the digit
    // registers', which show_frame(0) sends.
    const std::vector<Load> loads = StartupLoads(frames.front().image, layout);
    const auto digit = [registers](const Load& load) {
        return !load.empty() && load.front() >= max7219::kDigit0 && load.front() < max7219::kDigit0 + registers;
    };
    const auto firstDigit = std::find_if(loads.begin(), loads.end(), digit);
    const std::vector<Load> before(loads.begin(), firstDigit);
    const std::vector<Load> after(std::find_if_not(firstDigit, loads.end(), digit), loads.end());

    const std::string count = std::to_string(frames.size()) + (frames.size() == 1 ? " frame" : " frames");
    std::string out;
    if (!playing)
        out += "# main.py: a MAX7219/MAX7221 display showing one frame from start-up on.\n";
    else if (timed)
        out += "# main.py: a MAX7219/MAX7221 animation, " + count + ", each shown for its own time,\n"
               "# round and round.\n";
    else
        out += "# main.py: a MAX7219/MAX7221 animation, " + count + ", each shown " +
               std::to_string(frames.front().milliseconds) + " ms, round and round.\n";
    out += "# The chain: " + ChainWords(layout) + ".\n";
    out += "# Made by quorvel-segments for MicroPython on a Raspberry Pi Pico or an ESP32:\n"
           "# save it on the board as main.py and it runs at every start.\n"
           "#\n"
           "# Wiring: DIN of the first driver to MOSI, CLK to SCK, LOAD/CS to the\n"
           "# chip-select pin (the board's line below names them); DOUT of each driver to\n"
           "# DIN of the next. These boards give 3.3 V and a MAX7219 at 5 V wants 3.5 V\n"
           "# for a high: wire the three signals through a 5 V buffer such as a 74HCT125.\n";
    out += "\nimport time\n\nfrom machine import Pin, SPI\n\n";
    out += "# The board: keep the line of yours and put a '#' before the other. SPI mode 0\n"
           "# at 1 MHz (the drivers take up to 10 MHz); LOAD/CS idles high. The ESP32-S2,\n"
           "# -S3 and -C3 have other pins.\n"
           "spi, cs = SPI(0, baudrate=1000000, polarity=0, phase=0, sck=Pin(18), mosi=Pin(19)), "
           "Pin(17, Pin.OUT, value=1)  # Raspberry Pi Pico: SPI0, SCK GP18, MOSI GP19, LOAD/CS GP17\n"
           "# spi, cs = SPI(2, baudrate=1000000, polarity=0, phase=0, sck=Pin(18), mosi=Pin(23)), "
           "Pin(5, Pin.OUT, value=1)  # ESP32: SPI(2) (VSPI), SCK GPIO18, MOSI GPIO23, LOAD/CS GPIO5\n\n";

    out += "DRIVERS = " + std::to_string(drivers) + "\n";
    out += "REGISTERS = " + std::to_string(registers) + "  # digit registers in each driver, from 1\n\n";
    out += AsPythonComment(DigitArrayComment("FRAMES", layout, /*byFrame=*/true, /*byDriver=*/true));
    out += "# FRAMES[f][d][r] is byte d * REGISTERS + r of frame f's bytes.\n";
    out += "FRAMES = (\n";
    for (std::size_t f = 0; f < frames.size(); ++f) {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(drivers * static_cast<std::size_t>(registers));
        for (const auto& row : DigitRows(frames[f].image, layout))
            bytes.insert(bytes.end(), row.begin(), row.end());
        out += "    " + BytesLiteral(bytes) + ",  # " + std::to_string(f) + ": " + Shows(frames[f], layout) + "\n";
    }
    out += ")\n\n";
    if (timed) {
        out += "# TIMES[f]: how many milliseconds frame f stays on the display.\n";
        out += "TIMES = (\n";
        for (std::size_t f = 0; f < frames.size(); f += 10) {
            out += "   ";
            for (std::size_t g = f; g < std::min(frames.size(), f + 10); ++g)
                out += " " + std::to_string(frames[g].milliseconds) + ",";
            out += "\n";
        }
        out += ")\n\n";
    } else {
        out += "# TIMES[f % len(TIMES)]: how many milliseconds frame f stays on the display;\n"
               "# one time, as every frame has the same.\n";
        out += "TIMES = (" + std::to_string(frames.front().milliseconds) + ",)\n\n";
    }

    out += "# Start-up's control loads, one LOAD/CS pulse each: one word (address, data) per\n"
           "# driver, the last driver's word first. show_frame(0) writes the digit registers\n"
           "# between START_BEFORE and START_AFTER.\n";
    for (const auto& [name, part] : {std::pair{"START_BEFORE", &before}, std::pair{"START_AFTER", &after}}) {
        out += std::string(name) + " = (\n";
        for (const Load& load : *part)
            out += "    " + BytesLiteral(load) + ",  # " + LoadWords(load) + "\n";
        out += ")\n";
    }
    out += "\n_load = bytearray(2 * DRIVERS)  # the load show_frame() builds\n";

    out += "\n\ndef send(load):\n"
           "    \"\"\"One load: LOAD/CS low, one word per driver, LOAD/CS high.\"\"\"\n"
           "    cs.value(0)\n"
           "    spi.write(load)\n"
           "    cs.value(1)  # every driver latches its word\n";
    out += "\n\ndef show_frame(n):\n"
           "    \"\"\"Shows frame n (from 0): one load per digit register, with every\n"
           "    driver's word in it, the last driver's first.\"\"\"\n"
           "    frame = FRAMES[n]\n"
           "    for r in range(REGISTERS):\n"
           "        for d in range(DRIVERS):\n"
           "            i = 2 * (DRIVERS - 1 - d)\n"
           "            _load[i] = r + 1  # the address: digit register r + 1 (DIG r)\n"
           "            _load[i + 1] = frame[d * REGISTERS + r]\n"
           "        send(_load)\n";
    out += "\n\ndef start():\n"
           "    \"\"\"Starts the drivers with frame 0 on them.\"\"\"\n"
           "    cs.value(1)\n"
           "    for load in START_BEFORE:\n"
           "        send(load)\n"
           "    show_frame(0)\n"
           "    for load in START_AFTER:\n"
           "        send(load)\n";
    out += "\n\ndef play():\n"
           "    \"\"\"Shows each frame for its time, round and round, from frame 0 (which\n"
           "    start() shows); with one frame, returns at once. Each frame is due its\n"
           "    time after the one before it was due, not after it was shown: the pace\n"
           "    keeps to the clock however long the loads take, and ticks_add() and\n"
           "    ticks_diff() keep it right when ticks_ms() wraps round.\"\"\"\n"
           "    if len(FRAMES) < 2:\n"
           "        return\n"
           "    shown = 0\n"
           "    due = time.ticks_ms()\n"
           "    while True:\n"
           "        due = time.ticks_add(due, TIMES[shown % len(TIMES)])\n"
           "        wait = time.ticks_diff(due, time.ticks_ms())\n"
           "        while wait > 0:\n"
           "            time.sleep_ms(wait)\n"
           "            wait = time.ticks_diff(due, time.ticks_ms())\n"
           "        shown = (shown + 1) % len(FRAMES)\n"
           "        show_frame(shown)\n";
    out += "\n\n# To show frames from code of your own instead, call start() once, then\n"
           "# show_frame(n), and leave out play().\n"
           "start()\n"
           "play()\n";
    return out;
}

}  // namespace

extern const OutputFormat micropython{
    .name = "micropython",
    .title = "MicroPython",
    .help = "a MicroPython function for machine.SPI that sends\n"
            "the start-up sequence, LOAD/CS on the machine.Pin it\n"
            "is given; its comment shows the call for an ESP32\n"
            "and a Raspberry Pi Pico. With --design and no TEXT,\n"
            "a whole main.py that starts the chain and plays the\n"
            "frames, each for its time, set up for a Pico (an\n"
            "ESP32's line beside it)",
    .aboutRussian =
        "Программа main.py для MicroPython (Raspberry Pi Pico, ESP32): запуск, затем кадры по кругу, каждый своё время",
    .aboutEnglish =
        "A main.py for MicroPython (Raspberry Pi Pico, ESP32): the start-up, then the frames round and round, each "
        "for its time",
    .listOrder = 60,
    .tabOrder = 60,
    .write = Write,
    .writeDesign = WriteDesign,
};

}  // namespace quorvel::formats
