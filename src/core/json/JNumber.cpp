/*
 * Implements equality, hashing, text and writing for the number kinds, with the type-specific
 * branches chosen at compile time. Equals and GetHashCode must stay in step, since equal values
 * have to hash alike.
 */
#include "core/json/JNumber.h"

#include <functional>

#include "core/json/JsonText.h"
#include "core/json/JsonWriter.h"

namespace KelmPlugin::Data::Json {

template <class T>
JRef<JNumber<T>> JNumber<T>::New(T value) {
  return JRef<JNumber<T>>(new JNumber<T>(Key(), value));
}

template <class T>
bool JNumber<T>::Equals(const JToken& other) const {
  auto* n = dynamic_cast<const JNumber<T>*>(&other);
  if (!n) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value_) && std::isnan(n->value_)) return true;  // Equals, unlike ==, is reflexive
  }
  return n->value_ == value_;
}

template <class T>
std::size_t JNumber<T>::GetHashCode() const {
  if constexpr (std::is_floating_point_v<T>) {
    // NaNs can differ in their bits, yet Equals treats them as equal, so they share one fixed
    // hash.
    if (std::isnan(value_)) return 0x7fc00000u;
    if (value_ == 0) return 0;  // -0 equals 0
  }
  return std::hash<T>()(value_);
}

template <class T>
std::string JNumber<T>::ToString() const {
  if constexpr (std::is_same_v<T, float>) {
    return JsonText::FloatText(value_);
  } else if constexpr (std::is_same_v<T, double>) {
    return JsonText::DoubleText(value_);
  } else {
    return std::to_string(value_);
  }
}

template <class T>
void JNumber<T>::Write(JsonWriter& writer) const {
  writer.Write(value_);
}

// The member bodies live here and the header declares these instantiations extern, so another
// number type needs a line in both places to link.
template class JNumber<int32_t>;
template class JNumber<int64_t>;
template class JNumber<float>;
template class JNumber<double>;

}  // namespace KelmPlugin::Data::Json
