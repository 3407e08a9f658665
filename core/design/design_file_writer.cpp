#include "design/design_file_writer.h"

#include "design/design_file_bounds.h"
#include "design/design_file_format.h"
#include "design/design_limits.h"
#include "display/layout_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quorvel {

namespace {

using nlohmann::json;

json SettingValue(const LayoutSetting& setting, const DisplayLayout& layout)
{
    switch (setting.kind) {
    case LayoutSetting::Kind::Number:
        return setting.get(layout);
    case LayoutSetting::Kind::Flag:
        return setting.get(layout) != 0;
    case LayoutSetting::Kind::Wiring:
        return layout.wiring.Name();
    case LayoutSetting::Kind::Module:
        return std::string(NameOf(*layout.matrix));
    case LayoutSetting::Kind::Decode:
        if (layout.decode.kind == Decode::Kind::Positions)
            return layout.decode.positions;
        break;
    case LayoutSetting::Kind::Choice:
        break;
    }
    return std::string(ChoiceOf(setting, layout));
}

json PixelRows(const DrawnPixels& pixels)
{
    std::vector<std::string> rows(static_cast<std::size_t>(pixels.Rows()));
    for (int row = 0; row < pixels.Rows(); ++row)
        rows[static_cast<std::size_t>(row)].assign(static_cast<std::size_t>(pixels.ColumnsIn(row)), kUndrawn);
    pixels.ForEach([&](Pixel pixel, bool lit) {
        rows[static_cast<std::size_t>(pixel.row)][static_cast<std::size_t>(pixel.column)] = lit ? kDrawnLit : kDrawnDark;
    });
    return rows;
}

json FrameEntry(const Frame& frame)
{
    json custom = json::array();
    for (const auto& [position, pattern] : frame.customDigits)
        custom.push_back({{"position", position}, {"pattern", pattern}});
    json entry = {{"text", frame.text}};
    if (!custom.empty())
        entry["custom-digits"] = custom;
    if (frame.scroll)
        entry["scroll"] = *frame.scroll;
    if (!frame.customPixels.Empty())
        entry["pixels"] = PixelRows(frame.customPixels);
    if (frame.scrolling)
        entry["scrolling"] = true;
    if (frame.milliseconds)
        entry["milliseconds"] = *frame.milliseconds;
    return entry;
}

// Whether a frame needs the version that added scrolling and frame times.
bool NeedsVersion3(const Frame& frame) { return frame.scrolling || frame.milliseconds; }

json Document(const DisplayDesign& design, json frames)
{
    // Both versions are one digit: a file's cost is the same either way.
    const bool newer = std::any_of(design.frames.begin(), design.frames.end(), NeedsVersion3);
    json layout = json::object();
    for (const LayoutSetting& setting : LayoutSettings())
        if (AppliesTo(setting, design.layout))
            layout[std::string(setting.name)] = SettingValue(setting, design.layout);
    return {
        {"format", kDesignFormatName},
        {"version", newer ? kDesignFormatVersion : kDesignFormatVersionWithoutFrameTimes},
        {"layout", layout},
        {"frame-milliseconds", design.frameMilliseconds},
        {"colour", NameOf(design.colour)},
        {"frames", std::move(frames)},
    };
}

// A text that is not UTF-8 (the window never makes one) is saved with
// U+FFFD in place of its bad bytes rather than not at all.
std::string Dump(const json& value)
{
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

// The file indents a frame's lines by 4 more than it stands alone, and puts
// ",\n" between frames.
constexpr std::size_t kFrameIndent = 4;
constexpr std::size_t kBetweenFrames = 2;

}  // namespace

std::string SaveDesign(const DisplayDesign& design)
{
    json frames = json::array();
    for (const Frame& frame : design.frames)
        frames.push_back(FrameEntry(frame));
    return Dump(Document(design, std::move(frames))) + "\n";
}

bool FileCost::Fits() const
{
    return bytes <= kMaxDesignFileBytes && values <= kMaxDesignValues;
}

FileCost FrameFileCost(const Frame& frame)
{
    const std::string text = Dump(FrameEntry(frame));
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    return {text.size() + kFrameIndent * lines + kBetweenFrames, ScanDesignBounds(text).values};
}

FileCost HeaderFileCost(const DisplayDesign& design)
{
    // The document with no frame, "frames": [], then: "[]" becomes "[\n" and
    // "\n  ]" around the frames, which count one separator too many, and the
    // file ends in a newline.
    const std::string text = Dump(Document(design, json::array()));
    const std::size_t around = std::string_view("[\n").size() + std::string_view("\n  ]").size();
    return {text.size() - std::string_view("[]").size() + around - kBetweenFrames + 1, ScanDesignBounds(text).values};
}

FileCost DesignFileCost(const DisplayDesign& design)
{
    FileCost cost = HeaderFileCost(design);
    for (const Frame& frame : design.frames)
        cost += FrameFileCost(frame);
    return cost;
}

}  // namespace quorvel
