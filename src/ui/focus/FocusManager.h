#pragma once
// Remote-control focus navigation for TV boxes: the one manager of the process. Items register under
// their screen's root; the manager picks the current item in its late step, moves it on arrow keys,
// forwards OK to it and routes Back, Menu and Home to the newest handler component. Everything stays
// inert until `set_Enable(true)`.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Delegate.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Routine.h"
#include "ui/focus/FocusContainer.h"
#include "ui/focus/FocusDirType.h"

namespace game {

class FocusItem;
class FocusRoot;
class FocusCancelItem;
class FocusShieldCancelItem;
class FocusMenuItem;
class FocusHomeItem;

using FocusItemList = std::vector<FocusItem*>;

class FocusManager : public eng::Behaviour {
 public:
  ENG_OBJECT(FocusManager, eng::Behaviour)

  // The manager; the first call makes the persistent element "FocusManager(AUTO)" with the manager
  // and the key listener on it.
  static FocusManager* Ins();
  // The manager if one exists, without making one (for teardown paths).
  static FocusManager* Existing();

  // Raised when the focus moves to nothing.
  Delegate<> OnLoseFocus = Delegate<>([] {});
  // Raised with the item that got the focus; switching on points it at the focus pointer.
  Delegate<FocusItem*> OnGetFocus = Delegate<FocusItem*>([](FocusItem*) {});
  // Enabled handler components, oldest first.
  std::vector<eng::Ref<FocusCancelItem>> CancelItems;
  std::vector<eng::Ref<FocusShieldCancelItem>> ShieldCancelItems;
  std::vector<eng::Ref<FocusMenuItem>> MenuItems;
  std::vector<eng::Ref<FocusHomeItem>> HomeItems;
  // Keys (FocusItem::EncodeString) of items remembered for the first focus of their screen.
  std::vector<std::string> FirstFocusItems;
  std::vector<FocusContainer> Containers;  // in creation order
  eng::Ref<FocusItem> CurrentFocusItem;

  bool Enable() const { return _enable; }
  // Switching on from off initialises first (key handlers, click gate, pointer handover).
  void set_Enable(bool value);
  bool ClickEnable() const { return clickEnable_; }
  void set_ClickEnable(bool value) { clickEnable_ = value; }
  bool CanUpdate() const { return canUpdate; }
  void set_CanUpdate(bool value) { canUpdate = value; }
  // A new choice of the current item is due at the next late step.
  bool needUpdate() const { return _needUpdate; }

  void Register(FocusRoot* root, FocusItem* item, const std::function<void()>& onDone);
  void UnRegister(FocusRoot* root, FocusItem* item);
  void Focus(FocusItem* item);
  // Four frames later, unless the focus has meanwhile moved to another root.
  void FocusDelayed(FocusItem* item);
  void OnUpdateList() { _needUpdate = canUpdate; }

  void AddFirstFocus(const std::string& key);
  void RemoveFirstFocus(const std::string& key);
  bool ContainsFirstFocus(const std::string& key) const;

  // The top container after purging dead items and empty containers; null when there is none.
  FocusContainer* LastFocusContainer();
  // Candidates for a new choice; none without a top container.
  std::optional<FocusItemList> LastFocusItems();
  // Candidates for moving away from the current item; none without one or without its container.
  std::optional<FocusItemList> CurrentFocusItems() const;

  // The UI toolkit's click message, as a tap would deliver it; an element without a handler ignores it.
  static void SendClickMessage(eng::Element& target);

  // How the focus pointer learns of each newly focused item; the pointer component installs it.
  using PointerHandover = std::function<void(FocusItem*)>;
  static void SetPointerHandover(PointerHandover handover) { pointerHandover_ = std::move(handover); }

  // The choice of the current item, after the frame's routines have resumed.
  void OnLateFrame() override;

 private:
  void Initialise();
  void AttachKeys();
  void OnArrow(FocusDirType dir);
  void OnLeftKey() { OnArrow(FocusDirType::Left); }
  void OnRightKey() { OnArrow(FocusDirType::Right); }
  void OnUpKey() { OnArrow(FocusDirType::Up); }
  void OnDownKey() { OnArrow(FocusDirType::Down); }
  void OnOkDown();
  void OnOkUp();
  void OnBackDown() { BackRule(false); }
  void OnBackUp() { BackRule(true); }
  void BackRule(bool release);
  void OnMenuKey();
  void OnHomeKey();
  void ChooseCurrent();
  void StartReChoice();
  eng::Routine ReChoice();
  eng::Routine DelayedFocus(eng::Ref<FocusItem> item);
  FocusContainer* FindContainer(const FocusRoot* root);

  bool _needUpdate = false;
  bool _enable = false;
  bool clickEnable_ = false;
  bool canUpdate = false;
  bool keysAttached_ = false;

  inline static eng::Ref<FocusManager> instance_;
  inline static PointerHandover pointerHandover_;
};

}  // namespace game
