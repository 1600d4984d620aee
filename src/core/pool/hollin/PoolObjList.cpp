/*
 * Moves one template's instances between two vectors, handed out and waiting. Spawn reuses the
 * longest-waiting one before it builds another, and leaves activation to the caller; Despawn does
 * its own deactivation. Instances are matched by token.
 */
#include "core/pool/hollin/PoolObjList.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace HollinUtility {

eng::Element* PoolObjList::Spawn(const game::PoolTemplate& tmpl, const eng::Vec3& position,
                                 const eng::Quat& rotation) {
  // Each entry leaves the queue before it is tested, so dead ones are reported once and never met
  // again. With a dead A ahead of a live B, the first pass logs A and the second returns B.
  while (!despawned_.empty()) {
    eng::Ref<eng::Element> candidate = despawned_.front();
    despawned_.erase(despawned_.begin());
    if (!candidate || candidate->destroyPending()) {
      eng::Log::Error("Pool",
                      "生成物体:" + tmpl.name() + "时出错，回收池中的一个实例为空，你是否手动的销毁了该物体");
      continue;
    }
    candidate->transform().set_position(position);
    candidate->transform().set_rotation(rotation);
    spawned_.push_back(candidate);
    return candidate.get();
  }
  eng::Element* made = tmpl.Instantiate(nullptr);
  if (!made) return nullptr;
  made->transform().set_position(position);
  made->transform().set_rotation(rotation);
  spawned_.emplace_back(made);
  return made;
}

void PoolObjList::Despawn(eng::Element& instance) {
  // Clearing both vectors first keeps an instance from being listed twice.
  Forget(eng::Ref<eng::Element>(&instance));
  despawned_.emplace_back(&instance);
  // Comes last, so hooks it triggers find the instance already waiting.
  instance.SetActive(false);
}

void PoolObjList::Forget(const eng::Ref<eng::Element>& instance) {
  auto same = [&](const eng::Ref<eng::Element>& e) { return e.token() == instance.token(); };
  std::erase_if(spawned_, same);
  std::erase_if(despawned_, same);
}

void PoolObjList::Clean(bool destroy) {
  if (destroy) {
    for (auto& e : spawned_) eng::Destroy(e);
    for (auto& e : despawned_) eng::Destroy(e);
  }
  spawned_.clear();
  despawned_.clear();
}

}  // namespace HollinUtility
