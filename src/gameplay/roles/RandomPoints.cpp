/*
 * Gives the breathing points on its direct children their child index, finding type and field by
 * registered name; without them it logs a warning and returns 0.
 */
#include "gameplay/roles/RandomPoints.h"

#include <any>

#include "engine/Element.h"
#include "engine/Log.h"

namespace game {

ENG_REGISTER(RandomPoints, "RandomPoints") {
  t.Method("SetPointsIndex", &RandomPoints::SetPointsIndex);
}

int RandomPoints::SetPointsIndex() {
  // Reached by its registered name, so the points need no code of this folder.
  const eng::TypeInfo* type = eng::Registry::ByName(kPointType);
  const eng::FieldInfo* field = type ? type->FindField(kIndexField) : nullptr;
  if (!field || !field->set) {
    eng::Log::Warning("RandomPoints", "no breathing-point type with an index field");
    return 0;
  }
  int set = 0;
  // A child without a point still uses up its index: points on children 0 and 2 get 0 and 2.
  for (size_t i = 0; i < element().childCount(); ++i)
    for (auto& c : element().GetChild(i)->components())
      if (c->typeInfo().IsA(*type)) {
        field->set(*c, std::any(static_cast<int>(i)));
        ++set;
      }
  return set;
}

}  // namespace game
