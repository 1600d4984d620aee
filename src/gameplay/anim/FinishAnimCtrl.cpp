/*
 * Flies copies of templates between world positions and runs the caller's actions around the
 * flight. A pooled flight picks a template, gets a copy from SpawnAt, starts a shrink and a move
 * on it side by side, and lets the move's completion hand the copy back through Despawn. Dish
 * flights read CutUseList, so OnFirstRun has to come before them; until then Pick finds nothing
 * and the actions run without a flight. Completions hold Refs and test them again on landing,
 * since the controller or the copy may be gone by then.
 */
#include "gameplay/anim/FinishAnimCtrl.h"

#include <stdexcept>

#include "core/pool/PoolTemplate.h"
#include "core/timer/Timer.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ReflectionJson.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "ui/tween/UITweener.h"

namespace game {

ENG_REGISTER(FinishAnimCtrl, "FinishAnimCtrl") {
  // CorrectAnim and CutUseList are left out: both are filled at run time, by PlayCorrect and
  // OnFirstRun.
  t.Field("MTransform", &FinishAnimCtrl::MTransform)
      .Field("AnimPool", &FinishAnimCtrl::AnimPool)
      .Field("RubbishPos", &FinishAnimCtrl::RubbishPos)
      .Field("Props", &FinishAnimCtrl::Props)
      .Field("AnimFoodObjs1", &FinishAnimCtrl::AnimFoodObjs1)
      .Field("AnimFoodObjs2", &FinishAnimCtrl::AnimFoodObjs2)
      .Field("AnimFoodObjs3", &FinishAnimCtrl::AnimFoodObjs3)
      .Field("AnimFoodObjs4", &FinishAnimCtrl::AnimFoodObjs4)
      .Field("coinImg", &FinishAnimCtrl::coinImg)
      .Field("dishImg", &FinishAnimCtrl::dishImg)
      .Field("goodImg", &FinishAnimCtrl::goodImg)
      .Field("CorrectImg", &FinishAnimCtrl::CorrectImg);
}

namespace {

constexpr const char* kTag = "FinishAnimCtrl";

// Lets callers pass an empty action; calling an empty std::function directly would throw.
void Run(const FinishAnimCtrl::Action& fn) {
  if (fn) fn();
}

}  // namespace

void FinishAnimCtrl::OnCreated() {
  if (!MTransform) MTransform = eng::Ref<eng::Element>(&element());
}

// Copies the hall's list once, so a later change of CurrentHall does not switch the flying food.
void FinishAnimCtrl::OnFirstRun() {
  switch (GlobalData::CurrentHall) {
    case 1:
      CutUseList = AnimFoodObjs1;
      break;
    case 2:
      CutUseList = AnimFoodObjs2;
      break;
    case 3:
      CutUseList = AnimFoodObjs3;
      break;
    case 4:
      CutUseList = AnimFoodObjs4;
      break;
    default:
      // With an empty list every dish lookup fails, and dish flights come down to running their
      // actions.
      CutUseList.clear();
      break;
  }
}

eng::Ref<eng::Template> FinishAnimCtrl::Pick(const std::vector<eng::Ref<eng::Template>>& list, int index,
                                             const char* what) const {
  // An empty entry counts as missing, like an index past the end: with 5 listed, 4 is the last
  // valid index and 5 is logged.
  if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[index]) {
    eng::Log::Error(kTag, std::string(what) + " " + std::to_string(index) + " has no template (" +
                              std::to_string(list.size()) + " listed)");
    return nullptr;
  }
  return list[index];
}

eng::Element* FinishAnimCtrl::Bin(int hall) const {
  // Halls count from 1: with two bins, hall 2 reads RubbishPos[1], while halls 0 and 3 are logged
  // and give null.
  if (hall < 1 || static_cast<size_t>(hall) > RubbishPos.size() || !RubbishPos[hall - 1]) {
    eng::Log::Error(kTag, "no bin position for hall " + std::to_string(hall));
    return nullptr;
  }
  return RubbishPos[hall - 1].get();
}

eng::Element* FinishAnimCtrl::SpawnAt(const eng::Ref<eng::Template>& tmpl, const eng::Vec3& pos,
                                      const char* what) {
  // No log here, because Pick has already reported the missing template.
  if (!tmpl) return nullptr;
  if (!AnimPool) {
    eng::Log::Error(kTag, std::string("no AnimPool for the flight of ") + what);
    return nullptr;
  }
  eng::Element* item = AnimPool->Spawn(PoolTemplate(tmpl.get()));
  if (!item) return nullptr;
  // The move tweens are given only their end point, so the start of the flight has to be set here.
  item->transform().set_position(pos);
  item->transform().set_localScale(eng::Vec3(1));
  return item;
}

// Takes a raw pointer, so each completion tests its Ref before calling this.
void FinishAnimCtrl::Despawn(eng::Element* item) {
  if (AnimPool) AnimPool->Despawn(eng::Ref<eng::Element>(item), false);
}

eng::Element* FinishAnimCtrl::CorrectMark(eng::Element& item) const {
  // An empty CorrectImg means no mark, and the child search is skipped.
  return CorrectImg.empty() ? nullptr : item.Find(CorrectImg);
}

void FinishAnimCtrl::PlayCorrect(eng::Element& item) {
  eng::Element* mark = CorrectMark(item);
  if (!mark) {
    eng::Log::Warning(kTag, item.name() + " has no child \"" + CorrectImg + "\" to play");
    return;
  }
  mark->SetActive(true);
  std::vector<UITweener*> tweens = mark->GetComponents<UITweener>();
  // Only the first tween is kept, or null when the mark has none; the loop below plays them all.
  CorrectAnim = tweens.empty() ? nullptr : tweens.front();
  for (UITweener* tw : tweens) {
    // On a reused copy the tweens stand where the last landing left them, so they are rewound
    // before playing.
    tw->ResetToBeginning();
    tw->PlayForward();
  }
}

void FinishAnimCtrl::DoFinishAnim(int dishId, const eng::Vec3& start, const eng::Vec3& end, Action onFinish) {
  eng::Element* item = SpawnAt(Pick(CutUseList, dishId, "dish"), start, "a served dish");
  if (!item) {
    // Nothing to show, but the order must still take its dish.
    Run(onFinish);
    return;
  }
  // A reused copy still shows the mark of its last landing.
  if (eng::Element* mark = CorrectMark(*item)) mark->SetActive(false);
  // Same length as the move, so the dish reaches half size just as it arrives.
  eng::Tweens::Scale(item->transform(), 0.5f, kFinishFlight);
  eng::Ref<eng::Element> ref(item);
  eng::Ref<FinishAnimCtrl> self(this);
  eng::Tweens::Move(item->transform(), end, kFinishFlight).OnComplete([self, ref, onFinish] {
    if (!self || !ref) return;
    self->PlayCorrect(*ref.get());
    // The mark stays visible during this wait; onFinish therefore comes about 0.8 s after
    // take-off, 0.3 of flight plus 0.5 of linger.
    PaskTool::Timer::WaitToDo(eng::Ref<eng::Behaviour>(self.get()), kFinishLinger,
                              eng::Callback<>([self, ref, onFinish] {
                                if (ref) self->Despawn(ref.get());
                                Run(onFinish);
                              }));
  });
}

void FinishAnimCtrl::DoFinishAnim_2(int dishId, const eng::Vec3& start, int hall, Action onPlay,
                                    Action onFinish) {
  eng::Ref<eng::Template> tmpl = Pick(CutUseList, dishId, "dish");
  // Each lookup runs only if the one before succeeded, so a missing bin is found before a copy is
  // taken from the pool.
  eng::Element* bin = tmpl ? Bin(hall) : nullptr;
  eng::Element* item = bin ? SpawnAt(tmpl, start, "food to the bin") : nullptr;
  if (!item) {
    // The food is gone from the station either way; let the caller finish its side.
    Run(onPlay);
    Run(onFinish);
    return;
  }
  if (eng::Element* mark = CorrectMark(*item)) mark->SetActive(false);
  // Runs only once a copy exists, and before its tweens start; on both paths onPlay comes before
  // onFinish.
  Run(onPlay);
  eng::Tweens::Scale(item->transform(), 0.5f, kFinishFlight);
  eng::Ref<eng::Element> ref(item);
  eng::Ref<FinishAnimCtrl> self(this);
  // The bin's position is read once, at take-off.
  eng::Tweens::Move(item->transform(), bin->transform().position(), kFinishFlight)
      .OnComplete([self, ref, onFinish] {
        // Only the return to the pool depends on the Refs; onFinish runs regardless.
        if (self && ref) self->Despawn(ref.get());
        Run(onFinish);
      });
}

void FinishAnimCtrl::DoCopyAnim(const eng::Element* source, int hall, Action /*onFinish*/) {
  if (!source) {
    eng::Log::Error(kTag, "DoCopyAnim without an object to copy");
    return;
  }
  eng::Element* bin = Bin(hall);
  if (!bin) return;
  // The copy is made from a live element rather than a pool template, which is why it is destroyed
  // on landing instead of despawned.
  eng::Element* copy = eng::Instantiate(*source, &element());
  if (!copy) return;
  copy->SetActive(true);
  // The copy sits under this element, not under the source's parent, so its world position is set
  // explicitly.
  copy->transform().set_position(source->transform().position());
  eng::Tweens::Scale(copy->transform(), 0.5f, kCopyFlight);
  eng::Ref<eng::Element> ref(copy);
  eng::Tweens::Move(copy->transform(), bin->transform().position(), kCopyFlight).OnComplete([ref] {
    eng::Destroy(ref);
  });
}

void FinishAnimCtrl::DoPropsAnim(int objIndex, const eng::Vec3& start, const eng::Vec3& end,
                                 Action onFinish) {
  eng::Element* item = SpawnAt(Pick(Props, objIndex, "prop"), start, "a prop");
  if (!item) {
    // The prop has been spent already: it still takes effect.
    Run(onFinish);
    return;
  }
  // Shrinking ends 0.25 s before the flight does, so the prop covers the last stretch at half
  // size.
  eng::Tweens::Scale(item->transform(), 0.5f, kPropShrink);
  eng::Ref<eng::Element> ref(item);
  eng::Ref<FinishAnimCtrl> self(this);
  eng::Tweens::Move(item->transform(), end, kPropFlight)
      .SetEase(eng::Ease::Flash)
      .OnComplete([self, ref, onFinish] {
        // The action runs first and the Refs are tested after it, since it may itself remove the
        // controller or the prop.
        Run(onFinish);
        if (self && ref) self->Despawn(ref.get());
      });
}

void FinishAnimCtrl::DoDessertAnim(int objIndex, int count, const eng::Vec3& start,
                                   const std::vector<eng::Vec3>& ends, Action onFinish) {
  // Each copy needs its own end position: 3 asked with 2 ends gives 2 flights.
  if (count > static_cast<int>(ends.size())) {
    eng::Log::Warning(kTag, "dessert flights: " + std::to_string(count) + " asked, " +
                                std::to_string(ends.size()) + " end positions");
    count = static_cast<int>(ends.size());
  }
  // One lookup serves all copies, so a missing template is logged once, and a count of zero logs
  // nothing.
  eng::Ref<eng::Template> tmpl = count > 0 ? Pick(Props, objIndex, "prop") : nullptr;
  eng::Ref<FinishAnimCtrl> self(this);
  for (int i = 0; tmpl && i < count; ++i) {
    eng::Element* item = SpawnAt(tmpl, start, "a dessert");
    if (!item) break;
    eng::Tweens::Scale(item->transform(), 0.5f, kDessertShrink);
    eng::Ref<eng::Element> ref(item);
    eng::Tweens::Move(item->transform(), ends[i], kDessertFlight)
        .SetEase(eng::Ease::Flash)
        .OnComplete([self, ref] {
          if (self && ref) self->Despawn(ref.get());
        });
  }
  // Also reached when no copy could fly, so the dessert's effect does not depend on the animation.
  Run(onFinish);
}

void FinishAnimCtrl::DoMainGoalAnim(MainGoalType goalType, const eng::Vec3& start, const eng::Vec3& end,
                                    bool orderLeave) {
  eng::Ref<eng::Template> tmpl;
  switch (goalType) {
    case MainGoalType::CoinNum:
      tmpl = coinImg;
      break;
    case MainGoalType::DishNum:
      tmpl = dishImg;
      break;
    case MainGoalType::GoodMood:
      // Only this goal looks at orderLeave; coin and dish icons fly either way.
      if (!orderLeave) return;
      tmpl = goodImg;
      break;
    default:
      throw std::out_of_range(
          "Specified argument was out of the range of valid values. (Parameter "
          "'mainGoalType', actual value " +
          std::to_string(static_cast<int>(goalType)) + ")");
  }
  if (!tmpl) {
    eng::Log::Error(kTag, "no icon template for main goal " + std::to_string(static_cast<int>(goalType)));
    return;
  }
  StartRoutine(GoalIcons(tmpl, start, end, true, {}));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references would dangle after the first co_await.
eng::Routine FinishAnimCtrl::GoalIcons(eng::Ref<eng::Template> tmpl, eng::Vec3 start, eng::Vec3 end,
                                       bool jump, Action onDone) {
  std::vector<eng::Ref<eng::Element>> icons;
  if (eng::Element* icon = SpawnAt(tmpl, start, "a goal icon")) icons.emplace_back(icon);
  if (jump) {
    for (const eng::Ref<eng::Element>& icon : icons) {
      // From a start at x 100 the hop goes 15 to 20 units right, to between 115 and 120; z becomes
      // 0 whatever the start's was.
      const eng::Vec3 to(start.x + static_cast<float>(eng::Random::Range(15, 20)),
                         start.y + static_cast<float>(eng::Random::Range(-5, 20)), 0.f);
      eng::Tween hop = eng::Tweens::Jump(icon->transform(), to, 10.f, 1, kGoalJump);
      while (hop.IsActive()) co_await eng::NextFrame{};
    }
  }
  eng::Ref<FinishAnimCtrl> self(this);
  for (const eng::Ref<eng::Element>& icon : icons) {
    // Tested again, as the icon may have gone while the routine was waiting.
    if (!icon) continue;
    // The icon's Ref is copied into the completion, because the flight (0.4 s) outlasts the
    // stagger (0.2 s) and the routine's list may be gone by landing.
    eng::Tweens::Move(icon->transform(), end, kGoalFlight).OnComplete([self, icon] {
      if (self && icon) self->Despawn(icon.get());
    });
    co_await eng::Seconds{kGoalStagger};
  }
  // Follows the last take-off by 0.2 s, so it comes while that icon is still flying.
  Run(onDone);
}

}  // namespace game
