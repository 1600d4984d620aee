/*
 * Resolves a dotted path one part at a time, starting from the collection itself.
 */
#include "core/json/JCollection.h"

#include "core/json/JNone.h"

namespace KelmPlugin::Data::Json {

JRef<JToken> JCollection::Get(std::string_view path) const {
  JRef<JToken> current = Self<JToken>();
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string_view part = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
    // Tested before the indexer, which throws on other kinds. For "a.0" where "a" holds a number,
    // the result is a JNone named "0".
    if (!current->IsObject() && !current->IsArray()) return JNone::New(std::string(part));
    current = (*current)[part];
    if (dot == std::string_view::npos) return current;
    start = dot + 1;
  }
}

}  // namespace KelmPlugin::Data::Json
