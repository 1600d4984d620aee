/*
 * Keeps the tables that let data reach C++ types at run time: types by full name, short name and
 * C++ type, and value names by enumeration type. TypeBuilder::Build fills a TypeInfo and passes it
 * to Registry::Add, which enters it in the shared RegistryState that the lookups read. The
 * searches on TypeInfo itself don't use those tables; they follow the base pointers from the
 * derived type upwards.
 */
#include "engine/Reflection.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"

namespace eng {
namespace {

struct RegistryState {
  std::vector<TypeInfo*> all;
  std::unordered_map<std::string, const TypeInfo*> byFull;
  std::unordered_map<std::string, const TypeInfo*> byShort;
  std::unordered_map<std::type_index, const TypeInfo*> byCpp;
  std::unordered_map<std::type_index, std::vector<std::pair<std::string, int64_t>>> enums;
};

// Built on first use, because ENG_REGISTER calls Registry::Add while the static objects of other
// sources are being initialised, when a plain global here might not exist yet.
RegistryState& State() {
  static RegistryState s;
  return s;
}

// "Dunmar.Fsm.X" and "Dunmar::X" both give "X"; a name without a separator is returned whole.
std::string ShortNameOf(const std::string& full) {
  auto pos = full.find_last_of(".:");
  return pos == std::string::npos ? full : full.substr(pos + 1);
}

}  // namespace

// Compares addresses, not names, so it relies on each type having one TypeInfo. A type counts as
// being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const MethodInfo* TypeInfo::FindOwnMethod(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

// The most derived match wins, so a type can hide a base's method by registering the same name.
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (const MethodInfo* m = t->FindOwnMethod(n)) return m;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  // The chain is collected derived first and then walked backwards, which puts the root type's
  // fields at the front.
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

namespace Registry {

void Add(TypeInfo* info) {
  RegistryState& s = State();
  if (info->shortName.empty()) info->shortName = ShortNameOf(info->fullName);
  // This test comes before the other inserts, so a rejected duplicate leaves no trace in them and
  // the first registration stays in force.
  if (!s.byFull.emplace(info->fullName, info).second) {
    Log::Error("Reflection", "type registered twice: " + info->fullName);
    return;
  }
  s.all.push_back(info);
  s.byCpp.emplace(info->cppType, info);
  auto [it, fresh] = s.byShort.emplace(info->shortName, info);
  // With "A.X" and "B.X" registered, "X" maps to null and ByName("X") finds nothing. The null
  // entry is kept rather than erased, so a third "C.X" can't claim the short name.
  if (!fresh && it->second != info) it->second = nullptr;  // ambiguous short name: full name required
}

const TypeInfo* ByName(std::string_view name) {
  RegistryState& s = State();
  std::string key(name);
  if (auto it = s.byFull.find(key); it != s.byFull.end()) return it->second;
  if (auto it = s.byShort.find(key); it != s.byShort.end()) return it->second;
  return nullptr;
}

const TypeInfo* ByCppType(std::type_index t) {
  auto& m = State().byCpp;
  auto it = m.find(t);
  return it == m.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> All() {
  return {State().all.begin(), State().all.end()};
}

}  // namespace Registry

namespace EnumNames {

void Register(std::type_index t, std::vector<std::pair<std::string, int64_t>> names) {
  // Registering the same enumeration again replaces its earlier names.
  State().enums[t] = std::move(names);
}

const std::vector<std::pair<std::string, int64_t>>* Get(std::type_index t) {
  auto& m = State().enums;
  auto it = m.find(t);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace EnumNames

namespace detail {
void ThrowFieldType(const char* expected, const Json& got) {
  throw FieldError(std::string("expected ") + expected + ", got " + got.type_name());
}
}  // namespace detail

}  // namespace eng
