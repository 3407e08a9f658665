// What the design session says when it caps an edit or refuses one or a
// save, for the window's status line or a dialog, in either language.
//
//     "No frame added: a design holds at most 10,000 frames."
//     «Кадр не добавлен: в проекте не больше 10 000 кадров.»
#pragma once

#include "common/language.h"

#include <cstddef>
#include <string>

namespace quorvel {

struct DesignNotice {
    enum class Kind {
        FramesFull,        // no frame added: the design holds as many as it may
        StepsFull,         // an edit not done: the design would play more frames than it may, steps counted
        FileFull,          // an edit not done: the design would no longer fit in a file
        SaveTooLarge,      // nothing written: the design is larger than a file may be
    };
    Kind kind;
    std::size_t count = 0;  // the frames a refused edit would have played

    friend bool operator==(const DesignNotice&, const DesignNotice&) = default;
};

// One sentence; the save's refusal is a reason, to follow "cannot save …:".
std::string NoticeText(const DesignNotice& notice, Language language);

// 10,000 in English, 10 000 (with a no-break space) in Russian.
std::string GroupedNumber(std::size_t number, Language language);

}  // namespace quorvel
