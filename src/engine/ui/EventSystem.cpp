#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace eng::ui {

ENG_REGISTER(EventSystem, "EventSystem") {
  t.Field("dragThreshold", &EventSystem::dragThreshold).Field("multiClickTime", &EventSystem::multiClickTime);
}

namespace {
std::vector<EventSystem*> g_systems;

bool Holds(const std::vector<Ref<Element>>& chain, const Element* e) {
  return std::any_of(chain.begin(), chain.end(), [e](const Ref<Element>& r) { return r.get() == e; });
}
}  // namespace

EventSystem* EventSystem::current() {
  return g_systems.empty() ? nullptr : g_systems.front();
}

void EventSystem::OnEnabled() {
  g_systems.push_back(this);
}

void EventSystem::OnDisabled() {
  std::erase(g_systems, this);
  UpdateHover(nullptr);
  ClearPress();
  pressed_ = false;
  over_.reset();
}

void EventSystem::SetSelected(Element* e) {
  if (selecting_) {
    Log::Warning("UI", "selection changed from inside a select or deselect handler; ignored");
    return;
  }
  Element* old = selected_.get();
  if (old == e) return;
  selecting_ = true;
  SelectionEvent se{this, e, old};
  if (old) Execute<IDeselect>(old, se, &IDeselect::OnDeselect);
  selected_ = Ref<Element>(e);
  if (e) Execute<ISelect>(e, se, &ISelect::OnSelect);
  selecting_ = false;
}

void EventSystem::OnFrame() {
  if (current() != this) return;
  const Vec2 pos = Input::pointerPosition();
  const bool touch = Input::pointerIsTouch();
  const bool down = Input::GetPointerDown();
  const bool up = Input::GetPointerUp();
  const bool held = Input::GetPointer();

  RefreshPointers();
  ev_.delta = hasPosition_ ? pos - ev_.position : Vec2(0, 0);
  ev_.position = pos;
  ev_.touch = touch;
  hasPosition_ = true;

  const UISystem* ui = UISystem::Current();
  Element* hit = ui ? ui->Raycast(pos).element : nullptr;
  over_ = Ref<Element>(hit);

  // A mouse hovers all the time; a finger only while it is down, so it enters at the press.
  if (!touch) UpdateHover(hit);
  if (pressed_) Drag();
  // An edge while pressed ends that press first: a release, or a press whose release was missed.
  if (pressed_ && (up || down)) Release(hit);
  if (down) {
    if (touch) UpdateHover(hit);
    Press(hit);
  }
  // Not held at the end of the frame: a tap within this frame, or a release the edges missed.
  if (pressed_ && !held) Release(hit);
  if (touch) UpdateHover(pressed_ ? hit : nullptr);

  if (float wheel = Input::wheelDelta(); wheel != 0) {
    ev_.scrollDelta = wheel;
    Execute<IWheel>(FindHandler<IWheel>(hit), ev_, &IWheel::OnScroll);
    ev_.scrollDelta = 0;
  }
}

void EventSystem::RefreshPointers() {
  ev_.pointerPress = press_.get();
  ev_.pointerDrag = drag_.get();
  ev_.pointerEnter = hoverChain_.empty() ? nullptr : hoverChain_.front().get();
}

void EventSystem::UpdateHover(Element* target) {
  // Reused every frame: a resting pointer must not allocate.
  std::vector<Ref<Element>>& chain = hoverScratch_;
  chain.clear();
  for (Element* e = target; e; e = e->parent()) chain.push_back(Ref<Element>(e));
  const bool same =
      std::equal(chain.begin(), chain.end(), hoverChain_.begin(), hoverChain_.end(),
                 [](const Ref<Element>& a, const Ref<Element>& b) { return a.token() == b.token(); });
  if (same) return;

  // Only elements the pointer really left or entered hear of it: moving between two children of
  // one parent leaves the parent hovered.
  std::vector<Ref<Element>> old = std::move(hoverChain_);
  hoverChain_ = chain;
  for (auto& r : old)
    if (Element* e = r.get(); e && !Holds(chain, e))
      Execute<IPointerExit>(e, ev_, &IPointerExit::OnPointerExit);
  ev_.pointerEnter = target;
  for (auto& r : chain)
    if (Element* e = r.get(); e && !Holds(old, e))
      Execute<IPointerEnter>(e, ev_, &IPointerEnter::OnPointerEnter);
}

void EventSystem::Press(Element* hit) {
  pressed_ = true;
  ev_.pressPosition = ev_.position;
  ev_.eligibleForClick = true;
  ev_.dragging = false;
  ev_.button = 0;

  // Pressing anything but the selection (or nothing) drops the selection.
  if (Element* sel = selected_.get(); sel && FindHandler<ISelect>(hit) != sel) SetSelected(nullptr);

  Element* downHandler = FindHandler<IPointerDown>(hit);
  Element* target = downHandler ? downHandler : FindHandler<IPointerClick>(hit);
  const double now = Time::realTime();
  if (target && target == lastPress_.get() && now - ev_.clickTime < multiClickTime)
    ++ev_.clickCount;
  else
    ev_.clickCount = 1;
  ev_.clickTime = now;
  lastPress_ = Ref<Element>(target);
  press_ = Ref<Element>(target);
  drag_ = Ref<Element>(FindHandler<IDragBegin>(hit));
  RefreshPointers();
  if (downHandler) Execute<IPointerDown>(downHandler, ev_, &IPointerDown::OnPointerDown);
}

void EventSystem::Drag() {
  Element* dragged = drag_.get();
  if (!dragged) return;
  if (!ev_.dragging) {
    const Vec2 moved = ev_.position - ev_.pressPosition;
    if (moved.x * moved.x + moved.y * moved.y <= dragThreshold * dragThreshold) return;
    ev_.dragging = true;
    ev_.eligibleForClick = false;
    Execute<IDragBegin>(dragged, ev_, &IDragBegin::OnBeginDrag);
    // A pressed element that is not the dragged one (a button in a scrolling list) is let go now.
    if (Element* pressedEl = press_.get(); pressedEl && pressedEl != dragged) {
      Execute<IPointerUp>(pressedEl, ev_, &IPointerUp::OnPointerUp);
      press_.reset();
      ev_.pointerPress = nullptr;
    }
  } else if (ev_.delta == Vec2(0, 0)) {
    return;
  }
  if (Element* d = drag_.get()) Execute<IDragMove>(d, ev_, &IDragMove::OnDrag);
}

void EventSystem::Release(Element* hit) {
  Element* clickHandler = FindHandler<IPointerClick>(hit);
  RefreshPointers();
  if (Element* p = press_.get()) Execute<IPointerUp>(p, ev_, &IPointerUp::OnPointerUp);
  if (Element* p = press_.get(); p && p == clickHandler && ev_.eligibleForClick)
    Execute<IPointerClick>(p, ev_, &IPointerClick::OnPointerClick);
  if (Element* d = drag_.get(); d && ev_.dragging) Execute<IDragEnd>(d, ev_, &IDragEnd::OnEndDrag);
  ClearPress();
}

void EventSystem::ClearPress() {
  pressed_ = false;
  press_.reset();
  drag_.reset();
  ev_.pointerPress = nullptr;
  ev_.pointerDrag = nullptr;
  ev_.eligibleForClick = false;
  ev_.dragging = false;
}

}  // namespace eng::ui
