#pragma once
// Numbers the breathing points below it: each child's breathing point gets the child's index, so odd
// and even points pulse out of step.
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace game {

class RandomPoints : public eng::Behaviour {
 public:
  ENG_OBJECT(RandomPoints, eng::Behaviour)

  // The point component's registered type and index field.
  static constexpr const char* kPointType = "BreathPoint";
  static constexpr const char* kIndexField = "pointIndex";

  // Sets the index of the breathing point on each direct child; returns how many were set.
  int SetPointsIndex();
};

}  // namespace game
