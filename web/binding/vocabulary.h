// The core's lists, as the page reads them: the layout settings with their
// ranges and choices, the output formats with their tab titles, the module
// types, the LED colours, the kinds of display, the picture tools, the
// words on the controls and the design's limits. The page writes none of
// them again.
#pragma once

#include <string>

namespace quorvel::web {

// All of them as one JSON object:
//   { "settings": [{name, kind, applies, low, high, choices, default}...],
//     "formats": [{name, title, aboutEnglish, aboutRussian, forMatrix, program}...] (tab order),
//     "moduleTypes": [{name, properties}...], "colours": ["red"...],
//     "kinds": ["digits", "matrix"], "tools": ["clear"...] (the buttons' order),
//     "words": {"setting:drivers": [English, Russian], "choice:align:left": [...],
//               "colour:red", "kind:digits", "tool:shift-left": [...]...},
//     "limits": {...} }
std::string VocabularyJson();

}  // namespace quorvel::web
