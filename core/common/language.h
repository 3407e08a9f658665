// The languages the program speaks. Messages that every front end shows
// are kept in the core in each of them; the command line speaks English.
#pragma once

namespace quorvel {

enum class Language { English, Russian };

}  // namespace quorvel
