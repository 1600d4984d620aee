/*
 * Turns field values into JSON and back, one FieldCodec specialisation per kind of type, chosen at
 * compile time by the toJson and fromJson lambdas of TypeBuilder. Scalars, strings and vectors
 * convert directly, Ref goes through the read or write context, and std::vector hands each element
 * to the codec of its own type, so nested vectors work as well. A value of the wrong kind ends in
 * a FieldError.
 */
#pragma once
// The engine's JSON codecs for field types, and the JSON library they need. Included by the sources
// that register fields (ENG_REGISTER with t.Field or t.Property) and by codecs written inline.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

namespace eng {

namespace detail {
// Defined in Reflection.cpp. Being noreturn, it lets the codecs use it as a guard and carry on
// below as if the check had passed.
[[noreturn]] void ThrowFieldType(const char* expected, const Json& got);
template <class V>
Json VecToJson(const V& v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  return a;
}
template <class V>
void VecFromJson(const Json& j, V& v, int n) {
  // Elements beyond n are ignored while too few are an error: for a Vec3, [1,2,3,4] reads as 1,2,3
  // and [1,2] throws.
  if (!j.is_array() || static_cast<int>(j.size()) < n) ThrowFieldType("number array", j);
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) ThrowFieldType("number array", j);
    v[i] = j[i].template get<float>();
  }
}
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static Json ToJson(bool v, JsonWriteContext&) { return v; }
  static void FromJson(const Json& j, bool& v, JsonReadContext&) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer())
      v = j.get<int64_t>() != 0;
    else
      detail::ThrowFieldType("boolean", j);
  }
};

// bool is arithmetic in C++ too, so it is excluded here and left to its own codec above.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static Json ToJson(T v, JsonWriteContext&) { return v; }
  static void FromJson(const Json& j, T& v, JsonReadContext&) {
    if (!j.is_number()) detail::ThrowFieldType("number", j);
    if constexpr (std::is_integral_v<T>) {
      // The JSON library keeps 3 and 3.0 apart: an integer field takes 3 but rejects 3.0, while a
      // float field takes both.
      if (!j.is_number_integer() && !j.is_number_unsigned()) detail::ThrowFieldType("integer", j);
    }
    v = j.get<T>();
  }
};

// Values are written by name where EnumNames has one and as a number otherwise, and both forms are
// read back. With only {"On", 1} registered, 1 becomes "On", while 5 is written as 5 and read
// again as 5.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static Json ToJson(T v, JsonWriteContext&) {
    auto n = static_cast<int64_t>(v);
    if (auto* names = EnumNames::Get(typeid(T)))
      for (auto& [name, value] : *names)
        if (value == n) return name;
    return n;
  }
  static void FromJson(const Json& j, T& v, JsonReadContext&) {
    if (j.is_number_integer()) {
      // A number is taken without consulting the names, which is what lets unnamed values make the
      // round trip.
      v = static_cast<T>(j.get<int64_t>());
      return;
    }
    if (j.is_string()) {
      if (auto* names = EnumNames::Get(typeid(T)))
        for (auto& [name, value] : *names)
          if (name == j.get_ref<const std::string&>()) {
            v = static_cast<T>(value);
            return;
          }
      // Also reached when the enumeration has no registered names, since text can't be matched
      // then.
      throw FieldError("unknown enumeration value \"" + j.get<std::string>() + "\"");
    }
    detail::ThrowFieldType("enumeration name or number", j);
  }
};

template <>
struct FieldCodec<std::string> {
  static Json ToJson(const std::string& v, JsonWriteContext&) { return v; }
  static void FromJson(const Json& j, std::string& v, JsonReadContext&) {
    if (!j.is_string()) detail::ThrowFieldType("string", j);
    v = j.get<std::string>();
  }
};

template <>
struct FieldCodec<Vec2> {
  static Json ToJson(const Vec2& v, JsonWriteContext&) { return detail::VecToJson(v, 2); }
  static void FromJson(const Json& j, Vec2& v, JsonReadContext&) { detail::VecFromJson(j, v, 2); }
};
template <>
struct FieldCodec<Vec3> {
  static Json ToJson(const Vec3& v, JsonWriteContext&) { return detail::VecToJson(v, 3); }
  static void FromJson(const Json& j, Vec3& v, JsonReadContext&) { detail::VecFromJson(j, v, 3); }
};
template <>
struct FieldCodec<Vec4> {
  static Json ToJson(const Vec4& v, JsonWriteContext&) { return detail::VecToJson(v, 4); }
  static void FromJson(const Json& j, Vec4& v, JsonReadContext&) { detail::VecFromJson(j, v, 4); }
};
template <>
struct FieldCodec<Color> {
  static Json ToJson(const Color& c, JsonWriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
  static void FromJson(const Json& j, Color& c, JsonReadContext&) {
    // Read into a temporary first, so c keeps its old value if the array is rejected. All four
    // components are required; [1,0,0] throws.
    Vec4 v;
    detail::VecFromJson(j, v, 4);
    c = {v[0], v[1], v[2], v[3]};
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static Json ToJson(const Ref<T>& r, JsonWriteContext& ctx) { return ctx.WriteRef(r.get()); }
  static void FromJson(const Json& j, Ref<T>& r, JsonReadContext& ctx) {
    // ReadRef is told the wanted type but returns a plain Object, so the cast below checks the
    // result again. Null, which also stands for an unresolved reference, passes that check and
    // clears r; an object of another type throws.
    Object* o = ctx.ReadRef(j, T::StaticType());
    T* p = dynamic_cast<T*>(o);
    if (o && !p) throw FieldError("reference of the wrong type");
    r = Ref<T>(p);
  }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
  static Json ToJson(const std::vector<T, A>& v, JsonWriteContext& ctx) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::ToJson(e, ctx));
    return a;
  }
  static void FromJson(const Json& j, std::vector<T, A>& v, JsonReadContext& ctx) {
    if (!j.is_array()) detail::ThrowFieldType("array", j);
    // Elements are gathered in a local vector, so when one of them throws, v still holds its
    // former contents. On success the old contents are replaced, not appended to.
    std::vector<T, A> out;
    out.reserve(j.size());
    for (const auto& e : j) {
      // T must be default-constructible, because the codecs fill an existing value.
      T item{};
      FieldCodec<T>::FromJson(e, item, ctx);
      out.push_back(std::move(item));
    }
    v = std::move(out);
  }
};

}  // namespace eng
