// One catalogue of what can be wrong with a text or a layout: an entry per
// kind of problem, each worded in English and in Russian. The command line
// prints the English line after its name; the display window shows the
// line in its interface language, with the entry's word on what the window
// shows instead.
//
//     LayoutProblem / TextProblem ──ProblemText(language)──▶ "the text needs 9 digits; the display has 8 (1 driver of 8)"
//                                 ──ProblemAdvice(language)─▶ "the end is not shown"
#pragma once

#include "common/language.h"
#include "design/display_design.h"
#include "display/display_layout.h"
#include "display/display_text.h"

#include <string>
#include <vector>

namespace quorvel {

// The problem, as one line that starts in lower case. `text` names the
// character at a decoded position that Code B lacks (NoCodeB).
std::string ProblemText(const LayoutProblem& problem, const TextDigits& text, const DisplayLayout& layout,
                        Language language);
std::string ProblemText(const TextProblem& problem, const DisplayLayout& layout, Language language);

// What an editor shows in spite of the problem, for its problem line; empty
// when it says nothing more.
std::string ProblemAdvice(const LayoutProblem& problem, const DisplayLayout& layout, Language language);
std::string ProblemAdvice(const TextProblem& problem, const DisplayLayout& layout, Language language);
// " (and 2 more)", for the problems after the first.
std::string MoreProblems(std::size_t more, Language language);

// What an editor's problem line says of a frame, a sentence each, each
// starting in capitals: the text's first problem with what is shown instead
// (and how many more), the layout's, and the characters the font shows in
// another form ("“O” is shown as “o”"). None when all is well.
std::vector<std::string> ShownFrameProblems(const ShownFrame& shown, const DisplayLayout& layout, Language language);

}  // namespace quorvel
