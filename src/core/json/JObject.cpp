#include "core/json/JObject.h"

#include "core/json/JNone.h"
#include "core/json/JNull.h"
#include "core/json/JsonWriter.h"

namespace KelmPlugin::Data::Json {

JRef<JObject> JObject::New() {
  return JRef<JObject>(new JObject(Key()));
}

JObject::JObject(Key) : JCollection(JType::Object) {}

JObject::~JObject() = default;

std::vector<JRef<JToken>> JObject::Tokens() const {
  std::vector<JRef<JToken>> tokens;
  tokens.reserve(members_.size());
  for (const Member& m : members_) tokens.push_back(m.value);
  return tokens;
}

int JObject::Find(std::string_view name) const {
  if (index_) {
    auto it = index_->find(name);
    return it == index_->end() ? -1 : static_cast<int>(it->second);
  }
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].key == name) return static_cast<int>(i);
  }
  return -1;
}

void JObject::RebuildIndex() {
  if (members_.size() < kIndexFrom) {
    index_.reset();
    return;
  }
  if (!index_) index_ = std::make_unique<Index>();
  index_->clear();
  index_->reserve(members_.size());
  for (std::size_t i = 0; i < members_.size(); ++i)
    index_->emplace(members_[i].key, static_cast<uint32_t>(i));
}

void JObject::Put(std::string key, JRef<JToken> value) {
  if (!value) value = JNull::New();
  value->SetName(key);
  const int at = Find(key);
  if (at >= 0) {
    members_[static_cast<std::size_t>(at)].value = std::move(value);
    return;
  }
  if (index_) index_->emplace(key, static_cast<uint32_t>(members_.size()));
  members_.push_back(Member{std::move(key), std::move(value)});
  if (!index_ && members_.size() >= kIndexFrom) RebuildIndex();
}

bool JObject::Remove(std::string_view name) {
  const int at = Find(name);
  if (at < 0) return false;
  members_.erase(members_.begin() + at);
  RebuildIndex();
  return true;
}

void JObject::Clear() {
  members_.clear();
  index_.reset();
}

std::vector<std::string> JObject::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(members_.size());
  for (const Member& m : members_) keys.push_back(m.key);
  return keys;
}

JRef<JToken> JObject::GetByName(std::string_view name) const {
  const int at = Find(name);
  if (at < 0) return JNone::New(std::string(name));
  return members_[static_cast<std::size_t>(at)].value;
}

JRef<JToken> JObject::GetByIndex(int index) const {
  return GetByName(std::to_string(index));
}

void JObject::SetByName(std::string_view name, JRef<JToken> value) {
  Put(std::string(name), std::move(value));
}

void JObject::SetByIndex(int index, JRef<JToken> value) {
  Put(std::to_string(index), std::move(value));
}

void JObject::Write(JsonWriter& writer) const {
  writer.WriteObjectStart();
  for (const Member& m : members_) {
    writer.WritePropertyName(m.key);
    m.value->Write(writer);
  }
  writer.WriteObjectEnd();
}

JRef<JObject> JObject::Parse(std::string_view json) {
  return JCast<JObject>(JToken::Parse(json));
}

JRef<JObject> JObject::Parse(const char* json) {
  return JCast<JObject>(JToken::Parse(json));
}

JRef<JObject> JObject::OptParse(std::string_view json) {
  JRef<JObject> o = OptParse(json, nullptr);
  return o ? o : New();
}

JRef<JObject> JObject::OptParse(const char* json) {
  JRef<JObject> o = OptParse(json, nullptr);
  return o ? o : New();
}

JRef<JObject> JObject::OptParse(std::string_view json, JRef<JObject> def) {
  JRef<JObject> o = JCast<JObject>(JToken::OptParse(json, nullptr));
  return o ? o : def;
}

JRef<JObject> JObject::OptParse(const char* json, JRef<JObject> def) {
  if (!json) return def;
  return OptParse(std::string_view(json), std::move(def));
}

}  // namespace KelmPlugin::Data::Json
