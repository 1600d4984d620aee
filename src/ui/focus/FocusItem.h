#pragma once
// An element the remote may focus. It registers under its screen's root two frames after it is
// enabled, tells whether it can take the focus now, answers where the focus goes from it in a
// direction (explicit neighbours first, then a scored search), turns OK into a click on its element,
// and keeps the first-focus mark that brings the focus back to the last clicked item of a screen.
#include <functional>
#include <string>

#include "core/base/Delegate.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/focus/FocusDirType.h"
#include "ui/focus/FocusManager.h"
#include "ui/focus/FocusRoot.h"

namespace eng {
class World;
}

namespace game {

class FocusItem : public eng::Behaviour {
 public:
  ENG_OBJECT(FocusItem, eng::Behaviour)

  // While active and among the candidates, the first such item wins every new choice.
  bool ForceFirstFocus = false;
  // Preferred in a new choice; set by a click, cleared by a movement request that is not blocked.
  bool FirstFocus = false;
  // Also remember the mark in the manager under EncodeString, so it survives a rebuilt screen.
  bool TraceFirstFocus = false;
  eng::Ref<FocusRoot> Root;  // found when the item registers, unless set
  eng::Vec2 OffsetPos{0, 0};
  // When set and its element is active itself, the focus pointer points at it instead.
  eng::Ref<eng::Element> ForceFocusPos;
  bool IsShowEffect = true;   // clicks are sent only while true
  bool UseLerpEffect = true;  // the focus pointer glides when true, jumps when false
  bool IgnoreAlpha = false;   // skip the transparency tests of IsActive
  float DisWeight = 1;
  float AngleWeight = 1;
  float RootWeight = 0;
  float Dot = 0.2f;  // the least cosine to the direction a candidate may have
  bool DisableLeft = false;
  eng::Ref<FocusItem> Left;
  bool DisableRight = false;
  eng::Ref<FocusItem> Right;
  bool DisableUp = false;
  eng::Ref<FocusItem> Up;
  bool DisableDown = false;
  eng::Ref<FocusItem> Down;
  Delegate<> OnLoseFocus = Delegate<>([] {});
  Delegate<> OnGetFocus = Delegate<>([] {});
  bool isActive = true;

  void OnDisabled() override;
  virtual void OnFocused();
  void OnEnabled() override;
  // OK pressed; nothing here.
  virtual void OnPointerDown() {}
  // Whether it can take the focus now: visible, hittable, not grey, enabled and switched on.
  virtual bool IsActive() const;
  // The best candidate in direction `dir` (a unit vector), or null.
  virtual FocusItem* Search(const eng::Vec3& dir, const FocusItemList& candidates);
  virtual void FindRoot();
  // OK released.
  virtual void OnPointerUp() { DoPointerClick(); }
  virtual void OnLostFocuse();
  virtual void DoPointerClick();
  // Where the focus goes in `dir`: itself when it does not move; null candidates: itself.
  virtual FocusItem* Get(FocusDirType dir, const FocusItemList* candidates);
  virtual void set_IsActive(bool value) { isActive = value; }
  // World position the focus points at: the rect's centre plus OffsetPos. The search ignores
  // ForceFocusPos (ignorePos true); the pointer honours it.
  virtual eng::Vec3 GetFocusPos(bool ignorePos) const;

  void ReleaseFirst();
  void HoldFirst();
  // The names of the root's element, the grandparent, the parent and the element, joined.
  std::string EncodeString() const;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

  eng::Routine Register();
  void OnSceneLoaded();

  static eng::Vec3 DirVector(FocusDirType dir);
  static bool ValidDir(FocusDirType dir);
  bool Blocked(FocusDirType dir) const;
  // The explicit neighbour of `dir` when it is set and active; null otherwise.
  FocusItem* ActiveNeighbour(FocusDirType dir) const;
  // The scored search shared with the variants: candidates within `minDot` of the direction score
  // DisWeight / distance + AngleWeight * cosine + bonus(c, cosine, nearness), plus RootWeight when
  // they share this item's root; the strictly greatest score from 0 wins.
  using SearchBonus = std::function<float(FocusItem& candidate, float dot, float nearness)>;
  FocusItem* SearchWith(const eng::Vec3& dir, const FocusItemList& candidates, float minDot,
                        const SearchBonus& bonus);
  // +1500 for a sibling or child lying almost exactly in the direction and very near.
  float AlignmentBonus(FocusItem& candidate, float dot, float nearness) const;

 private:
  eng::World* listenerWorld_ = nullptr;
  int sceneListener_ = 0;
};

}  // namespace game
