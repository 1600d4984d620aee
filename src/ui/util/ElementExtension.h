#pragma once
// Element conveniences.
#include "engine/Element.h"

namespace game {

class ElementExtension {
 public:
  // The element's component of type T, or a new one when it has none.
  template <class T>
  static T* GetOrAddComponent(eng::Element& e) {
    return e.GetOrAddComponent<T>();
  }
};

}  // namespace game
