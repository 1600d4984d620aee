#pragma once
// Reading JSON that comes from outside the program (save files, scenes, templates, tables, patches).
// nlohmann's parser is iterative, but copying and dumping a value recurse: a file nested a hundred
// thousand deep parses fine and then overflows the stack. Such a file is refused up front and counts
// as unreadable, so a save's backup still gets its chance.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Far deeper than anything we write (scenes nest about 15 levels), far shallower than the stack allows.
inline constexpr int kMaxJsonDepth = 128;

// True when no array or object in `text` nests deeper than `limit`; brackets inside strings do not
// count. Says nothing else about whether the text is JSON.
bool JsonNestingWithin(std::string_view text, int limit = kMaxJsonDepth);

// Parses without throwing. A discarded value when the text is not JSON or nests deeper than `limit`.
nlohmann::json ParseOutsideJson(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace eng
