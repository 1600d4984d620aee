/*
 * Lets the player switch three boosters whose real state lives in GlobalData's flags; the panel
 * only mirrors them. ShwoProp must run first: it locks the switches, copies the flags onto them
 * and attaches the handlers. A tap then reaches OnToggle through the handler of its booster, where
 * the owned stock decides whether the flag changes or the switch springs back. ToggleOf and
 * HandlerOf tie each booster to its switch and handler, for attaching as well as for removal.
 */
#include "gameplay/props/PropsHub.h"

#include <array>
#include <string>

#include "core/base/Text.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

namespace game {

ENG_REGISTER(PropsHub, "PropsHub") {
  t.Field("NoFireToggle", &PropsHub::NoFireToggle)
      .Field("DoubleCoinToggle", &PropsHub::DoubleCoinToggle)
      .Field("QuickCookToggle", &PropsHub::QuickCookToggle)
      .Field("nofire", &PropsHub::nofire)
      .Field("doubleCoin", &PropsHub::doubleCoin)
      .Field("quickCook", &PropsHub::quickCook)
      .Field("NoFireBlackNum", &PropsHub::NoFireBlackNum)
      .Field("DoubleCoinNum", &PropsHub::DoubleCoinNum)
      .Field("QuickCookNum", &PropsHub::QuickCookNum)
      .Field("propUnlockIndex", &PropsHub::propUnlockIndex)
      .Method("ShwoProp", &PropsHub::ShwoProp)
      .Method("UpdateNum", &PropsHub::UpdateNum)
      .Method("CheckPos", &PropsHub::CheckPos)
      .Method("OnNoFireToggelOn", &PropsHub::OnNoFireToggelOn)
      .Method("OnDoubleCoinToggelOn", &PropsHub::OnDoubleCoinToggelOn)
      .Method("OnQuickCookToggelOn", &PropsHub::OnQuickCookToggelOn);
}

namespace {

constexpr const char* kTag = "PropsHub";
// Indexed by booster value, so the strings must keep that order. If kBoosterCount grows without a
// new string, the added entry is a null pointer.
constexpr std::array<const char*, GlobalData::kBoosterCount> kFlagLogs = {
    "IsOpenNoFireBlack:{0}", "IsOpenDoubleCoin:{0}", "IsOpenQuickCook:{0}"};

// A switch that is not set or has no such child is passed over silently, so a template may leave
// out these marks.
void SetChildActive(eng::ui::Toggle* toggle, const char* child, bool active) {
  if (!toggle) return;
  if (eng::Element* e = toggle->element().FindChild(child)) e->SetActive(active);
}

}  // namespace

void PropsHub::OnEnabled() {
  ins_ = eng::Ref<PropsHub>(this);
}

// Removes the same pairs of object and method that ShwoProp attached, so a switch that outlives
// the hub no longer calls it.
void PropsHub::OnDestroyed() {
  for (int i = 0; i < GlobalData::kBoosterCount; ++i) {
    const auto b = static_cast<GlobalData::Booster>(i);
    if (eng::ui::Toggle* toggle = ToggleOf(b))
      toggle->onValueChanged.RemoveListener(eng::Callback<bool>(this, HandlerOf(b)));
  }
}

// The default case serves the no-burning booster and would also catch a newly added one, so a new
// booster needs its own case here and in HandlerOf.
eng::ui::Toggle* PropsHub::ToggleOf(GlobalData::Booster b) const {
  switch (b) {
    case GlobalData::DoubleCoinBooster:
      return DoubleCoinToggle.get();
    case GlobalData::QuickCookBooster:
      return QuickCookToggle.get();
    default:
      return NoFireToggle.get();
  }
}

// Must pair up with ToggleOf: a mismatch would make one switch change another booster's flag.
PropsHub::Handler PropsHub::HandlerOf(GlobalData::Booster b) const {
  switch (b) {
    case GlobalData::DoubleCoinBooster:
      return &PropsHub::OnDoubleCoinToggelOn;
    case GlobalData::QuickCookBooster:
      return &PropsHub::OnQuickCookToggelOn;
    default:
      return &PropsHub::OnNoFireToggelOn;
  }
}

void PropsHub::ShwoProp(int cutLevelIndex) {
  for (int i = 0; i < GlobalData::kBoosterCount; ++i) {
    const auto b = static_cast<GlobalData::Booster>(i);
    eng::ui::Toggle* toggle = ToggleOf(b);
    if (!toggle) {
      eng::Log::Warning(kTag, "booster switch " + std::to_string(i) + " is not set");
      continue;
    }
    // A booster without an entry in propUnlockIndex is open, not locked. With the default keys,
    // level 11900 is below 11901 and locks the double coins; level 11901 opens them.
    const bool locked = static_cast<size_t>(i) < propUnlockIndex.size() &&
                        cutLevelIndex < propUnlockIndex[static_cast<size_t>(i)];
    SetChildActive(toggle, kLockImg, locked);
    toggle->interactable = !locked;
    // A fresh panel shows what is really switched on, so a booster chosen before the level reads as
    // chosen in the pause and can be switched off there.
    const bool on = GlobalData::BoosterFlag(b);
    // Set without notifying, because on a repeated call the handler is already attached and would
    // treat this as a tap, running the stock check and CheckPos.
    toggle->SetIsOnWithoutNotify(on);
    ShowChosen(b, on);
    const eng::Callback<bool> handler(this, HandlerOf(b));
    // Removing before adding leaves a single listener after repeated calls; two would run OnToggle
    // twice for each tap.
    toggle->onValueChanged.RemoveListener(handler);
    toggle->onValueChanged.AddListener(handler);
  }
  UpdateNum();
}

void PropsHub::UpdateNum() {
  GlobalData* gd = GlobalData::Ins();
  // Without player state the stocks read as zero, and the texts show that.
  NoFireBlackNum = gd ? gd->SuperCookerNum() : 0;
  DoubleCoinNum = gd ? gd->IncomeDoubleNum() : 0;
  QuickCookNum = gd ? gd->QuickCookNum() : 0;
  if (nofire) nofire->text = Text::Format("{0}", NoFireBlackNum);
  if (doubleCoin) doubleCoin->text = Text::Format("{0}", DoubleCoinNum);
  if (quickCook) quickCook->text = Text::Format("{0}", QuickCookNum);
}

void PropsHub::CheckPos() {
  GlobalData* gd = GlobalData::Ins();
  if (!gd) return;
  const eng::Scene* scene = eng::SceneManager::GetActiveScene();
  // Writes false as well as true, so a switch used outside the level scene clears an earlier mark.
  gd->isChooseInPause = scene && scene->name() == kRestaurantScene;
}

void PropsHub::OnToggle(GlobalData::Booster b, bool isOn) {
  bool& flag = GlobalData::BoosterFlag(b);
  GlobalData* gd = GlobalData::Ins();
  // The cast relies on each booster having the same number as its prop. Without player state the
  // stock is zero, so boosters can be switched off but not on.
  const int stock = gd ? gd->PropNum(static_cast<GlobalData::Prop>(b)) : 0;
  // Switching off always works, so a booster left on with its stock spent can still be dropped.
  if (stock > 0 || !isOn) {
    flag = isOn;
    ShowChosen(b, isOn);
    // Only an accepted change marks the pause's choice; a switch that springs back leaves the mark
    // as it was.
    CheckPos();
  } else if (eng::ui::Toggle* toggle = ToggleOf(b)) {
    // None owned: the switch springs back rather than showing a booster that is not on.
    toggle->SetIsOnWithoutNotify(false);
  }
  // The flag is a reference, so this logs the state after the decision: a refused tap on a booster
  // that was off logs it as still off.
  eng::Log::Info(kTag, Text::Format(kFlagLogs[static_cast<size_t>(b)], flag));
}

void PropsHub::ShowChosen(GlobalData::Booster b, bool chosen) {
  SetChildActive(ToggleOf(b), kChooseState, chosen);
}

}  // namespace game
