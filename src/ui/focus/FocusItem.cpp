/*
 * Ties an element to the focus manager along two paths, registration and movement. Registration is
 * a routine that pauses the manager's updates, waits two frames, resolves Root and resumes updates
 * from the callback it hands over. A move enters through Get, which ends at a set neighbour, at
 * the winner of the scored search or at the item itself. FirstFocus links moves and clicks: a
 * click sets it and an unblocked move clears it, with a copy in the manager when TraceFirstFocus
 * is on.
 */
#include "ui/focus/FocusItem.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "ui/util/KanviGrey.h"

ENG_REGISTER(game::FocusItem, "FocusItem") {
  using I = game::FocusItem;
  t.Field("ForceFirstFocus", &I::ForceFirstFocus);
  t.Field("FirstFocus", &I::FirstFocus);
  t.Field("TraceFirstFocus", &I::TraceFirstFocus);
  t.Field("Root", &I::Root);
  t.Field("OffsetPos", &I::OffsetPos);
  t.Field("ForceFocusPos", &I::ForceFocusPos);
  t.Field("IsShowEffect", &I::IsShowEffect);
  t.Field("UseLerpEffect", &I::UseLerpEffect);
  t.Field("IgnoreAlpha", &I::IgnoreAlpha);
  t.Field("DisWeight", &I::DisWeight);
  t.Field("AngleWeight", &I::AngleWeight);
  t.Field("RootWeight", &I::RootWeight);
  t.Field("Dot", &I::Dot);
  t.Field("DisableLeft", &I::DisableLeft);
  t.Field("Left", &I::Left);
  t.Field("DisableRight", &I::DisableRight);
  t.Field("Right", &I::Right);
  t.Field("DisableUp", &I::DisableUp);
  t.Field("Up", &I::Up);
  t.Field("DisableDown", &I::DisableDown);
  t.Field("Down", &I::Down);
  t.Field("isActive", &I::isActive);
}

namespace game {

// ---------------------------------------------------------------- registration

void FocusItem::OnCreated() {
  // The world is kept so that OnDestroyed removes the listener from the one it was added to,
  // whatever Current() then returns.
  listenerWorld_ = &eng::World::Current();
  eng::Ref<FocusItem> self(this);
  // The callback holds a Ref and tests it, so a call after the item is gone does nothing.
  sceneListener_ = listenerWorld_->AddSceneLoadedListener([self](eng::Scene&) {
    if (FocusItem* item = self.get()) item->OnSceneLoaded();
  });
}

void FocusItem::OnDestroyed() {
  if (listenerWorld_ && sceneListener_) listenerWorld_->RemoveSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

void FocusItem::OnEnabled() {
  StartRoutine(Register());
}

void FocusItem::OnDisabled() {
  if (FocusManager* m = FocusManager::Existing()) m->UnRegister(Root.get(), this);
}

// Items kept across a scene load register again, so the new scene's screens see them.
void FocusItem::OnSceneLoaded() {
  if (IsActive()) StartRoutine(Register());
}

eng::Routine FocusItem::Register() {
  // The pause starts before the first wait, so it covers both frames and lasts until the callback
  // below turns updates back on.
  FocusManager::Ins()->set_CanUpdate(false);
  co_await eng::NextFrame{};
  co_await eng::NextFrame{};
  FindRoot();
  eng::Ref<FocusManager> manager(FocusManager::Ins());
  manager->Register(Root.get(), this, [manager] {
    if (manager) manager->set_CanUpdate(true);
  });
}

void FocusItem::FindRoot() {
  if (!Root) Root = element().FindInParents<FocusRoot>();
}

// ---------------------------------------------------------------- state

bool FocusItem::IsActive() const {
  bool a = true;
  const eng::ui::Image* image = element().GetComponent<eng::ui::Image>();
  // An image that takes no raycasts or is grey rules the item out even when IgnoreAlpha is set.
  if (image) a = image->raycastTarget && !KanviGrey::IsGrey(*image);
  if (!IgnoreAlpha) {
    if (image) a = a && image->color.a > 0;
    if (const auto* group = element().GetComponent<eng::ui::CanvasGroup>()) a = a && group->alpha > 0;
  }
  return a && element().activeInHierarchy() && enabled() && isActive;
}

eng::Vec3 FocusItem::GetFocusPos(bool ignorePos) const {
  const eng::Element* target = &element();
  if (!ignorePos)
    if (const eng::Element* forced = ForceFocusPos.get(); forced && forced->activeSelf()) target = forced;
  eng::Vec3 centre;
  if (const eng::RectTransform* rect = target->rectTransform()) {
    auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre wherever the pivot lies.
    centre = (corners[0] + corners[2]) * 0.5f;
  } else {
    centre = target->transform().position();
  }
  return centre + eng::Vec3(OffsetPos.x, OffsetPos.y, 0);
}

std::string FocusItem::EncodeString() const {
  // Names only, so a rebuilt screen's new instance has the same key; missing parts count as empty.
  std::string key;
  // Root Shop, grandparent List, parent Row and element Buy give ShopListRowBuy. HoldFirst and
  // ReleaseFirst each build the key afresh, so these names must stay the same between the two.
  if (const FocusRoot* root = Root.get()) key += root->element().name();
  const eng::Element* parent = element().parent();
  const eng::Element* grandparent = parent ? parent->parent() : nullptr;
  if (grandparent) key += grandparent->name();
  if (parent) key += parent->name();
  key += element().name();
  return key;
}

void FocusItem::HoldFirst() {
  FirstFocus = true;
  if (TraceFirstFocus) FocusManager::Ins()->AddFirstFocus(EncodeString());
}

void FocusItem::ReleaseFirst() {
  FirstFocus = false;
  if (TraceFirstFocus) FocusManager::Ins()->RemoveFirstFocus(EncodeString());
}

// ---------------------------------------------------------------- focus and clicks

void FocusItem::OnFocused() {
  if (OnGetFocus && FocusManager::Ins()->ClickEnable()) OnGetFocus();
  // The toolkit's own selection would act beside the remote's focus.
  if (eng::ui::EventSystem* es = eng::ui::EventSystem::current()) es->SetSelected(nullptr);
}

void FocusItem::OnLostFocuse() {
  if (OnLoseFocus && FocusManager::Ins()->ClickEnable()) OnLoseFocus();
}

void FocusItem::DoPointerClick() {
  FocusManager* m = FocusManager::Ins();
  // Only the click depends on these two conditions; updates resume and the mark is set even when
  // no click is sent.
  if (IsShowEffect && m->ClickEnable()) FocusManager::SendClickMessage(element());
  m->set_CanUpdate(true);
  HoldFirst();
}

// ---------------------------------------------------------------- directions

eng::Vec3 FocusItem::DirVector(FocusDirType dir) {
  switch (dir) {
    case FocusDirType::Left:
      return {-1, 0, 0};
    case FocusDirType::Right:
      return {1, 0, 0};
    case FocusDirType::Up:
      return {0, 1, 0};
    case FocusDirType::Down:
      return {0, -1, 0};
  }
  return {0, 0, 0};
}

bool FocusItem::ValidDir(FocusDirType dir) {
  const int d = static_cast<int>(dir);
  return d >= 0 && d <= 3;
}

bool FocusItem::Blocked(FocusDirType dir) const {
  switch (dir) {
    case FocusDirType::Left:
      return DisableLeft;
    case FocusDirType::Right:
      return DisableRight;
    case FocusDirType::Up:
      return DisableUp;
    case FocusDirType::Down:
      return DisableDown;
  }
  return false;
}

FocusItem* FocusItem::ActiveNeighbour(FocusDirType dir) const {
  FocusItem* n = nullptr;
  switch (dir) {
    case FocusDirType::Left:
      n = Left.get();
      break;
    case FocusDirType::Right:
      n = Right.get();
      break;
    case FocusDirType::Up:
      n = Up.get();
      break;
    case FocusDirType::Down:
      n = Down.get();
      break;
  }
  return n && n->IsActive() ? n : nullptr;
}

// With candidates given, a blocked direction keeps the first-focus mark; other requests drop it,
// even when the search finds nothing and the focus stays here.
FocusItem* FocusItem::Get(FocusDirType dir, const FocusItemList* candidates) {
  if (!candidates) return this;
  if (!ValidDir(dir)) {
    ReleaseFirst();
    return this;
  }
  if (Blocked(dir)) return this;
  if (FocusItem* n = ActiveNeighbour(dir)) {
    ReleaseFirst();
    return n;
  }
  FocusItem* found = Search(DirVector(dir), *candidates);
  ReleaseFirst();
  return found ? found : this;
}

// With DisWeight 1, a nearness above 1.1 means a distance under about 0.91 units; a cosine above
// 0.99 means an angle under about 8 degrees. The bonus then dwarfs the default angle term, which
// is at most 1.
float FocusItem::AlignmentBonus(FocusItem& candidate, float dot, float nearness) const {
  if (dot <= 0.99f || nearness <= 1.1f) return 0;
  const eng::Element* parent = candidate.element().parent();
  return parent == element().parent() || parent == &element() ? 1500.f : 0.f;
}

FocusItem* FocusItem::Search(const eng::Vec3& dir, const FocusItemList& candidates) {
  return SearchWith(dir, candidates, Dot, [this](FocusItem& c, float dot, float nearness) {
    return AlignmentBonus(c, dot, nearness);
  });
}

FocusItem* FocusItem::SearchWith(const eng::Vec3& dir, const FocusItemList& candidates, float minDot,
                                 const SearchBonus& bonus) {
  const eng::Vec3 s = GetFocusPos(true);
  FocusItem* best = nullptr;
  float bestScore = 0;
  for (FocusItem* c : candidates) {
    if (!c || c == this || !c->IsActive()) continue;
    const eng::Vec3 v = c->GetFocusPos(true) - s;
    const float length = glm::length(v);
    // A coincident point gets cosine 0, so a minDot of 0 or more drops it on the next line; the
    // zero-length branch catches it for a negative minDot, before the division.
    const float dot = length > 0 ? glm::dot(dir, v / length) : 0.f;
    if (dot <= minDot) continue;
    if (length == 0) {
      eng::Log::Error("找到完全重合的点，跳过" + c->element().name());
      continue;
    }
    const float nearness = DisWeight / length;
    // With both weights 1, a candidate 2 units straight ahead scores 0.5 + 1 = 1.5, while one 1
    // unit away at 45 degrees scores 1 + 0.71 = 1.71 and wins.
    float score = nearness + AngleWeight * dot;
    if (bonus) score += bonus(*c, dot, nearness);
    if (c->Root == Root) score += RootWeight;
    // On a tie the earlier candidate stays, so list order matters; a score of 0 or less is never
    // chosen.
    if (score > bestScore) {
      best = c;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace game
