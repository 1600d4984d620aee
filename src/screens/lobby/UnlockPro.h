#pragma once
// The lock badge on a restaurant button of the lobby: a locked restaurant shows its star progress, an
// open one shows whether its items can still be upgraded.
#include <map>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Object.h"

namespace game {

class UnlockPro : public eng::Behaviour {
 public:
  ENG_OBJECT(UnlockPro, eng::Behaviour)

  int hallIndex = 1;
  eng::Ref<eng::Element> upgradeObj;
  eng::Ref<eng::Element> newObj;  // left as the scene sets it
  eng::Ref<eng::Element> proObj;  // the lock; its child "Text" shows the progress
  eng::Ref<eng::Element> fullLevelObj;

  // Stars needed to open each restaurant.
  const std::map<int, int> hallUnlockNum = {{1, 0}, {2, 30}, {3, 60}, {4, 120}};

  int cutOwnStarNum = 0;
  bool isCutHallUnlock = false;

  // Every item of the restaurant is at the top level (3).
  bool IsShowFullStat() const;
  // Whether restaurant `index` is open with the star total read when the badge was enabled.
  bool IsShowUnlockPro(int index) const;

 protected:
  void OnEnabled() override;
  void OnFirstRun() override;
};

}  // namespace game
