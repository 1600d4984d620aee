#pragma once
// A JSON array of shared tokens. Positions outside 0 .. Count-1 throw JIndexOutOfRangeException on the
// indexers; a name that is an integer reads as that position.
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/json/IToJson.h"
#include "core/json/JCollection.h"

namespace KelmPlugin::Data::Json {

class JArray final : public JCollection {
 public:
  static JRef<JArray> New();
  // A new array filled by AddRange.
  template <class R>
  static JRef<JArray> New(const R& sequence) {
    JRef<JArray> a = New();
    a->AddRange(sequence);
    return a;
  }
  explicit JArray(Key);
  ~JArray() override;

  JRef<JArray> AsArray() const override { return Self<JArray>(); }
  JRef<JArray> GetArray() const override { return Self<JArray>(); }
  using JToken::OptArray;
  JRef<JArray> OptArray(JRef<JArray>) const override { return Self<JArray>(); }
  int Count() const override { return static_cast<int>(items_.size()); }
  std::vector<JRef<JToken>> Tokens() const override { return items_; }
  bool IsReadOnly() const { return false; }

  // Anything Create accepts; a null reference becomes a JNull.
  template <class V>
  void Add(const V& item) {
    Push(Create(item));
  }
  // Throws std::out_of_range unless 0 <= index <= Count.
  template <class V>
  void Insert(int index, const V& item) {
    InsertToken(index, Create(item));
  }
  // Appends a token as it is (a null reference becomes a JNull); what the reader uses.
  void Push(JRef<JToken> item) {
    if (!item) item = MakeNull();
    items_.push_back(std::move(item));
  }
  void Reserve(int count) { items_.reserve(count > 0 ? static_cast<std::size_t>(count) : 0); }
  // Moves every element of `items` (none of them null) to the end, leaving `items` empty.
  void AppendAll(std::vector<JRef<JToken>>& items);
  // Token equality (same token, or the element's Equals), first match.
  bool Remove(const JRef<JToken>& item);
  // Throws std::out_of_range for a bad position.
  void RemoveAt(int index);
  void Clear() { items_.clear(); }
  bool Contains(const JRef<JToken>& item) const { return IndexOf(item) >= 0; }
  int IndexOf(const JRef<JToken>& item) const;
  // Throws std::out_of_range when `target` has no room for every element from `start`.
  void CopyTo(std::span<JRef<JToken>> target, int start) const;
  // Null when empty.
  JRef<JToken> First() const { return items_.empty() ? nullptr : items_.front(); }
  JRef<JToken> Last() const { return items_.empty() ? nullptr : items_.back(); }

  // Every element of a range (each through Create), or the member tokens of a collection; a null
  // collection reference is ignored.
  template <class R>
  void AddRange(const R& sequence);

  // convert(element) for each element.
  template <class R, class F>
  static JRef<JArray> From(const R& sequence, F&& convert) {
    JRef<JArray> a = New();
    for (const auto& e : sequence) a->Add(convert(e));
    return a;
  }
  // Each element's ToJson(); elements are IToJson records or (smart) pointers to them.
  template <class R>
  static JRef<JArray> From(const R& sequence) {
    JRef<JArray> a = New();
    for (const auto& e : sequence) {
      if constexpr (std::is_base_of_v<IToJson, std::remove_cvref_t<decltype(e)>>) {
        a->Add(e.ToJson());
      } else {
        a->Add(e ? e->ToJson() : nullptr);
      }
    }
    return a;
  }
  // Each element converted in order; without `convert`, ToArray gives Count default values and ToList
  // an empty list.
  template <class T>
  std::vector<T> ToArray(const std::function<T(const JRef<JToken>&)>& convert = nullptr) const {
    if (!convert) return std::vector<T>(items_.size());
    return ToList<T>(convert);
  }
  template <class T>
  std::vector<T> ToList(const std::function<T(const JRef<JToken>&)>& convert = nullptr) const {
    std::vector<T> out;
    if (!convert) return out;
    out.reserve(items_.size());
    for (const JRef<JToken>& t : items_) out.push_back(convert(t));
    return out;
  }

  std::vector<JRef<JToken>>::const_iterator begin() const { return items_.begin(); }
  std::vector<JRef<JToken>>::const_iterator end() const { return items_.end(); }

  void Write(JsonWriter& writer) const override;

  // The parsed root when it is an array, else null; reader errors propagate.
  static JRef<JArray> Parse(std::string_view json);
  static JRef<JArray> Parse(const char* json);
  // The parsed array, or a new empty array (or `def`) on any failure or another root kind.
  static JRef<JArray> OptParse(std::string_view json);
  static JRef<JArray> OptParse(const char* json);
  static JRef<JArray> OptParse(std::string_view json, JRef<JArray> def);
  static JRef<JArray> OptParse(const char* json, JRef<JArray> def);

 protected:
  JRef<JToken> GetByName(std::string_view name) const override;
  JRef<JToken> GetByIndex(int index) const override;
  void SetByName(std::string_view name, JRef<JToken> value) override;
  void SetByIndex(int index, JRef<JToken> value) override;

 private:
  static JRef<JToken> MakeNull();
  void InsertToken(int index, JRef<JToken> item);
  void CheckIndex(int index) const;

  std::vector<JRef<JToken>> items_;
};

template <class R>
void JArray::AddRange(const R& sequence) {
  if constexpr (IsJRef<R>::value) {
    static_assert(std::is_base_of_v<JCollection, typename R::element_type>, "AddRange takes a collection");
    if (!sequence) return;
    for (JRef<JToken>& t : sequence->Tokens()) Push(std::move(t));  // a snapshot, so adding to itself works
  } else {
    for (const auto& e : sequence) Add(e);
  }
}

}  // namespace KelmPlugin::Data::Json
