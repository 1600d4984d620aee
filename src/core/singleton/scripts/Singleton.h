#pragma once
// The other singleton base: here the first component stays the instance and later ones remove their own
// element at creation. No manager of the game uses it; it is kept for scenes that place such components.
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Object.h"

namespace Scripts::Util::Core {

template <class T>
class Singleton : public eng::Behaviour {
 public:
  // The kept instance, or null (also once it has been destroyed).
  static T* Instance() { return _instance.get(); }

 protected:
  void OnCreated() override {
    if (_instance) {
      eng::Destroy(&element());
      return;
    }
    _instance = eng::Ref<T>(static_cast<T*>(this));
  }
  // The instance takes its whole element with it; the slot is left to read as none on its own.
  void OnDestroyed() final {
    if (_instance.get() == static_cast<T*>(this)) eng::Destroy(&element());
  }

 private:
  inline static eng::Ref<T> _instance;
};

}  // namespace Scripts::Util::Core
