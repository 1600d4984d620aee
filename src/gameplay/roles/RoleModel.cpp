/*
 * Switches a figure's look by activating one of its listed children.
 */
#include "gameplay/roles/RoleModel.h"

#include <algorithm>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"

namespace game {

ENG_REGISTER(RoleModel, "RoleModel") {
  t.Field("States", &RoleModel::States).Method("Play", &RoleModel::Play);
}

void RoleModel::Play(const std::string& state) {
  if (std::find(States.begin(), States.end(), state) == States.end())
    eng::Log::Warning("RoleModel", element().Path() + " has no state \"" + state + "\"");
  // Stored even for an unknown name, so CurrentState can name a state that has no visible child.
  current_ = state;
  for (const std::string& name : States)
    if (eng::Element* child = element().FindChild(name)) child->SetActive(name == state);
}

}  // namespace game
