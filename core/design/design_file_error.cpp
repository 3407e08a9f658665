/*
 * Words a fault found in a design file as one line of English or Russian. The kind picks a case of
 * a single switch, and that case reads the fields its kind carries, so whoever builds the error
 * must fill the fields its case uses. Small helpers make the pieces that several kinds share: the
 * byte position, the list of choices and the rule for a row of pixels. Nothing here looks at the
 * file or keeps state; the line depends on the error and the language alone.
 */
#include "design/design_file_error.h"

#include "common/messages.h"
#include "display/display_layout.h"
#include "display/module_type.h"

#include <algorithm>

namespace quorvel {

namespace {

std::string Number(long long n) { return std::to_string(n); }

// " at byte 57", « (байт 57)».
std::string At(const DesignFileError& error, bool ru)
{
    // An error without a byte gives an empty string, so the callers append this without asking.
    // NumberOutOfRange can come without one, when the second pass doesn't find the number.
    if (!error.byte)
        return {};
    return ru ? " (байт " + Number(static_cast<long long>(*error.byte)) + ")"
              : " at byte " + Number(static_cast<long long>(*error.byte));
}

// The choices as a file writes them: "\"right\" or \"left\"", or for the
// decode "\"none\", \"auto\" or a list of positions".
std::string Alternatives(const DesignFileError& error, bool ru)
{
    // The reader fills the choices from the program's own tables of names, not from the file, so
    // plain quotes round them are enough; text from the file goes through QuotedText instead.
    std::vector<std::string> items;
    for (const std::string& choice : error.choices)
        items.push_back("\"" + choice + "\"");
    // Added last and without quotes: it describes a list and is no word a file could write there.
    if (error.orPositions)
        items.emplace_back(ru ? "список позиций" : "a list of positions");
    std::string alternatives;
    // The last item is joined by "or", those before it by commas: of three items, the second gets
    // ", " and the third " or ". A single item gets neither.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            alternatives += i + 1 == items.size() ? (ru ? " или " : " or ") : ", ";
        alternatives += items[i];
    }
    return alternatives;
}

// What a row of drawn pixels may hold.
std::string PixelRule(const DesignFileError& error, bool ru)
{
    // For both pixel kinds that use this rule, the limit is the matrix's width in columns.
    const std::string width = Number(static_cast<long long>(error.limit));
    return ru ? "; в строке не больше " + width + " знаков '#' (горит), '.' (погашен) и ' ' (как в тексте)"
              : "; a row is at most " + width + " of '#' (lit), '.' (dark) and ' ' (the text's)";
}

}  // namespace

std::string DesignFileErrorText(const DesignFileError& error, Language language)
{
    using Kind = DesignFileError::Kind;
    const bool ru = language == Language::Russian;
    const std::string& key = error.key;
    // Both numbers are worded before the kind is looked at; a kind that sets neither just leaves
    // these strings unused.
    const std::string limit = Number(static_cast<long long>(error.limit));
    const std::string count = Number(static_cast<long long>(error.count));
    switch (error.kind) {
    // LoadDesign always fills the byte for this kind from the parser's exception; the 0 stands in
    // for an error built without one.
    case Kind::NotJson:
        return ru ? "это не файл проекта: в нём не JSON" + At(error, ru)
                  : "not a design file: it is not valid JSON (at byte " +
                        Number(static_cast<long long>(error.byte.value_or(0))) + ")";
    case Kind::NumberOutOfRange:
        return (ru ? "число вне допустимого" : "a number is out of range") + At(error, ru);
    case Kind::TooManyValues:
        return (ru ? "в файле больше " + limit + " значений" : "the file holds more than " + limit + " values") +
               At(error, ru);
    case Kind::TooManyFrames:
        return (ru ? "в frames больше " + limit + " кадров" : "frames holds more than " + limit + " frames") +
               At(error, ru);
    case Kind::NestedTooDeep:
        return (ru ? "списки и объекты вложены глубже " + limit + " уровней"
                   : "lists and objects are nested more than " + limit + " deep") +
               At(error, ru);
    case Kind::NumberTooLong:
        return (ru ? "число длиннее " + limit + " знаков" : "a number is longer than " + limit + " characters") +
               At(error, ru);
    case Kind::TextTooLong:
        return (ru ? "текст длиннее " + limit + " байт" : "a text is longer than " + limit + " bytes") + At(error, ru);
    // The value here is the format name that was expected, not what the file holds, so it needs no
    // escaping.
    case Kind::NotDesignFormat:
        return ru ? "это не файл проекта: \"format\" не \"" + error.value + "\""
                  : "not a design file: \"format\" is not \"" + error.value + "\"";
    case Kind::ParserRefused:
        return (ru ? "это не файл проекта: " : "not a design file: ") + error.value;
    // The count carries the file's version and the limit the newest one this program reads.
    case Kind::NewerVersion:
        return ru ? "файл записан более новой версией Quorvel (версия формата " + count + ", эта читает версию " +
                        limit + ")"
                  : "the file was written by a newer Quorvel (format version " + count + "; this one reads version " +
                        limit + ")";
    case Kind::FramesList:
        return ru ? "frames должен быть списком хотя бы из одного кадра"
                  : "frames must be a list of at least one frame";
    case Kind::Missing:
        return ru ? "нет " + key : key + " is missing";
    // Without a high the range is open: "version" gives "from 1". With low 1 and high 64 it is
    // "from 1 to 64".
    case Kind::WholeNumber: {
        const std::string range = ru ? "от " + Number(error.low) + (error.high ? " до " + Number(*error.high) : "")
                                     : "from " + Number(error.low) + (error.high ? " to " + Number(*error.high) : "");
        // The key names the list, not the item at fault, so the words speak of its positions
        // together.
        if (error.eachItem)
            return ru ? "каждая из позиций " + key + " должна быть целым числом " + range
                      : "each of " + key + "'s positions must be a whole number " + range;
        return ru ? key + " должен быть целым числом " + range : key + " must be a whole number " + range;
    }
    case Kind::Text: return ru ? key + " должен быть текстом" : key + " must be text";
    case Kind::TrueOrFalse: return ru ? key + " должен быть true или false" : key + " must be true or false";
    case Kind::Object: return ru ? key + " должен быть объектом" : key + " must be an object";
    case Kind::List: return ru ? key + " должен быть списком" : key + " must be a list";
    case Kind::Choice: {
        // The decode, which may also be a list, names no wrong value.
        std::string text = key + (ru ? " должен быть " : " must be ") + Alternatives(error, ru);
        if (!error.orPositions)
            text += (ru ? ", а не " : ", not ") + QuotedText(error.value, '"');
        return text;
    }
    case Kind::Wiring:
        return ru ? key + " " + QuotedText(error.value, '"') +
                        " — не разводка: " + std::string(WiringRule(Language::Russian))
                  : key + " " + QuotedText(error.value, '"') + " is not " + std::string(kWiringRule);
    case Kind::ModuleType:
        return ru ? key + " " + QuotedText(error.value, '"') + " — не тип модуля (" + ModuleTypeList(Language::Russian) + ")"
                  : key + " " + QuotedText(error.value, '"') + " is not a module type (" + ModuleTypeList() + ")";
    case Kind::TooManyPositions:
        return ru ? "в " + key + " позиций больше, чем разрядов у индикатора (" + limit + ")"
                  : key + " lists more positions than the display's " + limit;
    // This kind borrows low for the rows and high for the drivers. The high must be set, since it
    // is dereferenced without a test.
    case Kind::RowsDivideDrivers:
        return ru ? "layout.drivers (" + Number(*error.high) + ") должно делиться на layout.rows (" +
                        Number(error.low) + ")"
                  : "layout.rows (" + Number(error.low) + ") must divide layout.drivers (" + Number(*error.high) + ")";
    case Kind::PixelRows:
        return ru ? key + " должен быть списком не длиннее " + limit + " строк"
                  : key + " must be a list of at most " + limit + " rows";
    // The count is the column from 0, as the reader's search gives it, in step with the row index
    // in the key: "#x" has its wrong character at column 1.
    case Kind::PixelCharacter:
        return ru ? "в " + key + " " + QuotedText(error.value) + " в столбце " + count + PixelRule(error, ru)
                  : key + " has " + QuotedText(error.value) + " at column " + count + PixelRule(error, ru);
    case Kind::PixelColumns:
        return ru ? "в " + key + " столбцов " + count + PixelRule(error, ru)
                  : key + " has " + count + " columns" + PixelRule(error, ru);
    // The value is a path the reader has already quoted and escaped, so it goes in as it is;
    // quoting it here would double the quotes.
    case Kind::RepeatedKey:
        return ru ? "ключ " + error.value + " встречается дважды" : "the key " + error.value + " is given twice";
    // The key is the frame at which the running total first passed the limit, not necessarily the
    // longest one.
    case Kind::PlaysTooManyFrames:
        return ru ? "с " + key + " и кадрами до него проект показывает больше " + limit +
                        " кадров (шаги бегущих строк считаются)"
                  : key + " plays more than " + limit + " frames with those before it (a scrolling text's steps counted)";
    }
    // Every kind returns from its own case, so this is reached only by a value outside the enum.
    // Leaving out a default label lets a compiler that checks enum switches point at a new kind
    // without words.
    return ru ? "непредвиденная ошибка в файле проекта" : "unexpected fault in the design file";
}

}  // namespace quorvel
