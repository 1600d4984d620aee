#pragma once
// A reference to one registered field or property of a component, read and written by name, with a
// few conversions between texts and numbers.
#include <any>
#include <string>
#include <typeindex>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace game {

class PropertyReference {
 public:
  PropertyReference() = default;
  PropertyReference(eng::Component* target, std::string name) : mTarget(target), mName(std::move(name)) {}

  eng::Component* target() const { return mTarget.get(); }
  void set_target(eng::Component* t);
  const std::string& name() const { return mName; }
  void set_name(std::string n);

  bool isValid() const { return mTarget && !mName.empty(); }
  // A behaviour's enabled flag; any other component counts as enabled.
  bool isEnabled() const;

  void Set(eng::Component* target, std::string name);
  void Clear();
  void Reset();
  // Looks up both the field and the property of that name; true when either exists.
  bool Cache();
  // The property's type, else the field's, else void.
  std::type_index GetPropertyType();
  // Empty when there is nothing readable.
  std::any Get();
  // Converts the value to the member's type first; false when it cannot be written.
  bool Set(const std::any& value);

  // The conversions: same type, anything to text, text or float to int, text to float.
  static bool Convert(std::any& value, std::type_index from, std::type_index to);
  static bool Convert(std::any& value, std::type_index to);
  static bool Convert(std::type_index from, std::type_index to);

  // "Class.name", "Class.[property]" without a name, empty without a target.
  std::string ToString() const;
  bool Equals(std::nullptr_t) const { return !isValid(); }
  bool Equals(const PropertyReference& other) const;
  static size_t HashCode();

 private:
  eng::Ref<eng::Component> mTarget;
  std::string mName;
  const eng::FieldInfo* mField = nullptr;
  const eng::FieldInfo* mProperty = nullptr;
};

}  // namespace game
