/*
 * Holds the program-wide table from screen class to argument binder, plus the helpers that read
 * boxed arguments and word the mismatch errors. KELMUI_SHOW_ARGS fills the table during static
 * initialisation, and UIItem::SendEnterStack looks binders up through Find when a screen is shown.
 */
#include "ui/stack/UIShowArgs.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/World.h"

namespace KelmUI {

namespace {

// A function-local static, because Add runs from static initialisers in other source files, whose
// order is not fixed; a namespace-scope map might not be constructed yet.
std::unordered_map<std::type_index, UIShowArgs::Binder>& Handlers() {
  static std::unordered_map<std::type_index, UIShowArgs::Binder> handlers;
  return handlers;
}

// std::any_cast matches the exact type only, so each integer type needs its own attempt.
template <class T>
bool Read(const std::any& a, int64_t& out) {
  if (const T* v = std::any_cast<T>(&a)) {
    out = static_cast<int64_t>(*v);
    return true;
  }
  return false;
}

}  // namespace

namespace detail {

bool IsNull(const std::any& a) {
  return !a.has_value() || a.type() == typeid(std::nullptr_t);
}

// unsigned long and unsigned long long go to AsUnsigned, as their values may exceed int64_t. A
// boxed 3000000000u comes back whole here; ConvertArg then rejects it for a 32-bit int but accepts
// it for int64_t.
std::optional<int64_t> AsInteger(const std::any& a) {
  int64_t v = 0;
  if (Read<int>(a, v) || Read<long>(a, v) || Read<long long>(a, v) || Read<short>(a, v) ||
      Read<signed char>(a, v) || Read<unsigned short>(a, v) || Read<unsigned char>(a, v))
    return v;
  if (const unsigned* u = std::any_cast<unsigned>(&a)) return static_cast<int64_t>(*u);
  return std::nullopt;
}

std::optional<uint64_t> AsUnsigned(const std::any& a) {
  if (const unsigned long* u = std::any_cast<unsigned long>(&a)) return *u;
  if (const unsigned long long* u = std::any_cast<unsigned long long>(&a)) return *u;
  return std::nullopt;
}

std::string TypeName(const std::type_info& t) {
  // std::any::type() reports void for an empty any.
  if (t == typeid(void)) return "null";
  if (t == typeid(std::nullptr_t)) return "null";
  if (t == typeid(int)) return "int";
  if (t == typeid(long)) return "long";
  if (t == typeid(long long)) return "long long";
  if (t == typeid(unsigned)) return "unsigned";
  if (t == typeid(float)) return "float";
  if (t == typeid(double)) return "double";
  if (t == typeid(bool)) return "bool";
  if (t == typeid(std::string)) return "std::string";
  if (t == typeid(const char*)) return "const char*";
  int status = 0;
  // The demangler allocates its result with malloc, hence the free below once the text is copied.
  // On failure the raw name is used and the free gets null, which does nothing.
  char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : t.name();
  std::free(name);
  return out;
}

std::string DescribeArg(const std::any& a) {
  return a.has_value() ? TypeName(a.type()) : "null";
}

}  // namespace detail

// A second registration for the same type replaces the first.
void UIShowArgs::Add(std::type_index type, Binder binder) {
  Handlers()[type] = std::move(binder);
}

// The exact run-time class is tried first, then the registered bases from nearest to furthest. If
// only a base declared a handler, the derived screen gets that one. The returned pointer stays
// valid when later additions rehash the map.
const UIShowArgs::Binder* UIShowArgs::Find(const eng::Object& behaviour) {
  auto& handlers = Handlers();
  if (handlers.empty()) return nullptr;
  if (auto it = handlers.find(typeid(behaviour)); it != handlers.end()) return &it->second;
  // A class without a run-time type of its own reports its nearest registered base.
  for (const eng::TypeInfo* t = &behaviour.typeInfo(); t; t = t->base)
    if (auto it = handlers.find(t->cppType); it != handlers.end()) return &it->second;
  return nullptr;
}

void UIShowArgs::ThrowCount(const eng::Object& o, size_t want, size_t given) {
  throw eng::ArgumentMismatch("OnUIShowArgs of " + eng::DescribeObject(&o) + " takes " +
                              std::to_string(want) + " argument(s), shown with " + std::to_string(given));
}

// `index` counts from 0 and the message from 1: index 1 of 3 reads "argument 2 of 3".
void UIShowArgs::ThrowType(const eng::Object& o, size_t index, size_t count, const std::any& arg,
                           const std::type_info& param) {
  throw eng::ArgumentMismatch("OnUIShowArgs of " + eng::DescribeObject(&o) + ": argument " +
                              std::to_string(index + 1) + " of " + std::to_string(count) + " is " +
                              detail::DescribeArg(arg) + ", the parameter takes " + detail::TypeName(param));
}

}  // namespace KelmUI
