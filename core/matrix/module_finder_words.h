// What the module-type finder says, in English and Russian, for every front
// end that walks a user through its steps (matrix/module_finder_steps.h).
//
//     FinderIntro          what is about to happen
//     FinderPrompt(steps)  "Step 2 of 4: driver 0. Where did the LED light? Click it." (empty when done)
//     FinderOutcome(steps) a refused click, why the clicks name no type,
//                          what to check when nothing lit, or the type
//                          found with the driver libraries' settings
//     FinderCaption(driver) a found module's caption: "driver 3"
#pragma once

#include "common/language.h"
#include "matrix/module_finder_steps.h"

#include <string>

namespace quorvel {

std::string FinderIntro(Language language);
std::string FinderPrompt(const ModuleFinderSteps& steps, Language language);
std::string FinderOutcome(const ModuleFinderSteps& steps, Language language);
std::string FinderCaption(int driver, Language language);

}  // namespace quorvel
