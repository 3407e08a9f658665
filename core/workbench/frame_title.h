// What a frame list says of a frame, the same in the display window and on
// the web page:
//
//     "1.  12.5 HELP"                        its number from 1, then its text
//     "2.  Scrolling text: Hello  (40 ms)"   a scrolling text; its own time
//     "3.  (drawn)"  "4.  (blank)"           no text: drawn by hand, or nothing at all
//     "5.  HELLO  ←3  ✎"                     a scrolled frame as earlier versions made it,
//                                            with something drawn over its text
//
// In Russian «Бегущая строка: %1», «(рисунок)», «(пусто)», «(40 мс)».
#pragma once

#include "common/language.h"
#include "design/display_design.h"

#include <string>

namespace quorvel {

// The title of the frame at `index` (0 for the first).
std::string FrameTitle(int index, const Frame& frame, Language language);

}  // namespace quorvel
