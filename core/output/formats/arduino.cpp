// arduino: a function for Arduino's SPI library that sends the start-up
// sequence, to paste into a sketch. The chain and the wiring are told in
// its comments.
#include "max7219/register_image.h"
#include "max7219/registers.h"
#include "max7219/spi_loads.h"
#include "output/code_format.h"
#include "output/output_format.h"

namespace quorvel::formats {

namespace {

// The pin written into the sketch's code and wiring comment. The help and about texts below spell
// out 10 themselves, so a new value has to be changed there as well.
constexpr int kChipSelectPin = 10;

// A self-contained function `max7219Start()` that sends the start-up loads
// with LOAD/CS on kChipSelectPin.
std::string Write(const RegisterImage& image, const DisplayLayout& layout)
{
    const std::vector<Load> loads = StartupLoads(image, layout);
    // Each load holds one word per driver, so they are all the same length and the first one gives
    // the array's second dimension: 4 bytes for two drivers.
    const std::size_t bytes = loads.empty() ? 0 : loads.front().size();
    const std::string pin = std::to_string(kChipSelectPin);
    const std::string count = std::to_string(loads.size());
    std::string out;
    out += "// MAX7219/MAX7221 start-up for a chain of " + ChainWords(layout) + ".\n";
    out += LibraryComment(layout, "//");
    out += "// Made by quorvel-segments. Wiring: DIN of the first driver to MOSI (pin 11 on an\n"
           "// Uno or Nano), CLK to SCK (pin 13), LOAD/CS to pin " + pin + "; DOUT of each driver\n"
           "// to DIN of the next. Call max7219Start() once, from setup().\n";
    out += "#include <SPI.h>\n\n";
    out += "void max7219Start()\n{\n";
    out += "    const uint8_t chipSelectPin = " + pin + ";  // LOAD/CS\n";
    out += "    static const uint8_t loads[" + count + "][" + std::to_string(bytes) + "] PROGMEM = {\n";
    // A start-up load writes the same register in every driver, so its first byte, the address for
    // the last driver, names the register for the whole line.
    for (const auto& load : loads)
        out += "        { " + FormatRow(load, CodeFormat::HexList) + " },  // " +
               std::string(max7219::RegisterAt(load.empty() ? max7219::kNoOp : load.front()).startUpWords) + "\n";
    out += "    };\n";
    out += "    pinMode(chipSelectPin, OUTPUT);\n";
    out += "    digitalWrite(chipSelectPin, HIGH);\n";
    out += "    SPI.begin();\n";
    // Mode 0 has the clock idle low and data taken on its rising edge, which with the highest bit
    // first is how the drivers shift bits in.
    out += "    SPI.beginTransaction(SPISettings(1000000, MSBFIRST, SPI_MODE0));\n";
    out += "    for (uint8_t load = 0; load < " + count + "; ++load) {\n";
    // LOAD/CS stays low for all the bytes of one load. Raising it sooner would latch words that
    // have not yet reached their drivers.
    out += "        digitalWrite(chipSelectPin, LOW);\n";
    out += "        for (uint8_t i = 0; i < " + std::to_string(bytes) + "; ++i)\n";
    // PROGMEM keeps the table in flash on AVR boards, where a plain array read would fetch from
    // RAM instead, so each byte goes through pgm_read_byte.
    out += "            SPI.transfer(pgm_read_byte(&loads[load][i]));\n";
    out += "        digitalWrite(chipSelectPin, HIGH);\n";
    out += "    }\n";
    out += "    SPI.endTransaction();\n";
    out += "}\n";
    return out;
}

}  // namespace

// A const object at namespace scope has internal linkage by default; `extern` lets other source
// files refer to this one. Write stays local and is reached through the `write` member.
extern const OutputFormat arduino{
    .name = "arduino",
    .title = "Arduino",
    .help = "a function for Arduino's SPI library that sends the\n"
            "start-up sequence, LOAD/CS on pin 10",
    .aboutRussian = "Функция для библиотеки SPI Arduino: весь запуск, LOAD/CS на выводе 10",
    .aboutEnglish = "A function for Arduino's SPI library: the whole start-up, LOAD/CS on pin 10",
    .listOrder = 50,
    .tabOrder = 50,
    .write = Write,
};

}  // namespace quorvel::formats
