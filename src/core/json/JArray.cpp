/*
 * Keeps an ordered list of shared tokens with access by position, by name and from parsed text.
 * Null references are replaced by a JNull on the way in, which lets Write call each element
 * without a check; AppendAll leaves that duty to its caller. Both indexers pass through
 * CheckIndex, and access by name parses an integer and then takes the same route.
 */
#include "core/json/JArray.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/json/JIndexOutOfRangeException.h"
#include "core/json/JNull.h"
#include "core/json/JsonText.h"
#include "core/json/JsonWriter.h"

namespace KelmPlugin::Data::Json {

JRef<JArray> JArray::New() {
  return JRef<JArray>(new JArray(Key()));
}

JArray::JArray(Key) : JCollection(JType::Array) {}

JArray::~JArray() = default;

void JArray::AppendAll(std::vector<JRef<JToken>>& items) {
  // Moves the references instead of copying them; the clear that follows drops the emptied entries
  // left behind.
  items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  items.clear();
}

JRef<JToken> JArray::MakeNull() {
  return JNull::New();
}

void JArray::InsertToken(int index, JRef<JToken> item) {
  // An index equal to the size is allowed and appends. The negative test comes first because the
  // cast would turn -1 into a huge unsigned value.
  if (index < 0 || static_cast<std::size_t>(index) > items_.size()) {
    throw std::out_of_range("Insert position " + std::to_string(index) + " outside 0.." +
                            std::to_string(items_.size()));
  }
  if (!item) item = JNull::New();
  items_.insert(items_.begin() + index, std::move(item));
}

int JArray::IndexOf(const JRef<JToken>& item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == item) return static_cast<int>(i);
  }
  return -1;
}

bool JArray::Remove(const JRef<JToken>& item) {
  const int at = IndexOf(item);
  if (at < 0) return false;
  // Removes the first match and leaves later ones: taking a out of [a, b, a] leaves [b, a].
  items_.erase(items_.begin() + at);
  return true;
}

void JArray::RemoveAt(int index) {
  // Unlike InsertToken, this rejects an index equal to the size, since no element stands there.
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
    throw std::out_of_range("RemoveAt position " + std::to_string(index) + " outside 0.." +
                            std::to_string(items_.size()));
  }
  items_.erase(items_.begin() + index);
}

void JArray::CopyTo(std::span<JRef<JToken>> target, int start) const {
  // The order of the tests matters: start is known to lie within target before it is subtracted,
  // so the unsigned subtraction cannot wrap. A target of 5 with start 3 has room for two elements.
  if (start < 0 || static_cast<std::size_t>(start) > target.size() ||
      target.size() - static_cast<std::size_t>(start) < items_.size()) {
    throw std::out_of_range("CopyTo target too small");
  }
  std::copy(items_.begin(), items_.end(), target.begin() + start);
}

void JArray::CheckIndex(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
    throw JIndexOutOfRangeException(*this, index);
}

JRef<JToken> JArray::GetByIndex(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

void JArray::SetByIndex(int index, JRef<JToken> value) {
  CheckIndex(index);
  if (!value) value = JNull::New();
  items_[static_cast<std::size_t>(index)] = std::move(value);
}

// The name "2" reads position 2. Text that is no integer throws JInvalidTypeException, while an
// integer outside the array throws JIndexOutOfRangeException from GetByIndex.
JRef<JToken> JArray::GetByName(std::string_view name) const {
  int32_t index;
  if (!JsonText::TryParseInt(name, index)) throw JInvalidTypeException(*this, "Get[string]");
  return GetByIndex(index);
}

void JArray::SetByName(std::string_view name, JRef<JToken> value) {
  int32_t index;
  if (!JsonText::TryParseInt(name, index)) throw JInvalidTypeException(*this, "Set[string]");
  SetByIndex(index, std::move(value));
}

void JArray::Write(JsonWriter& writer) const {
  writer.WriteArrayStart();
  for (const JRef<JToken>& t : items_) t->Write(writer);
  writer.WriteArrayEnd();
}

JRef<JArray> JArray::Parse(std::string_view json) {
  return JCast<JArray>(JToken::Parse(json));
}

JRef<JArray> JArray::Parse(const char* json) {
  return JCast<JArray>(JToken::Parse(json));
}

JRef<JArray> JArray::OptParse(std::string_view json) {
  // Passing null as the default marks failure, so the empty array is made only when it is needed.
  JRef<JArray> a = OptParse(json, nullptr);
  return a ? a : New();
}

JRef<JArray> JArray::OptParse(const char* json) {
  JRef<JArray> a = OptParse(json, nullptr);
  return a ? a : New();
}

JRef<JArray> JArray::OptParse(std::string_view json, JRef<JArray> def) {
  // A failed parse and a root of another kind both arrive here as null, so one test covers the two
  // cases.
  JRef<JArray> a = JCast<JArray>(JToken::OptParse(json, nullptr));
  return a ? a : def;
}

JRef<JArray> JArray::OptParse(const char* json, JRef<JArray> def) {
  // A string_view must not be built from a null pointer, so null text takes the default before the
  // conversion.
  if (!json) return def;
  return OptParse(std::string_view(json), std::move(def));
}

}  // namespace KelmPlugin::Data::Json
