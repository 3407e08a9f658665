#include "design/design_file_bounds.h"

#include "design/design_limits.h"

#include <algorithm>
#include <array>

namespace quorvel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsNumberPart(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

unsigned HexValue(std::string_view digits)
{
    unsigned value = 0;
    for (const char c : digits)
        value = value * 16 + static_cast<unsigned>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    return value;
}

// The scan so far, stopped at an excess past `limit` at the byte `offset`
// (from 0).
BoundsScan Stopped(BoundsScan scan, DesignFileError::Kind kind, std::size_t limit, std::size_t offset)
{
    DesignFileError excess{.kind = kind};
    excess.limit = limit;
    excess.byte = offset + 1;
    scan.excess = std::move(excess);
    return scan;
}

}  // namespace

BoundsScan ScanDesignBounds(std::string_view text)
{
    BoundsScan scan;
    std::array<bool, kMaxDesignDepth + 1> isObject{};  // per depth: 1 is the document itself
    int depth = 0;
    std::size_t& values = scan.values;
    int framesDepth = 0;        // the depth of the list of frames' items, 0 outside it
    std::size_t frames = 0;
    bool framesKey = false;     // the last string in the document's own object was "frames"
    bool framesNext = false;    // ... and a ':' followed it: a list opening now is the frames
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::size_t start = i;
        if (c == ':') {
            framesNext = depth == 1 && framesKey;
            framesKey = false;
            ++i;
            continue;
        }
        if (c == '}' || c == ']') {
            if (depth == framesDepth)
                framesDepth = 0;
            depth = std::max(depth - 1, 0);
            framesKey = framesNext = false;
            ++i;
            continue;
        }
        const bool opens = c == '{' || c == '[';
        const bool number = c == '-' || IsDigit(c);
        const bool word = IsLetter(c);
        if (!opens && !number && !word && c != '"') {
            ++i;  // blanks, commas, and bytes the parser will refuse
            continue;
        }

        // A value (or a key) starts here.
        if (++values > kMaxDesignValues)
            return Stopped(scan, DesignFileError::Kind::TooManyValues, kMaxDesignValues, start);
        if (framesDepth != 0 && depth == framesDepth && ++frames > kMaxFrames)
            return Stopped(scan, DesignFileError::Kind::TooManyFrames, kMaxFrames, start);
        const bool listOfFrames = c == '[' && framesNext;
        framesKey = framesNext = false;

        if (opens) {
            if (depth == kMaxDesignDepth)
                return Stopped(scan, DesignFileError::Kind::NestedTooDeep, static_cast<std::size_t>(kMaxDesignDepth), start);
            ++depth;
            isObject[static_cast<std::size_t>(depth)] = c == '{';
            if (listOfFrames) {
                framesDepth = depth;
                frames = 0;
            }
            ++i;
        } else if (number) {
            while (i < text.size() && IsNumberPart(text[i]))
                if (++i - start > kMaxNumberChars)
                    return Stopped(scan, DesignFileError::Kind::NumberTooLong, kMaxNumberChars, start);
        } else if (word) {
            while (i < text.size() && IsLetter(text[i]))
                ++i;  // true, false, null, or a word the parser will refuse
        } else {
            // A string: its length is what it holds, escapes read ("\u00e9" is 2 bytes of UTF-8).
            std::size_t bytes = 0;
            std::string head;  // its first bytes as read, enough to know "frames"
            for (++i; i < text.size() && text[i] != '"';) {
                std::size_t length = 1;
                char read = text[i];
                if (text[i] == '\\' && i + 1 < text.size()) {
                    const char escape = text[i + 1];
                    i += 2;
                    switch (escape) {
                    case 'b': read = '\b'; break;
                    case 'f': read = '\f'; break;
                    case 'n': read = '\n'; break;
                    case 'r': read = '\r'; break;
                    case 't': read = '\t'; break;
                    case 'u':
                        if (i + 4 <= text.size() && std::all_of(text.begin() + i, text.begin() + i + 4, IsHexDigit)) {
                            const unsigned code = HexValue(text.substr(i, 4));
                            // A surrogate is half of a 4-byte character.
                            length = code < 0x80 ? 1 : code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) ? 2 : 3;
                            read = code < 0x80 ? static_cast<char>(code) : '\x80';
                            i += 4;
                        }
                        break;
                    default: read = escape; break;
                    }
                } else {
                    ++i;
                }
                if ((bytes += length) > kMaxFrameTextBytes)
                    return Stopped(scan, DesignFileError::Kind::TextTooLong, kMaxFrameTextBytes, start);
                if (head.size() < 7)
                    head += read;
            }
            ++i;  // the closing quote
            framesKey = depth == 1 && isObject[1] && head == "frames";
        }
    }
    return scan;
}

}  // namespace quorvel
