/*
 * Puts a digit's byte into words in two independent ways: by the font characters that share its
 * pattern, or by how a Code B driver reads it. Nothing is stored, and the words are translated on
 * each call, so a text already handed out keeps its old language.
 */
#include "DigitDescription.h"

#include "display/segment_font.h"

#include <QCoreApplication>
#include <QStringList>

namespace quorvel {

QString GlyphDescription(std::uint8_t code)
{
    const QString point = (code & kDecimalPoint) ? QStringLiteral(".") : QString();
    QStringList shown;
    // The point goes on each alternative: a pattern read as 5 or S gives "5. или S.".
    for (const std::string_view character : CharactersOf(code))
        shown << QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())) + point;
    if (!shown.isEmpty())
        return shown.join(QCoreApplication::translate("DigitDescription", " или "));
    if ((code & 0x7F) == 0)
        return point.isEmpty() ? QCoreApplication::translate("DigitDescription", "пусто")
                               : QCoreApplication::translate("DigitDescription", "точка");
    return QCoreApplication::translate("DigitDescription", "не символ шрифта");
}

QString CodeBDescription(std::uint8_t code)
{
    const CodeBReading reading = CodeB(code);
    QString shown = reading.character == " "
        ? QCoreApplication::translate("DigitDescription", "пусто")
        : QString::fromUtf8(reading.character.data(), static_cast<qsizetype>(reading.character.size()));
    if (reading.decimalPoint)
        shown += QCoreApplication::translate("DigitDescription", " с точкой");
    return shown;
}

}  // namespace quorvel
