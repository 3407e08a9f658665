// The segment editor as a plain value, and the two things a user does to it.
//
//     cells (8 x lit/unlit) ──click──▶ BIN ──▶ DEC ──▶ HEX
//     DEC | HEX | BIN text ──show───▶ the other two texts ──▶ cells
//
// The window loads its eight cells and three fields into an EditorState,
// runs an action, and writes the returned state back. An action that cannot
// read its text throws ConversionError, and since it works on a copy, the
// window's state is untouched.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// One digit register in no-decode mode: D7 = DP, D6..D0 = segments A..G.
inline constexpr int kSegmentCount = 8;

struct EditorState {
    std::array<bool, kSegmentCount> lit{};  // indexed by bit: lit[7] is DP, lit[0] is G
    std::string dec = "0";
    std::string hex = "0";
    std::string bin = "00000000";

    friend bool operator==(const EditorState&, const EditorState&) = default;
};

// The code rows, each with its field and its show button.
enum class CodeRow { Dec, Hex, Bin };

// The row whose show button carries this object name: "ButtonDHB1" is DEC,
// "ButtonDHB2" HEX, "ButtonDHB3" BIN.
std::optional<CodeRow> RowOfShowButton(std::string_view buttonName);

// Toggles the segment of `bit` (0..7) and rewrites BIN, then DEC, then HEX
// from the eight segments.
EditorState ClickSegment(EditorState state, int bit);

// Reads the code from the row's field, which stays as typed, writes the two
// other fields, and lights the segments from the low byte of the code.
// Throws ConversionError when the row's text is not a number of its base.
EditorState ShowCode(EditorState state, CodeRow row);

}  // namespace quorvel
