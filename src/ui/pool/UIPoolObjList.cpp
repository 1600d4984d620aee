/*
 * Tracks one template's instances as handed out or free. Spawn moves the front of the free queue
 * to the handed-out list or builds a new copy, and Despawn appends to the back of that queue.
 * Activation, parenting of returned instances and callbacks are left to UIPool.
 */
#include "ui/pool/UIPoolObjList.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace game {

namespace {
// Destroyed, or on its way out at the end of this frame: either way it cannot be handed out.
bool Gone(const eng::Ref<eng::Element>& e) {
  return !e || e->destroyPending();
}
}  // namespace

eng::Element* UIPoolObjList::Spawn(const PoolTemplate& tmpl, eng::Element* parent) {
  while (!_despawned.empty()) {
    eng::Ref<eng::Element> candidate = _despawned.front();
    _despawned.pop_front();
    if (Gone(candidate)) {
      eng::Log::Error("UIPool",
                      "生成物体:" + tmpl.name() + "时出错，回收池中的一个实例为空，你是否手动的销毁了该物体");
      continue;
    }
    _spawned.push_back(candidate);
    return candidate.get();
  }
  eng::Element* made = tmpl.Instantiate(parent);
  // A failed build is not recorded, and the null goes back to the caller.
  if (made) _spawned.emplace_back(made);
  return made;
}

void UIPoolObjList::Despawn(const eng::Ref<eng::Element>& instance, bool destroy) {
  // Tokens still identify an instance that has already been destroyed.
  auto same = [&](const eng::Ref<eng::Element>& e) { return e.token() == instance.token(); };
  std::erase_if(_spawned, same);
  // A dead instance is forgotten even when the caller asked to keep it.
  if (!destroy && !Gone(instance)) _despawned.push_back(instance);
}

void UIPoolObjList::Clean(bool destroy) {
  if (destroy) {
    for (auto& e : _spawned) eng::Destroy(e);
    for (auto& e : _despawned) eng::Destroy(e);
  }
  _spawned.clear();
  _despawned.clear();
}

}  // namespace game
