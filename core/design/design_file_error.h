// What is wrong with a design file, in parts: the kind of fault, the key it
// is at, the bounds it broke and the value it found. One place words it, in
// English for the command line and in Russian for the window:
//
//     DesignFileError{WholeNumber, "layout.drivers", 1, 64}
//         ──DesignFileErrorText(English)──▶ "layout.drivers must be a whole number from 1 to 64"
//         ──DesignFileErrorText(Russian)──▶ "layout.drivers должно быть целым числом от 1 до 64"
//
// The keys, the choices and the values quoted stay as the file writes them.
#pragma once

#include "common/language.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

struct DesignFileError {
    enum class Kind {
        // The bytes, before anything is read from them; `byte` says where.
        NotJson,           // the parser stops there
        NumberOutOfRange,  // a number the parser cannot hold (`byte` when found)
        TooManyValues,     // more than `limit` values
        TooManyFrames,     // the list of frames holds more than `limit`
        NestedTooDeep,     // more than `limit` deep
        NumberTooLong,     // a number of more than `limit` characters
        TextTooLong,       // a text of more than `limit` bytes
        // The document.
        NotDesignFormat,   // "format" is not `value`
        ParserRefused,     // a value of the wrong kind, in the parser's own English `value`
        NewerVersion,      // format version `count`; this program reads `limit`
        FramesList,        // "frames" is no list of at least one frame
        // A key, named by its path in `key`.
        Missing,           // it is not there
        WholeNumber,       // not a whole number from `low` (to `high`, when there is one)
        Text,              // not a text
        TrueOrFalse,       // not true or false
        Object,            // not an object
        List,              // not a list
        Choice,            // not one of `choices`, but `value`; or, `orPositions`, not a list of positions either
        Wiring,            // `value` is no wiring
        ModuleType,        // `value` is no module type
        TooManyPositions,  // lists more positions than the display's `limit`
        RowsDivideDrivers, // `low` rows do not divide `high` drivers
        PixelRows,         // not a list of at most `limit` rows
        PixelCharacter,    // `value` (one character) at column `count`; a row is at most `limit` columns
        PixelColumns,      // `count` columns; a row is at most `limit`
        PlaysTooManyFrames, // the frames up to `key` play more than `limit`, scrolling texts' steps counted
        RepeatedKey,       // an object holds the key at `value` (its path, quoted) twice
    };
    Kind kind = Kind::NotJson;
    std::string key;                  // "layout.drivers", "frames[2].pixels[0]"
    bool eachItem = false;            // WholeNumber: each item of the list at `key`
    long long low = 0;
    std::optional<long long> high;
    std::size_t count = 0;
    std::size_t limit = 0;
    std::string value;                // as the file holds it: worded quoted and escaped
    std::vector<std::string> choices;
    bool orPositions = false;
    std::optional<std::size_t> byte;  // where in the file, from 1

    friend bool operator==(const DesignFileError&, const DesignFileError&) = default;
};

// One line that starts in lower case; the English is what the command line
// prints after "cannot be used: ".
std::string DesignFileErrorText(const DesignFileError& error, Language language);

}  // namespace quorvel
