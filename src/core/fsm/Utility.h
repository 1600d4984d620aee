#pragma once
// The framework's static helpers; only the full-name rule of the state machines is needed.
#include <string>
#include <string_view>

#include "core/base/Type.h"

namespace Dunmar {

class Utility {
 public:
  class Text {
   public:
    // The owner type's full name, or "{0}.{1}" with the name when it is not empty. A missing type
    // raises "Type is invalid.".
    static std::string GetFullName(const game::Type* type, std::string_view name);
    template <class T>
    static std::string GetFullName(std::string_view name) {
      return GetFullName(game::TypeOf<T>(), name);
    }
  };
};

}  // namespace Dunmar
