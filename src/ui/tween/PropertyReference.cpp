/*
 * Reads and writes one member of a component by name, using the engine's reflection data and
 * std::any values. The lookup is lazy: reading, writing or asking for the type runs Cache while
 * neither a field nor a property is held, and the pointers found then serve later calls until
 * Reset or another Cache. A write first passes a copy of the value through Convert, so the setter
 * gets something that fits the member's type. A value that cannot be converted is logged and
 * reported as false.
 */
#include "ui/tween/PropertyReference.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/Log.h"
#include "ui/tween/EventDelegate.h"

namespace game {

namespace {

// Starts at the component's own type and climbs through its bases, so a derived member hides one
// of the same name higher up. Members that are not public are passed over and the search goes on.
const eng::FieldInfo* FindPublic(const eng::TypeInfo& type, const std::string& name, bool property) {
  for (const eng::TypeInfo* t = &type; t; t = t->base)
    for (const eng::FieldInfo& f : t->fields)
      if (f.name == name && f.isPublic && f.isProperty == property) return &f;
  return nullptr;
}

// Without a precision, to_chars writes the shortest text that reads back to the same double.
// Floats arrive here widened, so 0.5f gives "0.5" while 0.1f gives "0.10000000149011612".
std::string Shortest(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string TextOf(const std::any& v) {
  if (!v.has_value()) return "null";
  if (auto* s = std::any_cast<std::string>(&v)) return *s;
  if (auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
  if (auto* f = std::any_cast<float>(&v)) return Shortest(*f);
  if (auto* d = std::any_cast<double>(&v)) return Shortest(*d);
  if (auto* b = std::any_cast<bool>(&v)) return *b ? "true" : "false";
  if (auto* o = std::any_cast<eng::Object*>(&v)) return *o ? (*o)->name() : "null";
  return EventDelegate::TypeDisplayName(v.type());
}

// The whole text must be the number.
template <class T>
bool Parse(const std::string& s, T& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars accepts a leading minus but no plus, so the plus is stepped over here and "+5"
  // reads as 5.
  if (b != e && *b == '+') ++b;
  auto res = std::from_chars(b, e, out);
  // A number too large for T sets ec, so "99999999999" fails for an int although every character
  // was consumed. "12a" stops at the letter and fails the pointer test.
  return res.ec == std::errc() && res.ptr == e;
}

std::any DefaultOf(std::type_index t) {
  if (t == typeid(int)) return 0;
  if (t == typeid(float)) return 0.f;
  if (t == typeid(double)) return 0.0;
  if (t == typeid(bool)) return false;
  if (t == typeid(std::string)) return std::string();
  // Other types have no default here, and the empty any is what the setter then receives.
  return {};
}

}  // namespace

void PropertyReference::set_target(eng::Component* t) {
  mTarget = t;
  // The held pointers describe members of the former target's type; dropping them makes the next
  // access look the name up again.
  Reset();
}

void PropertyReference::set_name(std::string n) {
  mName = std::move(n);
  Reset();
}

bool PropertyReference::isEnabled() const {
  eng::Component* t = mTarget.get();
  if (!t) return false;
  if (auto* b = dynamic_cast<eng::Behaviour*>(t)) return b->enabled();
  return true;
}

void PropertyReference::Set(eng::Component* target, std::string name) {
  mTarget = target;
  mName = std::move(name);
}

void PropertyReference::Clear() {
  mTarget = nullptr;
  mName.clear();
}

void PropertyReference::Reset() {
  mField = nullptr;
  mProperty = nullptr;
}

bool PropertyReference::Cache() {
  eng::Component* t = mTarget.get();
  if (!t || mName.empty()) {
    Reset();
    return false;
  }
  mField = FindPublic(t->typeInfo(), mName, false);
  mProperty = FindPublic(t->typeInfo(), mName, true);
  return mField || mProperty;
}

std::type_index PropertyReference::GetPropertyType() {
  if (!mField && !mProperty && isValid()) Cache();
  if (mProperty) return mProperty->type;
  if (mField) return mField->type;
  return typeid(void);
}

std::any PropertyReference::Get() {
  if (!mField && !mProperty && isValid()) Cache();
  eng::Component* t = mTarget.get();
  if (!t) return {};
  // A property without a getter, or one not marked readable, gives an empty value instead of a
  // call.
  if (mProperty) return mProperty->readable && mProperty->get ? mProperty->get(*t) : std::any();
  if (mField) return mField->get(*t);
  return {};
}

bool PropertyReference::Set(const std::any& value) {
  if (!mField && !mProperty && isValid()) Cache();
  eng::Component* t = mTarget.get();
  if ((!mField && !mProperty) || !t) return false;
  try {
    // An empty value means "reset to default" and skips Convert: an int member gets 0, a text
    // member an empty string.
    if (!value.has_value()) {
      const eng::FieldInfo* m = mProperty ? mProperty : mField;
      if (!m->writable) return false;
      m->set(*t, DefaultOf(m->type));
      return true;
    }
    const std::type_index memberType = mField ? mField->type : mProperty->type;
    // Convert rewrites its argument in place, so it works on a copy; the error message below can
    // still name the type the caller passed.
    std::any v = value;
    if (Convert(v, v.type(), memberType)) {
      if (mField) {
        mField->set(*t, v);
        return true;
      }
      if (mProperty->writable) {
        mProperty->set(*t, v);
        return true;
      }
      return false;
    }
    eng::Log::Error("PropertyReference", "Unable to convert " + EventDelegate::TypeDisplayName(value.type()) +
                                             " to " + EventDelegate::TypeDisplayName(memberType));
  } catch (const eng::ArgumentMismatch&) {
  }
  // Reached after a failed conversion, and also when a getter or setter threw ArgumentMismatch,
  // which is swallowed without a log entry.
  return false;
}

bool PropertyReference::Convert(std::any& value, std::type_index from, std::type_index to) {
  if (from == to) return true;
  const eng::TypeInfo* fromInfo = eng::Registry::ByCppType(from);
  const eng::TypeInfo* toInfo = eng::Registry::ByCppType(to);
  // A registered type derived from the wanted one is accepted with the value left untouched.
  if (fromInfo && toInfo && fromInfo->IsA(*toInfo)) return true;
  // Tested before the check for an empty value, so an empty any becomes "null" and the overload
  // that has only types answers true for text.
  if (to == typeid(std::string)) {
    value = TextOf(value);
    return true;
  }
  // The conversions below parse or round actual content, so with types alone they count as
  // impossible.
  if (!value.has_value()) return false;
  if (to == typeid(int)) {
    if (auto* s = std::any_cast<std::string>(&value)) {
      int n = 0;
      if (!Parse(*s, n)) return false;
      value = n;
      return true;
    }
    if (auto* f = std::any_cast<float>(&value)) {
      // Nearest integer, halves to even; what does not fit an int does not convert.
      const double r = std::nearbyint(static_cast<double>(*f));
      // Written as a negated range test so that NaN, which fails both comparisons, is refused
      // along with values such as 3e9.
      if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())) return false;
      value = static_cast<int>(r);
      return true;
    }
    return false;
  }
  if (to == typeid(float)) {
    if (auto* s = std::any_cast<std::string>(&value)) {
      float f = 0;
      if (!Parse(*s, f)) return false;
      value = f;
      return true;
    }
    return false;
  }
  return false;
}

bool PropertyReference::Convert(std::any& value, std::type_index to) {
  // An empty value is given the wanted type as its own source, so the call returns true at once
  // and the value stays empty.
  return Convert(value, value.has_value() ? std::type_index(value.type()) : to, to);
}

bool PropertyReference::Convert(std::type_index from, std::type_index to) {
  std::any none;
  return Convert(none, from, to);
}

std::string PropertyReference::ToString() const {
  eng::Component* t = mTarget.get();
  if (!t) return {};
  const std::string& full = t->typeInfo().fullName;
  size_t dot = full.rfind('.');
  // Keeps what follows the last dot: "a.b.Panel" becomes "Panel", and a name without a dot is used
  // whole.
  std::string shortName = dot == std::string::npos ? full : full.substr(dot + 1);
  return shortName + "." + (mName.empty() ? "[property]" : mName);
}

bool PropertyReference::Equals(const PropertyReference& other) const {
  return mTarget.get() == other.mTarget.get() && mName == other.mName;
}

size_t PropertyReference::HashCode() {
  // One constant for all references: equal ones hash alike, and changing the target or name never
  // changes the hash.
  static const size_t hash = std::hash<std::string_view>{}("PropertyBinding");
  return hash;
}

}  // namespace game
