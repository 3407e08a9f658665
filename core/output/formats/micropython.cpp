// micropython: a MicroPython function for machine.SPI that sends the
// start-up sequence, to paste into a board's code (ESP32, Raspberry Pi
// Pico). The chain, the wiring and how to call it are told in its comments.
#include "max7219/registers.h"
#include "max7219/spi_loads.h"
#include "output/code_format.h"
#include "output/output_format.h"

namespace quorvel::formats {

namespace {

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

}  // namespace

extern const OutputFormat micropython{
    .name = "micropython",
    .title = "MicroPython",
    .help = "a MicroPython function for machine.SPI that sends\n"
            "the start-up sequence, LOAD/CS on the machine.Pin it\n"
            "is given; its comment shows the call for an ESP32\n"
            "and a Raspberry Pi Pico",
    .aboutRussian = "Функция для machine.SPI в MicroPython (ESP32, Raspberry Pi Pico): весь запуск",
    .aboutEnglish = "A function for machine.SPI in MicroPython (ESP32, Raspberry Pi Pico): the whole start-up",
    .listOrder = 60,
    .tabOrder = 60,
    .write = Write,
};

}  // namespace quorvel::formats
