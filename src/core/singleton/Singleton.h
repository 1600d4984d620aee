#pragma once
// Base of the scene managers reached through a static `Ins` of their own type (`ModSign::Ins()`,
// `GTimer::Ins()`). The component created last is the published one; destroying it withdraws it, and a
// destroyed manager reads as none. Reading `Ins` never creates anything.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

template <class T>
class Singleton : public eng::Behaviour {
 public:
  // The published manager of type T, or null.
  static T* Ins() { return _instance.get(); }

 protected:
  // Derived managers that do more at creation call this first.
  void OnCreated() override { _instance = eng::Ref<T>(static_cast<T*>(this)); }
  // Leaves a later manager of the same type published.
  void OnDestroyed() override {
    if (_instance.raw() == static_cast<T*>(this)) _instance.reset();
  }

 private:
  inline static eng::Ref<T> _instance;
};

}  // namespace game
