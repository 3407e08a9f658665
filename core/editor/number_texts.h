// Number texts: the conversions between a 32-bit code and its binary,
// decimal and hexadecimal texts.
//
// Every function here is pure and total except StrToInt, which throws
// ConversionError. Integers are signed 32-bit; sums wrap modulo 2^32 and the
// resulting bit pattern is read as signed. Texts are UTF-8 byte strings, and
// only ASCII characters ever count as digits.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

// A text that does not read as the number its field expects. what() carries
// the offending text in single quotes, whole up to 60 characters (a longer
// one is cut there and marked with "...").
class ConversionError : public std::runtime_error { public: using std::runtime_error::runtime_error; };

// Binary text to integer. Every '1' is a one digit, weighted by its distance
// from the right end; every other character (blanks, letters) is a zero
// digit. Digits past the 32nd from the right fall away, so the result is the
// text's value modulo 2^32. "" gives 0, "101" and "00000101" give 5.
std::int32_t BinStrToInt(std::string_view text);

// The low `width` bits of `value`, most significant first: exactly `width`
// characters '0' and '1'. (300, 8) gives "00101100". A width below 0 gives
// "", bits from the 32nd up read as '0'.
std::string  IntToBinStr(std::int32_t value, int width);

// Upper-case hexadecimal, no prefix, no sign, no leading zeros; 0 gives "0".
// A negative value is written as its 32-bit two's-complement pattern:
// -1 gives "FFFFFFFF".
std::string  IntToHexStr(std::int32_t value);

// A byte as two upper-case hexadecimal digits, as register tables show it:
// 0x0A gives "0A".
std::string  ByteToHexStr(std::uint8_t byte);

// Hexadecimal text (either case) to integer, modulo 2^32. Gives 0 when any
// character is not a hex digit, and for the empty text.
std::int32_t HexStrToInt(std::string_view text);

// The value of one upper-case hex digit '0'..'9', 'A'..'F'; 0 for any other
// character, lower-case letters included.
int          HexCharValue(char ch);

// The value of one hex digit of either case, or none.
std::optional<std::uint32_t> HexDigit(char ch);

// Decimal text with a leading '-' for negative values.
std::string  IntToStr(std::int32_t value);

// Reads the whole text as one integer: leading spaces, an optional sign, then
// decimal digits, or hexadecimal digits after '$', 'x', 'X', '0x' or '0X'.
// Decimal must fit a signed 32-bit integer; hexadecimal may hold at most
// eight significant digits, whose pattern is taken as it is ("$FFFFFFFF" is
// -1). Anything left over, a trailing blank included, is an error.
std::int32_t StrToInt(std::string_view text);   // throws ConversionError, what() = "'<text>' is not a valid integer value"

}  // namespace quorvel
