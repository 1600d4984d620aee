/*
 * Keeps live items grouped by root and moves one current focus among them. Registering,
 * unregistering and some key presses only request a choice through _needUpdate; OnLateFrame then
 * picks from the top container and passes the result to Focus, which all focus changes go through.
 * Arrow keys skip the request while an item is current and ask that item for its successor. Back,
 * Menu and Home bypass the current item and go to the last entry of their handler lists.
 * Registration works only after set_Enable(true).
 */
#include "ui/focus/FocusManager.h"

#include <algorithm>

#include "engine/ReflectionJson.h"
#include "engine/ui/Dispatch.h"
#include "engine/ui/EventSystem.h"
#include "ui/focus/FocusCancelItem.h"
#include "ui/focus/FocusHomeItem.h"
#include "ui/focus/FocusInputListener.h"
#include "ui/focus/FocusItem.h"
#include "ui/focus/FocusMenuItem.h"
#include "ui/focus/FocusRoot.h"
#include "ui/focus/FocusShieldCancelItem.h"

ENG_REGISTER(game::FocusManager, "FocusManager") {
  t.Property("Enable", &game::FocusManager::Enable, &game::FocusManager::set_Enable);
  t.Property("ClickEnable", &game::FocusManager::ClickEnable, &game::FocusManager::set_ClickEnable);
  t.Property("CanUpdate", &game::FocusManager::CanUpdate, &game::FocusManager::set_CanUpdate);
}

namespace game {

namespace {

// A root that is gone, or an item registered without one, navigates as level 0, layer 0.
int PriorityOf(const FocusContainer& c) {
  const FocusRoot* r = c.Root.get();
  return r ? r->PriorityLevel : 0;
}

int LayerOf(const FocusRoot* r) {
  return r ? r->RootLayer : 0;
}

// Identity: a container made without a root matches only a missing root.
bool IsRootOf(const FocusContainer& c, const FocusRoot* root) {
  // Compares the raw pointer for a missing root, so a container whose root has died is not
  // mistaken for one made without a root.
  return root ? c.Root.get() == root : c.Root.raw() == nullptr;
}

void AppendLive(FocusItemList& out, const FocusContainer& c) {
  for (const auto& item : c.Items)
    if (FocusItem* i = item.get()) out.push_back(i);
}

bool Contains(const FocusItemList& list, const FocusItem* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// ---------------------------------------------------------------- instance and switch

FocusManager* FocusManager::Ins() {
  // A destroyed manager reads as null here, so the next call builds a new one.
  if (FocusManager* m = instance_.get()) return m;
  eng::Element* e = eng::CreateElement("FocusManager(AUTO)");
  eng::KeepAcrossScenes(e);
  auto* manager = e->AddComponent<FocusManager>();
  // Stored before the listener is added, so that a call to Ins during the listener's creation
  // finds this manager instead of making a second.
  instance_ = eng::Ref<FocusManager>(manager);
  e->AddComponent<FocusInputListener>();
  return manager;
}

FocusManager* FocusManager::Existing() {
  return instance_.get();
}

void FocusManager::set_Enable(bool value) {
  // Only the change from off to on initialises; setting true again keeps the current gates and
  // handlers.
  if (value && !_enable) Initialise();
  _enable = value;
}

void FocusManager::Initialise() {
  OnLoseFocus();
  clickEnable_ = true;
  canUpdate = true;
  AttachKeys();
  // The handover is looked up at each call, so a pointer component that installs itself after the
  // switch-on is still reached.
  OnGetFocus = Delegate<FocusItem*>([](FocusItem* item) {
    if (pointerHandover_) pointerHandover_(item);
  });
}

// Once only: a second switch-on must not make every key act twice.
void FocusManager::AttachKeys() {
  FocusInputListener* keys = FocusInputListener::Ins();
  // With no listener yet the mark stays unset, and a later switch-on tries again.
  if (keysAttached_ || !keys) return;
  keysAttached_ = true;
  keys->OnPointerDown += Delegate<>(this, &FocusManager::OnOkDown);
  keys->OnPointerUp += Delegate<>(this, &FocusManager::OnOkUp);
  keys->OnBackDown += Delegate<>(this, &FocusManager::OnBackDown);
  keys->OnBackUp += Delegate<>(this, &FocusManager::OnBackUp);
  keys->OnMenu += Delegate<>(this, &FocusManager::OnMenuKey);
  keys->OnHome += Delegate<>(this, &FocusManager::OnHomeKey);
  keys->OnLeft += Delegate<>(this, &FocusManager::OnLeftKey);
  keys->OnRight += Delegate<>(this, &FocusManager::OnRightKey);
  keys->OnUp += Delegate<>(this, &FocusManager::OnUpKey);
  keys->OnDown += Delegate<>(this, &FocusManager::OnDownKey);
}

// Does not consult ClickEnable; a caller that must respect that gate checks it first.
void FocusManager::SendClickMessage(eng::Element& target) {
  eng::ui::PointerEvent ev(eng::ui::EventSystem::current());
  ev.pointerPress = &target;
  ev.eligibleForClick = true;
  ev.clickCount = 1;
  eng::ui::ExecuteClick(&target, ev);
}

// ---------------------------------------------------------------- registry

FocusContainer* FocusManager::FindContainer(const FocusRoot* root) {
  for (auto& c : Containers)
    if (IsRootOf(c, root)) return &c;
  return nullptr;
}

void FocusManager::Register(FocusRoot* root, FocusItem* item, const std::function<void()>& onDone) {
  // Calls made while off are dropped, not queued: an item registered then has to register again
  // after the switch-on.
  if (!_enable) return;
  FocusContainer* c = FindContainer(root);
  if (!c) {
    // Appending matters: the position in Containers breaks ties between equal priority levels.
    Containers.push_back(FocusContainer{eng::Ref<FocusRoot>(root), {}});
    c = &Containers.back();
  }
  if (item && std::none_of(c->Items.begin(), c->Items.end(),
                           [item](const eng::Ref<FocusItem>& r) { return r.raw() == item; }))
    c->Items.push_back(eng::Ref<FocusItem>(item));
  // Runs for a null or already registered item too, and before the new choice is requested.
  if (onDone) onDone();
  StartReChoice();
}

void FocusManager::UnRegister(FocusRoot* root, FocusItem* item) {
  if (!_enable) return;
  for (auto it = Containers.begin(); it != Containers.end(); ++it) {
    if (!IsRootOf(*it, root)) continue;
    if (item) std::erase_if(it->Items, [item](const eng::Ref<FocusItem>& r) { return r.raw() == item; });
    // The erase invalidates the iterator, so the loop must end right after it; there is at most
    // one container per root.
    if (it->Items.empty()) Containers.erase(it);
    break;
  }
  StartReChoice();
}

void FocusManager::StartReChoice() {
  StartRoutine(ReChoice());
}

eng::Routine FocusManager::ReChoice() {
  // The frame's wait lets a screen register all its items first. Ten registrations start ten
  // routines, yet they set one flag and cause one choice. canUpdate is read after the wait, so its
  // latest value decides.
  co_await eng::NextFrame{};
  _needUpdate = canUpdate;
}

FocusContainer* FocusManager::LastFocusContainer() {
  // Purging comes first, so a screen whose items have all died cannot win on its level. The
  // returned pointer points into Containers and is valid only until that vector changes.
  for (auto& c : Containers) std::erase_if(c.Items, [](const eng::Ref<FocusItem>& r) { return !r; });
  std::erase_if(Containers, [](const FocusContainer& c) { return c.Items.empty(); });
  FocusContainer* top = nullptr;
  for (auto& c : Containers)
    if (!top || PriorityOf(c) >= PriorityOf(*top)) top = &c;  // the latest of equal levels wins
  return top;
}

std::optional<FocusItemList> FocusManager::LastFocusItems() {
  FocusContainer* top = LastFocusContainer();
  if (!top) return std::nullopt;
  FocusItemList out;
  const int layer = LayerOf(top->Root.get());
  // A top container on layer 3 with level 0 is joined by the other roots of layer 3; with level 1
  // it offers its own items only.
  if (layer == 0 || PriorityOf(*top) > 0) {
    AppendLive(out, *top);
    return out;
  }
  for (const auto& c : Containers)
    if (LayerOf(c.Root.get()) == layer) AppendLive(out, c);
  return out;
}

std::optional<FocusItemList> FocusManager::CurrentFocusItems() const {
  const FocusItem* current = CurrentFocusItem.get();
  if (!current) return std::nullopt;
  const FocusRoot* root = current->Root.get();
  const int layer = LayerOf(root);
  FocusItemList out;
  bool matched = false;
  for (const auto& c : Containers) {
    // Unlike in LastFocusItems, a non-zero layer joins its roots whatever their level. On layer 0
    // only the container of the item's own root matches.
    const bool match = layer != 0 ? c.Root && c.Root->RootLayer == layer : IsRootOf(c, root);
    if (!match) continue;
    matched = true;
    AppendLive(out, c);
  }
  if (!matched) return std::nullopt;
  return out;
}

void FocusManager::AddFirstFocus(const std::string& key) {
  if (!ContainsFirstFocus(key)) FirstFocusItems.push_back(key);
}

void FocusManager::RemoveFirstFocus(const std::string& key) {
  std::erase(FirstFocusItems, key);
}

bool FocusManager::ContainsFirstFocus(const std::string& key) const {
  return std::find(FirstFocusItems.begin(), FirstFocusItems.end(), key) != FirstFocusItems.end();
}

// ---------------------------------------------------------------- the current item

void FocusManager::OnLateFrame() {
  if (!_needUpdate) return;
  // Cleared before choosing, so that a request raised by a focus callback survives until the next
  // late step.
  _needUpdate = false;
  ChooseCurrent();
}

void FocusManager::ChooseCurrent() {
  std::optional<FocusItemList> candidates = LastFocusItems();
  FocusItem* choice = nullptr;
  if (!Containers.empty() && candidates && !candidates->empty()) {
    const FocusItemList& list = *candidates;
    auto pick = [&](auto pred) -> FocusItem* {
      auto it = std::find_if(list.begin(), list.end(), pred);
      return it != list.end() ? *it : nullptr;
    };
    FocusItem* current = CurrentFocusItem.get();
    // The order of the picks is the priority: an active forced item beats even the current one,
    // the current one beats remembered first-focus items, and ties go to the earliest in the list.
    choice = pick([](FocusItem* i) { return i->IsActive() && i->ForceFirstFocus; });
    if (!choice && current && Contains(list, current)) choice = current;
    if (!choice)
      choice = pick([this](FocusItem* i) {
        return i->IsActive() && (i->FirstFocus || ContainsFirstFocus(i->EncodeString()));
      });
    // Even an inactive first item, so that a later arrow key has somewhere to search from.
    if (!choice) choice = list.front();
  }
  // Set before Focus so that OnFocused already sees it. With no choice at all, Focus(nullptr)
  // clears the current item.
  if (choice) choice->UseLerpEffect = false;
  Focus(choice);
}

void FocusManager::Focus(FocusItem* item) {
  FocusItem* current = CurrentFocusItem.get();
  if (item == current) return;
  // The old item hears of the loss while it is still CurrentFocusItem; the new one hears of the
  // gain once it has taken that place.
  if (current) current->OnLostFocuse();
  CurrentFocusItem = eng::Ref<FocusItem>(item);
  if (item) {
    item->OnFocused();
    OnGetFocus(item);
  } else {
    OnLoseFocus();
  }
}

void FocusManager::FocusDelayed(FocusItem* item) {
  StartRoutine(DelayedFocus(eng::Ref<FocusItem>(item)));
}

// The reference is taken by value because the coroutine outlives the call that started it.
eng::Routine FocusManager::DelayedFocus(eng::Ref<FocusItem> item) {
  co_await eng::Frames{4};
  // A given item destroyed meanwhile reads as none, as it would when given none.
  FocusItem* target = item.get();
  FocusItem* current = CurrentFocusItem.get();
  // The root comparison applies only when both items exist, so a null target clears the focus
  // whatever the current root.
  if (!current || !target || current->Root == target->Root) Focus(target);
}

// ---------------------------------------------------------------- keys

void FocusManager::OnArrow(FocusDirType dir) {
  FocusItem* current = CurrentFocusItem.get();
  if (!current) {
    _needUpdate = canUpdate;  // chosen in this frame's late step
    return;
  }
  std::optional<FocusItemList> candidates = CurrentFocusItems();
  // An item with nowhere to go can return itself, as FocusItemWithExcept::Get does, and Focus then
  // does nothing.
  Focus(current->Get(dir, candidates ? &*candidates : nullptr));
}

void FocusManager::OnOkDown() {
  if (FocusItem* current = CurrentFocusItem.get()) current->OnPointerDown();
}

void FocusManager::OnOkUp() {
  if (FocusItem* current = CurrentFocusItem.get()) current->OnPointerUp();
}

void FocusManager::BackRule(bool release) {
  if (CancelItems.empty()) return;
  // Only the newest handler is considered; if its reference is dead the key does nothing, with no
  // fallback to an older one.
  FocusCancelItem* handler = CancelItems.back().get();
  if (!ShieldCancelItems.empty()) {
    // With a shield enabled, the handler must belong to the root of the top container. Press and
    // release are checked separately, so the outcome can differ if the top screen changes in
    // between.
    FocusContainer* top = LastFocusContainer();
    if (!top || !handler || top->Root != handler->Root) return;
  }
  if (!handler) return;
  if (release)
    handler->OnBackUp();
  else
    handler->OnBackDown();
}

void FocusManager::OnMenuKey() {
  if (MenuItems.empty()) return;
  if (FocusMenuItem* handler = MenuItems.back().get()) handler->OnMenu();
}

void FocusManager::OnHomeKey() {
  if (HomeItems.empty()) return;
  if (FocusHomeItem* handler = HomeItems.back().get()) handler->OnHome();
}

}  // namespace game
