/*
 * Measures bracket depth in one pass without recursion, and lets nlohmann's parser see the text
 * only when the depth is within the limit.
 */
#include "engine/JsonGuard.h"

#include <nlohmann/json.hpp>

namespace eng {

bool JsonNestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // whatever is escaped cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        // With limit 2, "[[1]]" reaches depth 2 and passes, while "[[[" is refused at its third
        // bracket.
        if (++depth > limit) return false;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;  // unbalanced text is the parser's to refuse
        break;
      default:
        break;
    }
  }
  return true;
}

nlohmann::json ParseOutsideJson(std::string_view text, int limit) {
  // The same result as a syntax error, so one is_discarded() check covers both.
  if (!JsonNestingWithin(text, limit)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace eng
