#pragma once
// The booster panel of the level-choice and pause dialogs: three switches (no burning, double coins,
// quick cooking) for the coming or running level, each locked below its unlock level and showing the
// owned stock. A switch only turns its booster on while some of it is owned; the level charges it.
#include <string_view>
#include <vector>

#include "data/player/GlobalData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class PropsHub : public eng::Behaviour {
 public:
  ENG_OBJECT(PropsHub, eng::Behaviour)

  static constexpr const char* kLockImg = "LockImg";
  static constexpr const char* kChooseState = "ChooseState";
  static constexpr std::string_view kRestaurantScene = "Restaurant";

  // The hub enabled last; the shop refreshes its stocks when it closes.
  static PropsHub* Ins() { return ins_.get(); }

  // From the template: the switches (the hub's children 0, 1 and 2), each with a "LockImg" and a
  // "ChooseState" child, and the texts of the owned stocks.
  eng::Ref<eng::ui::Toggle> NoFireToggle, DoubleCoinToggle, QuickCookToggle;
  eng::Ref<eng::ui::Text> nofire, doubleCoin, quickCook;
  // The stocks as last shown.
  int NoFireBlackNum = 0, DoubleCoinNum = 0, QuickCookNum = 0;
  // The level keys from which each switch can be used.
  std::vector<int> propUnlockIndex = {11201, 11901, 20401};

  // Locks the switches below their unlock levels, shows the stocks and the boosters already on, and
  // listens to the switches (once, however often it is called).
  void ShwoProp(int cutLevelIndex);
  // Re-reads and shows the stocks.
  void UpdateNum();
  // A switch used in the level scene marks the pause's choice (isChooseInPause).
  void CheckPos();

  void OnNoFireToggelOn(bool isOn) { OnToggle(GlobalData::NoFireBlackBooster, isOn); }
  void OnDoubleCoinToggelOn(bool isOn) { OnToggle(GlobalData::DoubleCoinBooster, isOn); }
  void OnQuickCookToggelOn(bool isOn) { OnToggle(GlobalData::QuickCookBooster, isOn); }

 protected:
  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  using Handler = void (PropsHub::*)(bool);
  eng::ui::Toggle* ToggleOf(GlobalData::Booster b) const;
  Handler HandlerOf(GlobalData::Booster b) const;
  void OnToggle(GlobalData::Booster b, bool isOn);
  void ShowChosen(GlobalData::Booster b, bool chosen);

  inline static eng::Ref<PropsHub> ins_;
};

}  // namespace game
