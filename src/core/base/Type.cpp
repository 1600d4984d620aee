/*
 * Turns compiler type names into the dotted names used as keys, and answers whether one type
 * derives from another. Names are built once per type in a process-wide table under a mutex, and
 * each descriptor points into that table. Derivation answers are cached per descriptor under its
 * own mutex.
 */
#include "core/base/Type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace game {

namespace {

// Resumes after the inserted text, so a replacement is not rescanned; `from` must not be empty or
// the loop would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

std::string Readable(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string s = (status == 0 && demangled) ? demangled.get() : mangled;
  // The long string name has to go first, since the later replacements would alter the spaces and
  // "::" it is matched by.
  ReplaceAll(s, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
             "std::string");
  ReplaceAll(s, "std::__cxx11::", "std::");
  ReplaceAll(s, " >", ">");
  ReplaceAll(s, "::", ".");
  return s;
}

struct NameCache {
  std::mutex mutex;
  std::unordered_map<std::type_index, std::string> names;
};

NameCache& Names() {
  static NameCache* cache = new NameCache();  // never destroyed: names are handed out by reference
  return *cache;
}

}  // namespace

const std::string& TypeName(const std::type_info& type) {
  NameCache& cache = Names();
  std::lock_guard lock(cache.mutex);
  auto it = cache.names.find(std::type_index(type));
  // Map nodes stay put on rehash and no entry is erased, so returned references remain valid.
  if (it == cache.names.end()) it = cache.names.emplace(std::type_index(type), Readable(type.name())).first;
  return it->second;
}

Type::Type(const std::type_info& info, ThrowFn thrower, CatchFn catcher)
    : info_(&info), fullName_(&TypeName(info)), thrower_(thrower), catcher_(catcher) {}

std::string_view Type::Name() const {
  std::string_view full = *fullName_;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    // Dots inside brackets do not count: "game.Callback<a.B, int>" yields "Callback<a.B, int>".
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (c == '.' && depth == 0) start = i + 1;
  }
  return full.substr(start);
}

bool Type::IsKindOf(const Type& base) const {
  if (*this == base) return true;
  {
    std::lock_guard lock(cacheMutex_);
    for (auto& [b, answer] : kindCache_)
      if (b == &base) return answer;
  }
  // Runs without the lock; two threads may both append the same answer, and the search simply uses
  // the first.
  bool answer = base.catcher_(thrower_);
  std::lock_guard lock(cacheMutex_);
  kindCache_.emplace_back(&base, answer);
  return answer;
}

}  // namespace game
