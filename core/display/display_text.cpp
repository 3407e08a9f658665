/*
 * Walks a UTF-8 text once, turning characters into segment patterns and folding a point into the
 * digit before it, with digits and characters kept in step.
 */
#include "display/display_text.h"

#include "common/messages.h"
#include "display/segment_font.h"

namespace quorvel {

TextDigits TextToDigits(std::string_view text, bool blankUnknown)
{
    TextDigits result;
    bool lastCanTakePoint = false;
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t valid = Utf8CharacterLength(text.substr(i));
        // An invalid byte is taken alone, so the loop still moves on by one.
        const std::string_view character = text.substr(i, valid ? valid : 1);
        ++position;

        if (character == ".") {
            // In "1..2" the first point joins the 1 and clears the flag, so the second becomes its
            // own digit: three in all.
            if (lastCanTakePoint) {
                result.digits.back() |= kDecimalPoint;
                result.characters.back() += '.';
            } else {
                result.digits.push_back(kDecimalPoint);
                result.characters.emplace_back(".");
            }
            lastCanTakePoint = false;
            i += 1;
            continue;
        }
        const auto code = valid ? GlyphCode(character) : std::nullopt;
        if (!code) {
            result.problems.push_back({valid ? TextProblem::Kind::UnknownCharacter : TextProblem::Kind::InvalidByte,
                                       std::string(character), valid ? position : i + 1, i});
            if (!blankUnknown) {
                result.digits.clear();
                result.characters.clear();
                return result;
            }
        }
        // A blanked problem is pushed as 0 and can still take a following point.
        result.digits.push_back(code.value_or(0));
        result.characters.emplace_back(character);
        lastCanTakePoint = true;
        i += character.size();
    }
    return result;
}

}  // namespace quorvel
