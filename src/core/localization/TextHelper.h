#pragma once
// Puts the localised text of a key into its element's label when it starts.
#include <string>

#include "engine/Component.h"

namespace KelmLocalization {

class TextHelper : public eng::Behaviour {
 public:
  ENG_OBJECT(TextHelper, eng::Behaviour)
  std::string Key;
  std::string OriginStringValue;  // what DebugRecover puts back

  void OnFirstRun() override;
  void DebugRecover();
  void DebugClean();
};

}  // namespace KelmLocalization
