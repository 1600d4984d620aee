#include "core/json/JsonCompare.h"

#include <algorithm>
#include <cmath>

#include "core/json/Json.h"

namespace KelmPlugin::Data::Json {

bool SameDocument(const JToken& a, const JToken& b) {
  if (a.Type() != b.Type()) return false;
  switch (a.Type()) {
    case JType::Object: {
      const auto& x = static_cast<const JObject&>(a);
      const auto& y = static_cast<const JObject&>(b);
      if (x.Keys() != y.Keys()) return false;
      for (const JObject::Member& m : x) {
        if (!SameDocument(*m.value, *y[m.key])) return false;
      }
      return true;
    }
    case JType::Array: {
      const auto& x = static_cast<const JArray&>(a);
      const auto& y = static_cast<const JArray&>(b);
      if (x.Count() != y.Count()) return false;
      for (int i = 0; i < x.Count(); ++i) {
        if (!SameDocument(*x[i], *y[i])) return false;
      }
      return true;
    }
    case JType::Number: {
      const double u = a.AsDouble(), v = b.AsDouble();
      return u == v || std::fabs(u - v) <= 1e-6 * std::max(std::fabs(u), std::fabs(v));
    }
    default:
      return a.Equals(b);
  }
}

}  // namespace KelmPlugin::Data::Json
