#pragma once
// Reads the remote's keys once a frame and raises one event per key edge. Arrows act on release and
// do not repeat; an OK release within 0.3 s of unscaled time of the previous accepted one is dropped.
#include "core/base/Delegate.h"
#include "core/singleton/Singleton.h"

namespace game {

class FocusInputListener : public Singleton<FocusInputListener> {
 public:
  ENG_OBJECT(FocusInputListener, Singleton<FocusInputListener>)
  static FocusInputListener* Ins() { return Singleton<FocusInputListener>::Ins(); }

  static constexpr float PointerDownDelay = 0.3f;

  Delegate<> OnLeft = Empty();
  Delegate<> OnRight = Empty();
  Delegate<> OnUp = Empty();
  Delegate<> OnDown = Empty();
  Delegate<> OnPointerDown = Empty();
  Delegate<> OnPointerUp = Empty();
  Delegate<> OnBackDown = Empty();
  Delegate<> OnBackUp = Empty();
  Delegate<> OnMenu = Empty();
  Delegate<> OnHome = Empty();
  // Unscaled seconds since the last accepted OK release (or creation), capped at PointerDownDelay.
  float delayTime = 0;

  static bool IsRightArrow();
  static bool IsUpArrow();
  static bool IsLeftArrow();
  static bool IsDownArrow();
  static bool IsPointerDown();
  static bool IsPointerUp();
  static bool IsBackDown();
  static bool IsBackUp();
  static bool IsMenuUp();
  static bool IsHomeUp();

  void OnFrame() override;

 private:
  static Delegate<> Empty() {
    return Delegate<>([] {});
  }
};

}  // namespace game
