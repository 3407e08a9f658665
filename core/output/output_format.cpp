/*
 * Turns the build's unordered list of formats into two sorted lists, each made once on first use
 * and kept in a function-local static, so the spans handed out stay valid while the program runs.
 * The default, the search by name and the joined names all read the list sorted by listOrder.
 */
#include "output/output_format.h"

#include <algorithm>

namespace quorvel {

// Every unit of output/formats/, in no particular order (format_list.cpp,
// made by the build).
std::span<const OutputFormat* const> ListedOutputFormats();

namespace {

// Key is a pointer to an int member, so one function serves both orders. Give each format its own
// number: std::sort leaves equal keys in no promised order.
template <typename Key>
std::vector<const OutputFormat*> Sorted(Key key)
{
    const auto listed = ListedOutputFormats();
    std::vector<const OutputFormat*> sorted(listed.begin(), listed.end());
    std::sort(sorted.begin(), sorted.end(), [key](const OutputFormat* a, const OutputFormat* b) {
        return a->*key < b->*key;
    });
    return sorted;
}

}  // namespace

std::span<const OutputFormat* const> OutputFormats()
{
    static const std::vector<const OutputFormat*> formats = Sorted(&OutputFormat::listOrder);
    return formats;
}

std::span<const OutputFormat* const> OutputFormatsAsTabs()
{
    static const std::vector<const OutputFormat*> formats = Sorted(&OutputFormat::tabOrder);
    return formats;
}

const OutputFormat& DefaultOutputFormat()
{
    // Needs at least one listed format, for front() of an empty span is undefined.
    return *OutputFormats().front();
}

const OutputFormat* FindOutputFormat(std::string_view name)
{
    for (const OutputFormat* format : OutputFormats())
        if (format->name == name)
            return format;
    return nullptr;
}

std::string WriteEachFrame(std::string (*write)(const RegisterImage&, const DisplayLayout&),
                           const std::vector<RegisterImage>& frames, const DisplayLayout& layout)
{
    std::string out;
    for (std::size_t i = 0; i < frames.size(); ++i)
        out += (i ? "\n" : "") + write(frames[i], layout);
    return out;
}

bool FormatFits(const OutputFormat& format, const DisplayLayout& layout)
{
    return !format.forMatrix || layout.IsMatrix();
}

std::string OutputFormatNames(std::string_view lastSeparator)
{
    std::string names;
    const auto formats = OutputFormats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // With three names and " or ", the second gets ", " before it and the third " or ", as in
        // "hex, c or bin".
        if (i > 0)
            names += i + 1 == formats.size() ? lastSeparator : std::string_view(", ");
        names += formats[i]->name;
    }
    return names;
}

}  // namespace quorvel
