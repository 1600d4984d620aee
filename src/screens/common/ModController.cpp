/*
 * Gathers the IMod components below its element at creation, then loads and saves them as one
 * group. Loading is started from outside, through the hook set on DataController, and the first
 * load also starts the timed save loop. Saves from the loop, a pause or a quit all pass through
 * SaveAllMod.
 */
#include "screens/common/ModController.h"

#include <exception>

#include "data/DataController.h"
#include "engine/Element.h"
#include "engine/Log.h"

namespace game {

ENG_REGISTER(ModController, "ModController") {}

namespace {

constexpr const char* kTag = "ModController";

// Visits an element before its children, so modules load and save in hierarchy order. An inactive
// element drops its whole subtree.
void Collect(const eng::Element& e, std::vector<IMod*>& out) {
  if (!e.activeInHierarchy()) return;
  for (IMod* m : e.GetComponents<IMod>()) {
    // An IMod that is no Behaviour has no enabled switch and is taken as it is.
    auto* b = dynamic_cast<eng::Behaviour*>(m);
    if (!b || b->enabled()) out.push_back(m);
  }
  for (const auto& child : e.children()) Collect(*child, out);
}

}  // namespace

void ModController::OnCreated() {
  Singleton<ModController>::OnCreated();
  _mods.clear();
  Collect(element(), _mods);
  // The sheets end their initialisation by loading the modules.
  DataController::LoadAllModHook = [] {
    if (ModController* c = Ins()) c->LoadAllMod();
  };
}

void ModController::OnDestroyed() {
  // A controller that is not the current instance leaves the hook alone, as the hook serves the
  // current one.
  if (Ins() == this) DataController::LoadAllModHook = nullptr;
  Singleton<ModController>::OnDestroyed();
}

void ModController::LoadAllMod() {
  for (IMod* m : _mods) {
    try {
      m->Load();
    } catch (const std::exception& e) {
      // One module's damaged state must not keep the others from loading.
      eng::Log::Exception(e, "loading a module");
    }
  }
  eng::Log::Info(kTag, "ModLoadFinsh");
  if (_isLoad) return;  // a second call reloads but does not start a second loop
  _isLoad = true;
  StartRoutine(DoLoopTask([this] { SaveAllMod(); }, kSaveInterval));
}

void ModController::SaveAllMod() {
  if (!_isLoad) return;
  for (IMod* m : _mods) {
    try {
      m->Save();
    } catch (const std::exception& e) {
      eng::Log::Exception(e, "saving a module");
    }
  }
}

void ModController::OnApplicationPause(bool paused) {
  if (paused) SaveAllMod();
}

void ModController::OnApplicationQuit() {
  SaveAllMod();
}

eng::Routine ModController::DoLoopTask(std::function<void()> cb, float time) {
  for (;;) {
    co_await eng::Seconds{time};
    cb();
  }
}

}  // namespace game
