// When an editor writes its output tabs, for every front end: only the tab
// shown, once a burst of edits has settled, and a long program off the
// editor's thread (the window's worker thread, the page's Web Worker), so
// that no key waits for thousands of frames to be written.
//
//     change ──OutputStale(change, format)──▶ the shown tab is stale
//                 └─ kOutputSettleMilliseconds after the last one ──▶ written
//                        └─ WritesAside(format, steps): off the thread, the newest winning
#pragma once

#include "output/output_format.h"
#include "workbench/workbench.h"

#include <cstddef>

namespace quorvel {

// How long after the last edit of a burst the shown tab is written.
inline constexpr int kOutputSettleMilliseconds = 16;
// A program of more played steps than this is written off the editor's thread.
inline constexpr std::size_t kStepsWrittenAside = 100;

// Whether the change makes the format's text for the design out of date:
// a program (the sketch) writes every frame, the others the frame shown.
bool OutputStale(const WorkbenchChange& change, const OutputFormat& format);

// Whether the format's text for a design that plays `steps` steps is
// written off the editor's thread.
bool WritesAside(const OutputFormat& format, std::size_t steps);

}  // namespace quorvel
