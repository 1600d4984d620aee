#pragma once
// A screen base with a static handle to the screen of its type shown last, until that screen closes.
#include "engine/Object.h"
#include "ui/stack/UIBehaviour.h"

namespace KelmUI {

template <class T>
class SingleUiBehaviour : public UIBehaviour {
 public:
  // The screen of type T shown last, or null before it is shown and after it closed (or was destroyed).
  static T* Ins() { return _ins.get(); }

  void OnUIShow(const UIArgs& args) override {
    _ins = eng::Ref<T>(static_cast<T*>(this));
    UIBehaviour::OnUIShow(args);
  }
  void OnUIClose() override {
    UIBehaviour::OnUIClose();
    if (_ins.raw() == static_cast<T*>(this)) _ins.reset();
  }

 private:
  inline static eng::Ref<T> _ins;
};

}  // namespace KelmUI
