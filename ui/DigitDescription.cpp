/*
 * Words a digit register's code for the user, either as a segment pattern looked up in the font or
 * as a Code B value.
 */
#include "DigitDescription.h"

#include "segment_font.h"

#include <QStringList>

namespace quorvel {

QString GlyphDescription(std::uint8_t code)
{
    const QString point = (code & kDecimalPoint) ? QStringLiteral(".") : QString();
    QStringList shown;
    // The point goes to each candidate: if "0" and "O" shared a code, it would read "0. или O.".
    for (const std::string_view character : CharactersOf(code))
        shown << QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())) + point;
    if (!shown.isEmpty())
        return shown.join(QStringLiteral(" или "));
    // Reached only when the font has no character for the code.
    if ((code & 0x7F) == 0)
        return point.isEmpty() ? QStringLiteral("пусто") : QStringLiteral("точка");
    return QStringLiteral("не символ шрифта");
}

QString CodeBDescription(std::uint8_t code)
{
    // A blank would be invisible in the text, so it gets a word.
    const CodeBReading reading = CodeB(code);
    QString shown = reading.character == " " ? QStringLiteral("пусто")
                                             : QString::fromUtf8(reading.character.data(),
                                                                 static_cast<qsizetype>(reading.character.size()));
    if (reading.decimalPoint)
        shown += QStringLiteral(" с точкой");
    return shown;
}

}  // namespace quorvel
