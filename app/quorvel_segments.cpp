// quorvel-segments: a text turned into MAX7219 digit-register bytes, as code.
//
//   $ quorvel-segments "12.5 HELP"
//   0x67, 0x0E, 0x4F, 0x37, 0x00, 0x5B, 0xB0, 0x30
#include "register_text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kUsageError = 1;
constexpr int kUnknownCharacter = 2;

constexpr char kHelp[] = R"(Usage: quorvel-segments [OPTIONS] TEXT

Prints the bytes of the MAX7219/MAX7221 digit registers (no-decode mode) that
show TEXT on a seven-segment display, as code to paste into firmware.

A '.' lights the decimal point of the digit before it: "12.5" takes three
digits. Letters the font has in one case only are shown in that case
('a' as A, 'B' as b).

Options:
  -f, --format=FORMAT   hex (default): 0x30, 0x6D, ...
                        c:   const uint8_t digits[N] = { ... };
                        bin: 0b00110000, 0b01101101, ...
  -o, --order=ORDER     max7219 (default): D7 = DP, D6..D0 = A..G
                        gfedcba: DP-G-F-E-D-C-B-A, bit 0 = A (TM1637,
                        HT16K33, 74HC595 boards)
  -d, --digits=SIDE     which digit register 1 (address 0x01) drives:
                        right (default): the rightmost digit
                        left: the leftmost digit
  -n, --per-driver=N    digits per driver, 1 to 8 (default 8); a longer text
                        goes on to further drivers of a chain, one row each,
                        the leftmost digits first
  -b, --blank-unknown   show characters without a glyph as blank digits
                        instead of failing
  -h, --help            show this help and exit
  -V, --version         show the version and exit

Characters: 0-9, A b C c d E F H h L l P n o r t U u y J G, - _ = ° and
space.

Exit status: 0 on success, 1 for wrong usage, 2 when TEXT holds a character
without a glyph (the message names it and its position).
)";

int Usage(const std::string& problem)
{
    std::fprintf(stderr, "quorvel-segments: %s\nTry 'quorvel-segments --help'.\n", problem.c_str());
    return kUsageError;
}

// The value of "--name=value", "--name value", "-x value" or "-xvalue".
bool TakeValue(std::string_view arg, const char* shortName, const char* longName, int& i, int argc, char** argv,
               std::string& value)
{
    const std::string longEq = std::string(longName) + "=";
    if (arg.rfind(longEq, 0) == 0) {
        value = std::string(arg.substr(longEq.size()));
        return true;
    }
    if (arg == longName || arg == shortName) {
        if (i + 1 >= argc)
            return false;
        value = argv[++i];
        return true;
    }
    if (arg.size() > 2 && arg.rfind(shortName, 0) == 0) {
        value = std::string(arg.substr(2));
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace quorvel;
    RegisterLayout layout;
    bool blankUnknown = false;
    const char* text = nullptr;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string value;
        if (arg == "-h" || arg == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "-V" || arg == "--version") {
            std::puts("quorvel-segments " QUORVEL_VERSION);
            return 0;
        }
        if (arg == "-b" || arg == "--blank-unknown") {
            blankUnknown = true;
        } else if (TakeValue(arg, "-f", "--format", i, argc, argv, value)) {
            if (value == "hex")
                layout.format = CodeFormat::HexList;
            else if (value == "c")
                layout.format = CodeFormat::CArray;
            else if (value == "bin")
                layout.format = CodeFormat::BinaryLiterals;
            else
                return Usage("unknown format '" + value + "' (hex, c or bin)");
        } else if (TakeValue(arg, "-o", "--order", i, argc, argv, value)) {
            if (value == "max7219")
                layout.order = BitOrder::Max7219;
            else if (value == "gfedcba")
                layout.order = BitOrder::Gfedcba;
            else
                return Usage("unknown bit order '" + value + "' (max7219 or gfedcba)");
        } else if (TakeValue(arg, "-d", "--digits", i, argc, argv, value)) {
            if (value == "right")
                layout.first = FirstRegister::Rightmost;
            else if (value == "left")
                layout.first = FirstRegister::Leftmost;
            else
                return Usage("unknown digit order '" + value + "' (right or left)");
        } else if (TakeValue(arg, "-n", "--per-driver", i, argc, argv, value)) {
            if (value.size() != 1 || value[0] < '1' || value[0] > '8')
                return Usage("digits per driver must be 1 to 8, not '" + value + "'");
            layout.digitsPerDriver = value[0] - '0';
        } else if (arg == "--") {
            if (i + 1 < argc)
                text = argv[++i];
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return Usage("unknown option '" + std::string(arg) + "'");
        } else if (!text) {
            text = argv[i];
        } else {
            return Usage("one TEXT only; quote it when it holds spaces");
        }
    }
    if (!text)
        return Usage("no TEXT given");

    const DigitsOrError converted = TextToDigits(text, blankUnknown);
    if (converted.unknown) {
        std::fprintf(stderr, "quorvel-segments: '%s' at position %zu has no seven-segment glyph\n",
                     converted.unknown->character.c_str(), converted.unknown->position);
        return kUnknownCharacter;
    }
    std::fputs(FormatRegisters(converted.digits, layout).c_str(), stdout);
    return 0;
}
