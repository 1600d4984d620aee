#pragma once
// A customer figure. Its animation states ("Walk", "Idle") are child elements of the same names:
// playing a state shows that child and hides the other states.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace game {

class RoleModel : public eng::Behaviour {
 public:
  ENG_OBJECT(RoleModel, eng::Behaviour)

  static constexpr const char* kWalk = "Walk";
  static constexpr const char* kIdle = "Idle";

  // Names of the state children (scene data).
  std::vector<std::string> States = {kWalk, kIdle};

  // Shows the state child of that name; an unknown name hides every state (logged).
  void Play(const std::string& state);
  const std::string& CurrentState() const { return current_; }

 private:
  std::string current_;
};

}  // namespace game
