/*
 * Reads and edits "[section]" and "key=value" text without building a model of it. SplitLines
 * records each line's text with its byte offsets, FindSection and FindKey turn names into line
 * indexes, and the two public functions slice the content at those offsets. Bytes outside an edit
 * are therefore copied as they stand. The lines are views into the caller's content, which must
 * outlive them.
 */
#include "files/private_profile.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quorvel {

namespace {

// Includes '\r' because a last line ending in a lone '\r' keeps it in its text.
constexpr std::string_view kBlanks = " \t\r";

// A UTF-8 byte order mark that an editor may have put at the start. It
// belongs to no line, and stays where it is when the content is rewritten.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::size_t FirstLineBegin(std::string_view content)
{
    return content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// The sizes are compared first, since std::equal reads as many characters of `b` as `a` has. Bytes
// outside 'A' to 'Z' must match exactly.
bool SameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

// One line of the content: its text, and where it starts and ends in the
// content (the end before its line break).
struct Line {
    std::string_view text;
    std::size_t begin;
    std::size_t end;
};

std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    std::size_t begin = FirstLineBegin(content);
    // A final '\n' ends its line and starts no further one, so "a=1\n" is one line.
    while (begin < content.size()) {
        auto brk = content.find('\n', begin);
        std::size_t next = brk == std::string_view::npos ? content.size() : brk + 1;
        std::size_t end = brk == std::string_view::npos ? content.size() : brk;
        // Counts '\r' as part of the break only before '\n': "a=1\r\n" has its end at 3 and the
        // next line at 5. The `end > begin` test keeps an empty line from looking at the byte
        // before it.
        if (brk != std::string_view::npos && end > begin && content[end - 1] == '\r')
            --end;
        lines.push_back({content.substr(begin, end - begin), begin, end});
        begin = next;
    }
    return lines;
}

// The section a line opens, if it is a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const auto close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Text after the first ']' is ignored, so "[ A ] x" opens section "A".
    return Trim(text.substr(1, close - 1));
}

// Cuts at the first '=', and a line without one has no key. A line ";a=1" has the key ";a", so it
// doesn't match "a".
std::optional<std::string_view> KeyName(std::string_view line)
{
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(0, eq));
}

// Where a section's lines are: the index of its header, and one past its
// last line.
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i].text);
        if (!name || !SameName(*name, section))
            continue;
        std::size_t end = i + 1;
        // The section runs to the next valid header or the end of the content. A line such as "[x"
        // without its ']' stays inside.
        while (end < lines.size() && !SectionName(lines[end].text))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, SectionSpan span, std::string_view key)
{
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto name = KeyName(lines[i].text);
        if (name && SameName(*name, key))
            return i;
    }
    return std::nullopt;
}

// Only the first '\n' decides, so content with mixed endings gets new lines in the style of its
// first.
std::string_view LineBreakOf(std::string_view content)
{
    const auto brk = content.find('\n');
    if (brk == std::string_view::npos)
        return "\n";
    return (brk > 0 && content[brk - 1] == '\r') ? "\r\n" : "\n";
}

}  // namespace

std::string GetProfileString(std::string_view content, std::string_view section, std::string_view key)
{
    const std::vector<Line> lines = SplitLines(content);
    const auto span = FindSection(lines, section);
    if (!span)
        return {};
    const auto found = FindKey(lines, *span, key);
    if (!found)
        return {};
    const std::string_view text = lines[*found].text;
    // KeyName matched this line, so the '=' is there. Cutting at the first one lets values contain
    // more: "a=b=c" gives "b=c".
    return std::string(Trim(text.substr(text.find('=') + 1)));
}

std::string SetProfileString(std::string_view content, std::string_view section, std::string_view key,
                             std::string_view value)
{
    const std::vector<Line> lines = SplitLines(content);
    const std::string_view lineBreak = LineBreakOf(content);
    std::string result;
    result.reserve(content.size() + section.size() + key.size() + value.size() + 8);

    const auto span = FindSection(lines, section);
    if (!span) {
        result.append(content);
        // Ends an unfinished last line so the header doesn't join it. Content that is empty, or
        // only a byte order mark, has no line to end.
        if (content.size() > FirstLineBegin(content) && content.back() != '\n')
            result.append(lineBreak);
        result.append("[").append(section).append("]").append(lineBreak);
        result.append(key).append("=").append(value).append(lineBreak);
        return result;
    }

    if (const auto found = FindKey(lines, *span, key)) {
        // The key's line keeps everything up to its '='.
        const Line& line = lines[*found];
        // Turns a position in the line into one in the content. For "[s]\nk = 1\n" the line begins
        // at 4 and its '=' is at 2, so the value begins at 7; bytes 7 and 8, the blank included,
        // are replaced and the line break stays.
        const std::size_t valueBegin = line.begin + line.text.find('=') + 1;
        result.append(content.substr(0, valueBegin)).append(value).append(content.substr(line.end));
        return result;
    }

    // After the section's last line that is not blank, or after its header.
    std::size_t last = span->header;
    // Skipping trailing blank lines puts the new key next to the others and leaves the gap before
    // the next section.
    for (std::size_t i = span->header + 1; i < span->end; ++i)
        if (!Trim(lines[i].text).empty())
            last = i;
    const Line& after = lines[last];
    std::size_t insertAt = after.end;
    const bool hasBreak = insertAt < content.size();
    // A line's end stands on its break, if it has one, so this steps past "\r\n" or "\n" to the
    // start of the next line.
    if (hasBreak)
        insertAt += content[insertAt] == '\r' ? 2 : 1;
    result.append(content.substr(0, insertAt));
    // The section's last line ends the content without a break, so it needs one before the new
    // key.
    if (!hasBreak)
        result.append(lineBreak);
    result.append(key).append("=").append(value).append(lineBreak);
    result.append(content.substr(insertAt));
    return result;
}

}  // namespace quorvel
