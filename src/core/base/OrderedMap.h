#pragma once
// A hash table that enumerates in insertion order. Removal keeps the order of the rest; lookups stay O(1),
// removal is O(n), which suits the small tables of the frameworks (states, machines, entity groups).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// Lets string-keyed tables be searched with a string_view without building a std::string.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  static constexpr size_t npos = static_cast<size_t>(-1);

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  value_type& at(size_t i) { return entries_[i]; }
  const value_type& at(size_t i) const { return entries_[i]; }

  template <class Q>
  size_t indexOf(const Q& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? npos : it->second;
  }
  template <class Q>
  bool contains(const Q& key) const {
    return index_.find(key) != index_.end();
  }
  template <class Q>
  V* find(const Q& key) {
    size_t i = indexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
  }
  template <class Q>
  const V* find(const Q& key) const {
    size_t i = indexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
  }

  // Adds at the end; an existing key keeps its value and place. Returns the stored value and whether
  // it was added.
  std::pair<V*, bool> emplace(K key, V value) {
    if (size_t i = indexOf(key); i != npos) return {&entries_[i].second, false};
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return {&entries_.back().second, true};
  }
  // Replaces the value in place, or adds at the end.
  V& insert_or_assign(K key, V value) {
    if (size_t i = indexOf(key); i != npos) {
      entries_[i].second = std::move(value);
      return entries_[i].second;
    }
    return *emplace(std::move(key), std::move(value)).first;
  }
  V& operator[](const K& key) {
    if (V* v = find(key)) return *v;
    return *emplace(key, V{}).first;
  }

  template <class Q>
  bool erase(const Q& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t i = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_t j = i; j < entries_.size(); ++j) index_.find(entries_[j].first)->second = j;
    return true;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, size_t, Hash, Eq> index_;
};

template <class V>
using StringOrderedMap = OrderedMap<std::string, V, StringHash, std::equal_to<>>;

}  // namespace game
