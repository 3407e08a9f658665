// A settings text of sections and keys, as Windows keeps its private
// profiles ("[Section]" lines followed by "Key=Value" lines).
//
// Both functions work on the file's whole content. Section and key names
// match without regard to ASCII case, blanks around names and values don't
// count, and the first occurrence of a section or key wins. A UTF-8 byte
// order mark at the start is no part of the first line, and is kept.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The value of `key` in `section`; the empty text when either is missing.
std::string GetProfileString(std::string_view content, std::string_view section, std::string_view key);

// The content with `key` in `section` set to `value`. An existing key keeps
// its line, with only the value after '=' replaced; a missing key is added
// after the last line of its section; a missing section is added at the end.
// Every other byte stays as it was, line endings included; new lines take
// the content's first line ending, or "\n" when it has none.
std::string SetProfileString(std::string_view content, std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace quorvel
