#pragma once
// A customer strolling in the lobby: from where it stands to one of the lobby's marker positions in
// 5 s, back in 5 s, and again every 11 s.
#include <functional>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace game {

class RoleAnimControl : public eng::Behaviour {
 public:
  ENG_OBJECT(RoleAnimControl, eng::Behaviour)

  static constexpr float kLegTime = 5.f;
  static constexpr float kPeriod = 11.f;

  // Which of the lobby's markers it walks to (scene data).
  int endPosIndex = 0;

  // The lobby's marker positions (LobbySceneManager's LobbyScenePos.posArr), joined by the lobby root:
  // the marker of an index, or null when there is none.
  inline static std::function<const eng::Element*(int index)> LobbyScenePos;

 protected:
  void OnFirstRun() override;

 private:
  eng::Routine Stroll();
  eng::Vec3 start_{0};
};

}  // namespace game
