/*
 * Runs a row of drink cups on one shared timer: OnInit shows the cups the machine level allows and
 * starts a making round, and the end of a round marks them all full. A tap goes through
 * OnFinishedJuiceClick, which offers the drink through the SearchCutJuice link; the cup is emptied
 * and a new round started only when that link runs its callback. cutActiveDrink and full_ are
 * parallel lists rebuilt together in OnInit, so a button's cup index must first be mapped by
 * ActiveIndexOf.
 */
#include "gameplay/stations/DrinkStateControl.h"

#include <algorithm>
#include <string>

#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "ui/audio/AudioManager.h"

namespace game {

ENG_REGISTER(DrinkStateControl, "DrinkStateControl") {
  t.Field("DrinkStateIndex", &DrinkStateControl::DrinkStateIndex)
      .Field("unlockSeqIndex", &DrinkStateControl::unlockSeqIndex)
      .Field("sellindex", &DrinkStateControl::sellindex)
      .Field("juiceFillTime", &DrinkStateControl::juiceFillTime)
      .Field("juiceHub", &DrinkStateControl::juiceHub)
      .Field("timerImg", &DrinkStateControl::timerImg)
      .Field("JuicesTransforms", &DrinkStateControl::JuicesTransforms)
      .Method("OnInit", &DrinkStateControl::OnInit)
      .Method("OnFinishedJuiceClick", &DrinkStateControl::OnFinishedJuiceClick)
      .Method("EnableBtn", &DrinkStateControl::EnableBtn)
      .Method("DisableBtn", &DrinkStateControl::DisableBtn)
      .Method("FillLackJuiceEmpty", &DrinkStateControl::FillLackJuiceEmpty);
}

namespace {

constexpr const char* kTag = "DrinkStateControl";
// A level list with fewer than three entries has no such entry; the level is then 0 and no cup is
// shown.
constexpr size_t kMachineLevelEntry = 2;

void Show(eng::Element& parent, const char* child, bool shown) {
  if (eng::Element* e = parent.FindChild(child)) e->SetActive(shown);
}

void SetInteractable(eng::Element& cup, bool on) {
  if (auto* button = cup.GetComponent<eng::ui::Button>()) button->interactable = on;
}

void PlayVoice(const char* clip) {
  AudioManager* audio = AudioManager::Ins();
  if (AudioPlayer* p = audio ? audio->VoicePlayer.get() : nullptr) p->Play(clip);
}

void PlaySfx(const char* clip) {
  AudioManager* audio = AudioManager::Ins();
  if (AudioPlayer* p = audio ? audio->SfxPlayer.get() : nullptr) p->Play(clip);
}

}  // namespace

void DrinkStateControl::OnInit() {
  GlobalData* gd = GlobalData::Ins();
  cutHallItemLevelArr = gd ? gd->GetCutHallItemLevelArr() : std::vector<int>{};
  // The machine's own upgrade level decides how many cups it has; never more cups than the scene holds.
  const int level =
      cutHallItemLevelArr.size() > kMachineLevelEntry ? cutHallItemLevelArr[kMachineLevelEntry] : 0;
  // With 3 cups in the scene, level 2 gives 2, level 5 gives 3 and level -1 gives 0; the last two
  // are logged because the clamp changed them.
  cutCanShowJuiceNum = std::clamp(level, 0, static_cast<int>(JuicesTransforms.size()));
  if (cutCanShowJuiceNum != level)
    eng::Log::Error(kTag, "drink machine level " + std::to_string(level) + " does not fit its " +
                              std::to_string(JuicesTransforms.size()) + " cups");
  makingDrinkTime = gd ? static_cast<float>(gd->GetCutItemCdTime(unlockSeqIndex, sellindex)) : 0.f;

  if (eng::Element* hub = juiceHub.get())
    for (const auto& child : hub->children()) child->SetActive(false);
  cutActiveDrink.clear();
  for (int i = 0; i < cutCanShowJuiceNum; ++i) {
    eng::Element* cup = JuicesTransforms[static_cast<size_t>(i)].get();
    // An unset cup is skipped, so positions shift: if cup 0 is unset, cup 1 takes position 0 in
    // cutActiveDrink.
    if (!cup) continue;
    cup->SetActive(true);
    cutActiveDrink.emplace_back(cup);
  }
  full_.assign(cutActiveDrink.size(), false);
  for (const auto& cup : cutActiveDrink) SetCup(*cup, false);
  StartMaking();
}

void DrinkStateControl::StartMaking() {
  PlayVoice(kMakingSound);
  TimerImg* timer = timerImg.get();
  if (!timer) {
    eng::Log::Error(kTag, element().Path() + ": no timer, the cups are filled at once");
    OnMakingEnd();
    return;
  }
  eng::Ref<DrinkStateControl> self(this);
  // The callback reaches the control through the Ref and does nothing when that yields null.
  timer->FillTimerImgGreen(makingDrinkTime, [self] {
    if (DrinkStateControl* d = self.get()) d->OnMakingEnd();
  });
}

void DrinkStateControl::OnMakingEnd() {
  if (TimerImg* timer = timerImg.get()) timer->element().SetActive(false);
  // Every timer refills every active cup: a second cup served meanwhile is full again with the first.
  for (size_t i = 0; i < cutActiveDrink.size(); ++i) {
    if (eng::Element* cup = cutActiveDrink[i].get()) SetCup(*cup, true);
    full_[i] = true;
  }
  PlayVoice(kEndSound);
}

// Changes only the pictures and the button; the caller must update full_ itself, or IsCupFull
// disagrees with what is shown.
void DrinkStateControl::SetCup(eng::Element& cup, bool full) {
  Show(cup, "EmptyImg", !full);
  Show(cup, "FillImg", full);
  SetInteractable(cup, full);
}

int DrinkStateControl::ActiveIndexOf(const eng::Element* cup) const {
  // Without the null test a null cup would match an entry whose own element is null.
  for (size_t i = 0; cup && i < cutActiveDrink.size(); ++i)
    if (cutActiveDrink[i].get() == cup) return static_cast<int>(i);
  return -1;
}

// Takes the scene index, not the position in full_; an inactive cup maps to -1 and counts as not
// full.
bool DrinkStateControl::IsCupFull(int juiceIndex) const {
  if (juiceIndex < 0 || juiceIndex >= static_cast<int>(JuicesTransforms.size())) return false;
  const int active = ActiveIndexOf(JuicesTransforms[static_cast<size_t>(juiceIndex)].get());
  return active >= 0 && full_[static_cast<size_t>(active)];
}

void DrinkStateControl::OnFinishedJuiceClick(int juiceIndex) {
  if (juiceIndex < 0 || juiceIndex >= static_cast<int>(JuicesTransforms.size())) {
    eng::Log::Error(kTag, "no cup " + std::to_string(juiceIndex));
    return;
  }
  eng::Element* cup = JuicesTransforms[static_cast<size_t>(juiceIndex)].get();
  // Only a full cup can be served, whatever made its button clickable.
  if (!IsCupFull(juiceIndex) || !links.SearchCutJuice) return;
  GlobalData* gd = GlobalData::Ins();
  const int sellValue = gd ? gd->CalcStateSellValue(DrinkStateIndex) : 0;
  eng::Ref<DrinkStateControl> self(this);
  eng::Ref<eng::Element> cupRef(cup);
  links.SearchCutJuice(DrinkStateIndex, cup->transform().position(), sellValue, [self, cupRef] {
    DrinkStateControl* d = self.get();
    eng::Element* c = cupRef.get();
    if (!d || !c) return;
    const int active = d->ActiveIndexOf(c);
    if (active < 0 || !d->full_[static_cast<size_t>(active)]) return;  // already served
    d->full_[static_cast<size_t>(active)] = false;
    d->SetCup(*c, false);
    PlaySfx(kClickSound);
    // Has to come last: with no timer StartMaking fills the cups before it returns, and emptying
    // this cup afterwards would undo that.
    d->StartMaking();
  });
}

// Empty cups become clickable too; OnFinishedJuiceClick still turns their taps down.
void DrinkStateControl::EnableBtn() {
  for (const auto& cup : cutActiveDrink)
    if (cup) SetInteractable(*cup, true);
}

void DrinkStateControl::DisableBtn() {
  for (const auto& cup : cutActiveDrink)
    if (cup) SetInteractable(*cup, false);
}

// Shows cups above the machine's level as well, but they do not join cutActiveDrink, so IsCupFull
// stays false for them.
void DrinkStateControl::FillLackJuiceEmpty() {
  for (const auto& cup : JuicesTransforms)
    if (cup) cup->SetActive(true);
}

}  // namespace game
