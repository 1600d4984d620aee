#pragma once
// A JSON object: members in the order their keys were first added (replacing a value keeps its place).
// A missing member reads as a JNone named by the key. Storing a token sets its Name to the key; the
// object also keeps the key itself, so a token shared by two objects is written under the right key in
// each.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/json/IToJson.h"
#include "core/json/JCollection.h"

namespace KelmPlugin::Data::Json {

class JObject final : public JCollection, public IToJson {
 public:
  struct Member {
    std::string key;
    JRef<JToken> value;
  };

  static JRef<JObject> New();
  explicit JObject(Key);
  ~JObject() override;

  JRef<JObject> AsObject() const override { return Self<JObject>(); }
  JRef<JObject> GetObject() const override { return Self<JObject>(); }
  using JToken::OptObject;
  JRef<JObject> OptObject(JRef<JObject>) const override { return Self<JObject>(); }
  JRef<JObject> ToJson() const override { return Self<JObject>(); }
  int Count() const override { return static_cast<int>(members_.size()); }
  std::vector<JRef<JToken>> Tokens() const override;

  // Same as Set(name, value).
  template <class V>
  void Add(std::string_view name, const V& value) {
    Set(name, value);
  }
  // Stores a token under a key (a null reference becomes a JNull); what the reader uses.
  void Put(std::string key, JRef<JToken> value);
  void Reserve(int count) { members_.reserve(count > 0 ? static_cast<std::size_t>(count) : 0); }
  bool Remove(std::string_view name);
  void Clear();
  bool ContainsKey(std::string_view name) const { return Find(name) >= 0; }
  std::vector<std::string> Keys() const;

  std::vector<Member>::const_iterator begin() const { return members_.begin(); }
  std::vector<Member>::const_iterator end() const { return members_.end(); }

  void Write(JsonWriter& writer) const override;

  // The parsed root when it is an object, else null; reader errors propagate.
  static JRef<JObject> Parse(std::string_view json);
  static JRef<JObject> Parse(const char* json);
  // The parsed object, or a new empty object (or `def`) on any failure or another root kind.
  static JRef<JObject> OptParse(std::string_view json);
  static JRef<JObject> OptParse(const char* json);
  static JRef<JObject> OptParse(std::string_view json, JRef<JObject> def);
  static JRef<JObject> OptParse(const char* json, JRef<JObject> def);

 protected:
  JRef<JToken> GetByName(std::string_view name) const override;
  JRef<JToken> GetByIndex(int index) const override;
  void SetByName(std::string_view name, JRef<JToken> value) override;
  void SetByIndex(int index, JRef<JToken> value) override;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  using Index = std::unordered_map<std::string, uint32_t, KeyHash, std::equal_to<>>;
  // Small objects are searched linearly; larger ones get a key index.
  static constexpr std::size_t kIndexFrom = 12;

  int Find(std::string_view name) const;
  void RebuildIndex();

  std::vector<Member> members_;
  std::unique_ptr<Index> index_;
};

}  // namespace KelmPlugin::Data::Json
