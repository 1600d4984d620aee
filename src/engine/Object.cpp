/*
 * Ends an object's life token, supplies the root type's info, describes objects for logs and hands
 * destruction to the current world.
 */
#include "engine/Object.h"

#include "engine/Element.h"
#include "engine/GuardedCall.h"
#include "engine/Reflection.h"
#include "engine/World.h"

namespace eng {

Object::~Object() {
  // Each Ref made from this object shares the token, so its get() now gives null instead of a
  // dangling pointer.
  life_->alive = false;
}

const TypeInfo& Object::StaticType() {
  static const TypeInfo& info = []() -> const TypeInfo& {
    // Registered once, on the first call, and never deleted, so references to it stay valid until
    // the program ends.
    auto* t = new TypeInfo();
    t->fullName = "Object";
    t->cppType = typeid(Object);
    Registry::Add(t);
    return *t;
  }();
  return info;
}

std::string DescribeObject(const Object* o) {
  if (!o) return "(none)";
  std::string s = o->typeInfo().fullName;
  // Appended piece by piece: `" on " + path` trips GCC 12's -Wrestrict false positive at -O2.
  if (auto* c = dynamic_cast<const Component*>(o)) {
    if (Element* e = c->elementOrNull()) s.append(" on ").append(e->Path());
  } else if (auto* e = dynamic_cast<const Element*>(o)) {
    s.append(" ").append(e->Path());
  } else if (!o->name().empty()) {
    s.append(" ").append(o->name());
  }
  return s;
}

void Destroy(Object* o) {
  if (o) World::Current().QueueDestroy(o);
}

void DestroyImmediate(Object* o) {
  if (o) World::Current().DestroyNow(o);
}

}  // namespace eng
