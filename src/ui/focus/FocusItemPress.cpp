#include "ui/focus/FocusItemPress.h"

#include "engine/ReflectionJson.h"

#include <algorithm>

ENG_REGISTER(game::FocusItemPress, "FocusItemPress") {
  t.Field("needWaitforSec", &game::FocusItemPress::needWaitforSec);
  t.Field("perSec", &game::FocusItemPress::perSec);
}

namespace game {

void FocusItemPress::CancelRepeat() {
  if (repeat_) CancelInvoke(repeat_);
  repeat_ = 0;
}

void FocusItemPress::OnPointerDown() {
  if (!IsShowEffect || !FocusManager::Ins()->ClickEnable()) return;
  isInvoking = false;
  isLoseFocus = false;
  // A press whose release was dropped by the key gate leaves its repetition running; one at a time.
  CancelRepeat();
  repeat_ = Repeat([this] { OnDown(); }, needWaitforSec, 1.f / static_cast<float>(std::max(perSec, 1)));
  isInvoking = true;
}

void FocusItemPress::OnDown() {
  if (isLoseFocus) return;
  isInvoking = true;
  FocusManager* m = FocusManager::Ins();
  FocusManager::SendClickMessage(element());
  isDown = true;
  m->set_CanUpdate(true);
  HoldFirst();
}

void FocusItemPress::OnPointerUp() {
  if (!IsShowEffect || !FocusManager::Ins()->ClickEnable()) return;
  if (isInvoking) {
    CancelRepeat();
    if (!isDown) OnDown();  // released before the first repetition: the tap's one click
  } else {
    OnDown();
  }
  isDown = false;
}

void FocusItemPress::OnLostFocuse() {
  FocusManager* m = FocusManager::Ins();
  if (OnLoseFocus && m->ClickEnable()) OnLoseFocus();
  if (!m->ClickEnable()) return;
  CancelRepeat();
  isDown = false;
  isInvoking = false;
  isLoseFocus = true;
}

}  // namespace game
