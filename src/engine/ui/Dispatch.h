#pragma once
// Delivers an event to the handlers of one element, and finds the element up a chain that handles it.
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/World.h"
#include "engine/ui/Events.h"

namespace eng::ui {

// Enabled behaviours on active elements take events; so do plain components of active elements.
inline bool ReceivesEvents(const Component& c) {
  if (c.destroyPending()) return false;
  if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->activeAndEnabled();
  return c.elementOrNull() && c.element().activeInHierarchy();
}

template <class I>
bool HasHandler(const Element& e) {
  for (auto& c : e.components())
    if (dynamic_cast<I*>(c.get()) && ReceivesEvents(*c)) return true;
  return false;
}

// Calls `fn` on every component of `e` that implements I and takes events, in component order; each
// call is guarded, so one that throws is logged and the others still run. True when any was called.
template <class I, class Ev>
bool Execute(Element* e, Ev& ev, void (I::*fn)(Ev&)) {
  if (!e) return false;
  // Handlers may add or destroy components, so the list is taken first and rechecked per call.
  std::vector<Ref<Component>> targets;
  for (auto& c : e->components())
    if (dynamic_cast<I*>(c.get())) targets.push_back(Ref<Component>(c.get()));
  bool any = false;
  for (auto& r : targets) {
    Component* c = r.get();
    if (!c || !ReceivesEvents(*c)) continue;
    any = true;
    I* h = dynamic_cast<I*>(c);
    GuardedCall([&] { return "UI event handler " + DescribeObject(r.get()); }, [&] { (h->*fn)(ev); });
  }
  return any;
}

// The element itself or the nearest ancestor with a handler of I; null when none.
template <class I>
Element* FindHandler(Element* e) {
  for (; e; e = e->parent())
    if (HasHandler<I>(*e)) return e;
  return nullptr;
}

// The click message, as focus navigation sends it to the element it activates.
inline bool ExecuteClick(Element* e, PointerEvent& ev) {
  return Execute<IPointerClick>(e, ev, &IPointerClick::OnPointerClick);
}

}  // namespace eng::ui
