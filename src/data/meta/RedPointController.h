#pragma once
// The lobby's "something to collect" badges: achievements and daily tasks together, the sign-in and
// the piggy bank. Recomputed from the modules whenever the holder is enabled; between those moments
// the modules and dialogs keep them current.
#include "core/singleton/Singleton.h"
#include "engine/Element.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

namespace game {

class RedPointController : public Singleton<RedPointController> {
 public:
  ENG_OBJECT(RedPointController, Singleton<RedPointController>)

  eng::Ref<eng::Element> AchievementPoint, SignPoint, PigPioint;

  void SetAchievementPoint(bool show);
  void SetSignPoint(bool show);
  void SetPigPoint(bool show);

 protected:
  void OnEnabled() override;
};

}  // namespace game
