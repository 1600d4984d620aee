/*
 * Exposes to reflection the two numbers FocusManager ranks and groups screens by.
 */
#include "ui/focus/FocusRoot.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::FocusRoot, "FocusRoot") {
  t.Field("PriorityLevel", &game::FocusRoot::PriorityLevel);
  t.Field("RootLayer", &game::FocusRoot::RootLayer);
}
