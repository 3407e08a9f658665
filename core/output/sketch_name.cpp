/*
 * Makes any UTF-8 text into a name that IsSketchName accepts. SketchNameFrom returns a fitting
 * name at once; otherwise it walks the text one character at a time, copies ASCII letters and
 * digits, transliterates Cyrillic through CodeOf and Transliterated, and lets an underscore stand
 * for the rest. Length and trailing underscores are settled last.
 */
#include "output/sketch_name.h"

#include "common/messages.h"

#include <algorithm>
#include <array>

namespace quorvel {

namespace {

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The Latin spelling of а..я (U+0430..U+044F) and ё, lower case.
constexpr std::array<std::string_view, 32> kCyrillic = {
    "a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya",
};

// The code of the UTF-8 character `bytes` (2 bytes at most matter here).
char32_t CodeOf(std::string_view bytes)
{
    // Five bits come from the lead byte and six from the next: ж is D0 B6, so 0x10 << 6 | 0x36
    // gives 0x436. Longer characters give 0, which Transliterated answers with an empty string.
    if (bytes.size() == 2)
        return static_cast<char32_t>((static_cast<unsigned char>(bytes[0]) & 0x1F) << 6 |
                                     (static_cast<unsigned char>(bytes[1]) & 0x3F));
    return bytes.size() == 1 ? static_cast<char32_t>(static_cast<unsigned char>(bytes[0])) : 0;
}

// A Cyrillic letter in Latin letters, its case kept on the first; empty
// for any other character, and for ъ and ь, which have no sound of their own.
std::string Transliterated(char32_t code)
{
    bool upper = false;
    // ё lies outside а..я, so it borrows the spelling of е before the range check below.
    if (code == U'Ё' || code == U'ё') {
        upper = code == U'Ё';
        code = U'е';
    } else if (code >= U'А' && code <= U'Я') {
        upper = true;
        code += U'а' - U'А';
    }
    if (code < U'а' || code > U'я')
        return {};
    std::string latin(kCyrillic[code - U'а']);
    // Only the first letter is raised, so Ж gives "Zh"; ъ and ь have no first letter to raise.
    if (upper && !latin.empty())
        latin[0] = static_cast<char>(latin[0] - 'a' + 'A');
    return latin;
}

}  // namespace

bool IsSketchName(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxSketchNameLength && name.front() != '_' &&
           std::all_of(name.begin(), name.end(), [](char c) { return IsAsciiLetterOrDigit(c) || c == '_'; });
}

std::string SketchNameFrom(std::string_view wanted)
{
    if (IsSketchName(wanted))
        return std::string(wanted);
    std::string name;
    // Adds no underscore to an empty name or after another one, which keeps the front clean and
    // makes a run count once.
    const auto separate = [&name] {
        if (!name.empty() && name.back() != '_')
            name += '_';
    };
    for (std::size_t i = 0; i < wanted.size();) {
        // At least one byte is taken each time, so the loop ends whatever length comes back.
        const std::size_t length = std::max<std::size_t>(1, Utf8CharacterLength(wanted.substr(i)));
        const std::string_view character = wanted.substr(i, length);
        i += length;
        if (length == 1 && (IsAsciiLetterOrDigit(character[0]) || character[0] == '_')) {
            if (character[0] != '_')
                name += character[0];
            else
                separate();
            continue;
        }
        const std::string latin = Transliterated(CodeOf(character));
        // ъ and ь vanish without parting the word: "объект" becomes "obekt", not "ob_ekt".
        if (!latin.empty())
            name += latin;
        else if (character != "ъ" && character != "ь" && character != "Ъ" && character != "Ь")
            separate();
    }
    if (name.size() > kMaxSketchNameLength)
        name.resize(kMaxSketchNameLength);
    // Comes after the cut, which can itself leave an underscore at the end.
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "sketch" : name;
}

}  // namespace quorvel
