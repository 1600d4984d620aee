/*
 * Subscribes to the toggle on creation and unsubscribes on destruction; each change goes through
 * Refresh, which reads the toggle's current state.
 */
#include "core/util/PaskToggleSet.h"

#include "engine/Log.h"
#include "engine/ReflectionJson.h"

namespace game {

// Refresh is registered too, so it can be reached by name.
ENG_REGISTER(PaskToggleSet, "PaskToggleSet") {
  t.Field("onNode", &PaskToggleSet::onNode).Field("offNode", &PaskToggleSet::offNode);
  t.Method("Refresh", &PaskToggleSet::Refresh);
}

void PaskToggleSet::OnCreated() {
  _toggle = eng::Ref<eng::ui::Toggle>(element().GetComponent<eng::ui::Toggle>());
  if (!_toggle) {
    eng::Log::Error("PaskToggleSet", "no toggle on " + element().Path());
    return;
  }
  _toggle->onValueChanged.AddListener(eng::Callback<bool>(this, &PaskToggleSet::OnToggleChanged));
}

void PaskToggleSet::OnDestroyed() {
  // Removal passes the same object and method pair as AddListener, and is skipped when no toggle
  // is held.
  if (eng::ui::Toggle* t = _toggle.get())
    t->onValueChanged.RemoveListener(eng::Callback<bool>(this, &PaskToggleSet::OnToggleChanged));
}

void PaskToggleSet::OnToggleChanged(bool) {
  Refresh();
}

// Either node may be left unset; the other is still switched.
void PaskToggleSet::Refresh() {
  eng::ui::Toggle* t = _toggle.get();
  if (!t) return;
  if (eng::Element* on = onNode.get()) on->SetActive(t->isOn());
  if (eng::Element* off = offNode.get()) off->SetActive(!t->isOn());
}

}  // namespace game
