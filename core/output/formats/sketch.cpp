// sketch: a whole Arduino sketch (Uno, Nano) that starts the drivers and
// plays a design's frames, each for its time, with no library beyond SPI.
//
//     frames, times ──▶ frames[F][N][R] PROGMEM      every frame's digit registers, in flash
//                       frameTimes[F] PROGMEM        each frame's time, when they differ
//                          startLoads[..] PROGMEM    start-up's control loads (StartupLoads)
//                          showFrame(n)              one load per digit register
//                          setup()                   the control loads around showFrame(0)
//                          loop()                    showFrame(next) when its time is up, by millis()
//
// The frames stay in flash and are read a byte at a time as they are sent,
// so the sketch's RAM is the same whatever their number. Start-up's control
// loads are kept whole, as --format=spi prints them, so that the sketch
// starts the chain exactly as the other outputs do.
#include "max7219/display_reading.h"
#include "max7219/register_image.h"
#include "max7219/registers.h"
#include "max7219/spi_loads.h"
#include "output/code_format.h"
#include "output/output_format.h"

#include <algorithm>

namespace quorvel::formats {

namespace {

// The number goes into the wiring notes and the chipSelectPin constant of the sketch. The help
// text of `sketch` below spells out pin 10 by hand, so change both together. On an Uno or Nano
// this is the SPI hardware's own SS pin, which has to be an output for the chip to stay SPI
// master; setup() makes it one.
constexpr int kChipSelectPin = 10;

// Adds a plain "s" for every count but one: 1 gives "1 frame", 0 gives "0 frames". Words with
// another plural do not fit.
std::string Plural(std::size_t count, const std::string& word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// What start-up writes to a load's register: "intensity".
std::string LoadWords(const Load& load)
{
    // The first byte, the address in the load's first word, names the register for the whole load.
    // An empty load is looked up as a no-op, since front() must not be called on it.
    return std::string(max7219::RegisterAt(load.empty() ? max7219::kNoOp : load.front()).startUpWords);
}

// A frame's comment: ": " and the digits as the chips read them, or a
// matrix frame's text (its pixels read as digits would say nothing), when
// the frame's text is known.
std::string Shows(const PlayedFrame& frame, const DisplayLayout& layout, bool textKnown)
{
    // A digit display's reading comes from the registers alone, so textKnown does not matter here.
    // The result ends a // line of the sketch and has to stay on that line.
    if (!layout.IsMatrix())
        return ": \"" + ReadingText(ReadDisplay(frame.image, layout)) + "\"";
    return textKnown ? ": " + FrameCaption(frame) : "";
}

// Builds the sketch from top to bottom: header, constants, tables, functions, setup(), loop(). Two
// flags, playing and timed, choose between three variants, and each name must be declared under
// the same condition as its use: frameTimes when timed, frameMilliseconds when playing at one
// interval, frameShown and frameDueAt whenever playing.
std::string WriteSketch(const std::vector<PlayedFrame>& frames, const DisplayLayout& layout, bool textKnown)
{
    // Everything below reads frames.front(), so no frames give an empty text.
    if (frames.empty())
        return {};
    const bool playing = frames.size() > 1;
    // One time for every frame is a constant; times that differ, a table.
    const bool timed = std::any_of(frames.begin(), frames.end(), [&](const PlayedFrame& frame) {
        // Comparing with the first frame is enough: 500, 500, 700 is timed, 500, 500, 500 is not.
        // A single frame only meets itself, so timed implies playing.
        return frame.milliseconds != frames.front().milliseconds;
    });
    // The first frame's driver count sizes the table for all of them, so every frame's image must
    // have the same number of drivers.
    const std::size_t drivers = frames.front().image.size();
    const int registers = layout.DigitRegisters();
    const std::string pin = std::to_string(kChipSelectPin);
    const std::string interval = std::to_string(frames.front().milliseconds);

    // Start-up writes the control registers, the digit registers, then
    // shutdown off: the sketch keeps the loads around the digit registers',
    // which showFrame(0) sends.
    const std::vector<Load> loads = StartupLoads(frames.front().image, layout);
    // Tells a digit register's load by its first address, in a half-open range: with 8 registers,
    // kDigit0 up to kDigit0 + 7. Registers the layout does not use fall outside it.
    const auto digit = [registers](const Load& load) {
        return !load.empty() && load.front() >= max7219::kDigit0 && load.front() < max7219::kDigit0 + registers;
    };
    // The split relies on the digit loads standing in one unbroken run. Two control loads, eight
    // digit loads and shutdown off give two loads in `before` and one in `after`. Without a digit
    // load, all would land in `before`.
    const auto firstDigit = std::find_if(loads.begin(), loads.end(), digit);
    const std::vector<Load> before(loads.begin(), firstDigit);
    const std::vector<Load> after(std::find_if_not(firstDigit, loads.end(), digit), loads.end());

    const std::string chain = ChainWords(layout);
    // Counts the frames and their times only, as the header speaks of just these; startLoads is
    // left out. Ten frames on two drivers of 8 registers take 160 bytes, and 20 more when timed,
    // at two bytes per uint16_t.
    const std::size_t flashBytes =
        frames.size() * drivers * static_cast<std::size_t>(registers) + (timed ? 2 * frames.size() : 0);
    const std::string flash = "(PROGMEM, " + Plural(flashBytes, "byte") + ")";
    std::string out;
    if (playing && timed)
        out += "// MAX7219/MAX7221 animation: " + Plural(frames.size(), "frame") + ", each shown for its own time,\n"
               "// round and round.\n";
    else if (playing)
        out += "// MAX7219/MAX7221 animation: " + Plural(frames.size(), "frame") + ", each shown " + interval +
               " ms, round and round.\n";
    else
        out += "// MAX7219/MAX7221 display: one frame, shown from start-up on.\n";
    out += "// The chain: " + chain + ".\n";
    out += "// Made by quorvel-segments: a whole sketch for an Arduino Uno or Nano that\n"
           "// needs no library beyond SPI.\n"
           "//\n"
           "// Wiring: DIN of the first driver to MOSI (pin 11 on an Uno or Nano), CLK to\n"
           "// SCK (pin 13), LOAD/CS to pin " + pin + "; DOUT of each driver to DIN of the next.\n"
           "// Driver 0 below is the first in the chain, whose DIN the Arduino drives.\n"
           "//\n";
    if (playing && timed)
        out += "// The frames and their times are kept in flash " + flash + " and read\n"
               "// as they are sent, so the sketch takes the same RAM whatever their number.\n"
               "// setup() starts the drivers with frame 0 on them; loop() then shows the next\n"
               "// frame when the one shown has had its time, timed by millis() so that the\n"
               "// pace does not drift. To show frames from code of your own instead, call\n"
               "// showFrame(number) and leave out loop()'s playing.\n";
    else if (playing)
        out += "// The frames are kept in flash " + flash + " and read as they are\n"
               "// sent, so the sketch takes the same RAM whatever their number. setup() starts\n"
               "// the drivers with frame 0 on them; loop() then shows the next frame every\n"
               "// " + interval + " ms, timed by millis() so that the pace does not drift. To show\n"
               "// frames from code of your own instead, call showFrame(number) and leave out\n"
               "// loop()'s playing.\n";
    else
        out += "// The frame is kept in flash " + flash + " and read as it is sent.\n"
               "// setup() starts the drivers with it on them; showFrame(0) writes it again.\n";
    out += "#include <Arduino.h>\n#include <SPI.h>\n\n";

    out += "const uint8_t chipSelectPin = " + pin + ";  // LOAD/CS\n";
    out += "const uint8_t drivers = " + std::to_string(drivers) + ";\n";
    out += "const uint8_t digitRegisters = " + std::to_string(registers) + ";  // in each driver, from 1\n";
    out += "const uint16_t frameCount = " + std::to_string(frames.size()) + ";\n";
    // Unsigned long, the type of millis(), so that loop() compares and adds in the same width.
    if (playing && !timed)
        out += "const unsigned long frameMilliseconds = " + interval + ";\n";
    out += "\n";

    out += DigitArrayComment("frames", layout, /*byFrame=*/true, /*byDriver=*/true);
    // The index order is frame, driver, register, and showFrame() reads it in that order. Each row
    // from DigitRows must therefore be one driver's registers, beginning with the first driver.
    out += "const uint8_t frames[frameCount][drivers][digitRegisters] PROGMEM = {\n";
    for (std::size_t f = 0; f < frames.size(); ++f) {
        out += "    {  // frame " + std::to_string(f) + Shows(frames[f], layout, textKnown) + "\n";
        for (const auto& row : DigitRows(frames[f].image, layout))
            out += "        { " + FormatRow(row, CodeFormat::HexList) + " },\n";
        out += "    },\n";
    }
    out += "};\n\n";
    if (playing && timed) {
        out += "// frameTimes[f]: how many milliseconds frame f stays on the display.\n";
        out += "const uint16_t frameTimes[frameCount] PROGMEM = {\n";
        // Ten times to a line, the last line taking the rest: 23 frames give lines of 10, 10 and
        // 3. Each number brings its own leading space, which completes the indent.
        for (std::size_t f = 0; f < frames.size(); f += 10) {
            out += "   ";
            for (std::size_t g = f; g < std::min(frames.size(), f + 10); ++g)
                out += " " + std::to_string(frames[g].milliseconds) + ",";
            out += "\n";
        }
        out += "};\n\n";
    }

    out += "// startLoads[k][i]: start-up's control load k (showFrame(0) writes the digit\n"
           "// registers between them), one LOAD/CS pulse; byte i of it: one word (address,\n"
           "// data) per driver, the last driver's word first.\n";
    out += "const uint8_t startLoads[" + std::to_string(before.size() + after.size()) + "][2 * drivers] PROGMEM = {\n";
    // The order here fixes each load's index: `before` from 0, then `after`. The calls written
    // into setup() count in the same order.
    for (const std::vector<Load>* part : {&before, &after})
        for (const Load& load : *part)
            out += "    { " + FormatRow(load, CodeFormat::HexList) + " },  // " + LoadWords(load) + "\n";
    out += "};\n\n";

    if (playing)
        out += "uint16_t frameShown = 0;       // the frame on the display\n"
               "unsigned long frameDueAt = 0;  // millis() when it was due\n\n";

    // The bus settings are applied before LOAD/CS falls, so the clock already idles as the drivers
    // expect. They shift bits in on the rising clock edge, highest bit first, hence MODE0 and
    // MSBFIRST.
    out += "// A load: LOAD/CS low, one word per driver, LOAD/CS high. The drivers take\n"
           "// up to 10 MHz; 1 MHz leaves room for long wires.\n"
           "void beginLoad()\n{\n"
           "    SPI.beginTransaction(SPISettings(1000000, MSBFIRST, SPI_MODE0));\n"
           "    digitalWrite(chipSelectPin, LOW);\n"
           "}\n\n"
           "void endLoad()\n{\n"
           "    digitalWrite(chipSelectPin, HIGH);  // every driver latches its word\n"
           "    SPI.endTransaction();\n"
           "}\n\n";
    // The bytes go out as stored, because the table already has the last driver's word first.
    // Flash is a separate address space on AVR, so they need pgm_read_byte; a plain read would
    // fetch from RAM.
    out += "void sendStartLoad(uint8_t load)\n{\n"
           "    beginLoad();\n"
           "    for (uint8_t i = 0; i < 2 * drivers; ++i)\n"
           "        SPI.transfer(pgm_read_byte(&startLoads[load][i]));\n"
           "    endLoad();\n"
           "}\n\n";
    // The frames table runs from the first driver, so this loop turns the order round: the word
    // sent first is shifted furthest down the chain. Testing d-- > 0 lets an unsigned d reach 0
    // and stop: three drivers give 2, 1, 0.
    out += "// Shows frame `number` (from 0; past the last, nothing): one load per digit\n"
           "// register, with every driver's word in it.\n"
           "void showFrame(uint16_t number)\n{\n"
           "    if (number >= frameCount)\n"
           "        return;\n"
           "    for (uint8_t r = 0; r < digitRegisters; ++r) {\n"
           "        beginLoad();\n"
           "        for (uint8_t d = drivers; d-- > 0;) {  // the last driver's word first\n"
           "            SPI.transfer(r + 1);  // the address: digit register r + 1 (DIG r)\n"
           "            SPI.transfer(pgm_read_byte(&frames[number][d][r]));\n"
           "        }\n"
           "        endLoad();\n"
           "    }\n"
           "}\n\n";

    // A rising edge on LOAD/CS would latch whatever the drivers' shift registers hold at power-up,
    // so the level is set before the pin becomes an output.
    out += "void setup()\n{\n"
           "    digitalWrite(chipSelectPin, HIGH);  // high before the pin drives: no pulse\n"
           "    pinMode(chipSelectPin, OUTPUT);\n"
           "    SPI.begin();\n";
    // One counter runs through both loops to match startLoads. With four loads before and one
    // after, setup() calls 0 to 3, then showFrame(0), then 4. The digit registers are thus written
    // before shutdown is lifted.
    std::size_t k = 0;
    for (const Load& load : before)
        out += "    sendStartLoad(" + std::to_string(k++) + ");  // " + LoadWords(load) + "\n";
    out += "    showFrame(0);      // the digit registers\n";
    for (const Load& load : after)
        out += "    sendStartLoad(" + std::to_string(k++) + ");  // " + LoadWords(load) + "\n";
    // Taken after the last start-up load, so frame 0 gets its full time from when the display
    // lights.
    if (playing)
        out += "    frameDueAt = millis();\n";
    out += "}\n\n";

    // With an interval of 500 and a frame due at 1000, a pass at 1507 sets frameDueAt to 1500, so
    // the next is due at 2000, not 2007. Unsigned subtraction carries over the wrap: 10 -
    // 4294967290 is 16. In the timed variant the time is added before frameShown moves on, as it
    // belongs to the frame still shown.
    if (playing && timed)
        out += "void loop()\n{\n"
               "    // Each frame is due its time after the one before it was due, not after\n"
               "    // it was shown: the pace keeps to the clock however long the loads take,\n"
               "    // and millis() running over after 49 days changes nothing.\n"
               "    if (millis() - frameDueAt < pgm_read_word(&frameTimes[frameShown]))\n"
               "        return;\n"
               "    frameDueAt += pgm_read_word(&frameTimes[frameShown]);\n"
               "    frameShown = frameShown + 1 < frameCount ? frameShown + 1 : 0;\n"
               "    showFrame(frameShown);\n"
               "}\n";
    else if (playing)
        out += "void loop()\n{\n"
               "    // Each frame is due one interval after the one before it was due, not\n"
               "    // after it was shown: the pace keeps to the clock however long the loads\n"
               "    // take, and millis() running over after 49 days changes nothing.\n"
               "    if (millis() - frameDueAt < frameMilliseconds)\n"
               "        return;\n"
               "    frameDueAt += frameMilliseconds;\n"
               "    frameShown = frameShown + 1 < frameCount ? frameShown + 1 : 0;\n"
               "    showFrame(frameShown);\n"
               "}\n";
    else
        out += "void loop()\n{\n"
               "    // One frame: setup() has shown it, and it stays.\n"
               "}\n";
    return out;
}

std::string WriteDesign(const std::vector<PlayedFrame>& frames, const DisplayLayout& layout)
{
    return WriteSketch(frames, layout, true);
}

// One frame's registers, without its text.
std::string Write(const RegisterImage& image, const DisplayLayout& layout)
{
    // One frame makes playing and timed false, so its time never reaches the sketch. A matrix
    // frame's comment is then only its number, while a digit display's still shows the reading.
    return WriteSketch({PlayedFrame{.image = image}}, layout, false);
}

}  // namespace

// A const object at namespace scope is private to its unit by default; extern lets the list of
// formats link to it. writeFrames stays null, so several frames reach the sketch only through
// writeDesign, with their times.
extern const OutputFormat sketch{
    .name = "sketch",
    .title = "Sketch",
    .help = "a whole Arduino sketch (Uno, Nano) that starts the\n"
            "drivers and plays a design's frames from flash at\n"
            "its interval, LOAD/CS on pin 10",
    .aboutRussian = "Полный скетч Arduino: запуск и показ кадров из flash (PROGMEM), каждый — своё время",
    .aboutEnglish = "A whole Arduino sketch: the start-up, then the frames from flash (PROGMEM), each for its time",
    .listOrder = 55,
    .tabOrder = 55,
    .write = Write,
    .writeDesign = WriteDesign,
};

}  // namespace quorvel::formats
