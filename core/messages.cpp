#include "messages.h"

namespace quorvel {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
}

}  // namespace

std::string QuotedText(std::string_view text)
{
    std::size_t characters = 0;
    std::size_t cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!StartsCharacter(text[i]))
            continue;
        if (characters == kQuotedTextLimit) {
            cut = i;
            break;
        }
        ++characters;
    }
    std::string quoted;
    quoted.reserve(cut + 5);
    quoted.append("'");
    for (const char ch : text.substr(0, cut)) {
        // A NUL byte would end the message early wherever it is read as a
        // C string (what()): it shows as the replacement character.
        if (ch == '\0')
            quoted.append(kReplacementCharacter);
        else
            quoted.push_back(ch);
    }
    if (cut < text.size())
        quoted.append("...");
    quoted.append("'");
    return quoted;
}

}  // namespace quorvel
