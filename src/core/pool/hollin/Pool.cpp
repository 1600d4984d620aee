/*
 * Lends out instances through two maps: one finds the list of a template, the other finds the list
 * that a lent instance must go back to. Spawn fills both and Despawn removes the instance's
 * record, while the list itself remembers who is waiting. Both maps are keyed by plain addresses,
 * which can be reused after a destruction, so Spawn and Despawn also compare reference tokens
 * before they trust an entry.
 */
#include "core/pool/hollin/Pool.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/pool/hollin/IPoolObject.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

namespace HollinUtility {

ENG_REGISTER(Pool, "HollinUtility.Pool") {
  t.Field("_asParentWhenSpawn", &Pool::_asParentWhenSpawn)
      .Field("_asParentAfterDespawn", &Pool::_asParentAfterDespawn)
      .Field("_sendPoolMsg", &Pool::_sendPoolMsg);
}

namespace {
// Only the one component that GetComponent returns hears the message, even if the element carries
// several that implement the interface.
IPoolObject* FirstPoolObject(eng::Element& e) {
  return e.GetComponent<IPoolObject>();
}
}  // namespace

void Pool::OnCreated() {}

eng::Element* Pool::Spawn(const game::PoolTemplate& tmpl) {
  return Spawn(tmpl, eng::Vec3(0), eng::Quat(1, 0, 0, 0));
}

eng::Element* Pool::Spawn(const game::PoolTemplate& tmpl, const eng::Vec3& position) {
  return Spawn(tmpl, position, eng::Quat(1, 0, 0, 0));
}

eng::Element* Pool::Spawn(const game::PoolTemplate& tmpl, const eng::Vec3& position,
                          const eng::Quat& rotation) {
  if (!tmpl) {
    eng::Log::Error("Pool", "Spawn without a template on " + element().Path());
    return nullptr;
  }
  auto it = _prefabToList.find(tmpl.key());
  if (it != _prefabToList.end() && it->second.tmpl.object().token() != tmpl.object().token()) {
    _prefabToList.erase(it);  // a destroyed element template left its address to a new one
    it = _prefabToList.end();
  }
  if (it == _prefabToList.end())
    it = _prefabToList.emplace(tmpl.key(), TemplateEntry{tmpl, std::make_shared<PoolObjList>()}).first;
  // This share keeps the list alive even if the maps drop their entries while an instance is being
  // made.
  std::shared_ptr<PoolObjList> list = it->second.list;

  eng::Element* instance = list->Spawn(tmpl, position, rotation);
  if (!instance) {
    eng::Log::Error("Pool", "could not make an instance of " + tmpl.name());
    return nullptr;
  }
  // Recorded before activation and the spawn message, so code run by either can already return the
  // instance. Assigning also replaces a stale record left at the same address by a destroyed
  // element.
  _insToList[instance] = InstanceEntry{eng::Ref<eng::Element>(instance), list};
  if (_asParentWhenSpawn) instance->SetParent(&element(), true);
  instance->SetActive(true);
  // Sent last, so the component hears it once the instance is placed and activated.
  if (_sendPoolMsg)
    if (IPoolObject* p = FirstPoolObject(*instance)) p->OnPoolSpawn();
  return instance;
}

void Pool::Despawn(const eng::Ref<eng::Element>& instance) {
  if (!instance.raw()) throw std::invalid_argument("ins回收实例不能为空");
  auto it = _insToList.find(instance.raw());
  // A matching address is not enough: the record may belong to a destroyed element whose address
  // this one took over.
  const bool known = it != _insToList.end() && it->second.instance.token() == instance.token();
  // The raw address was set, so a reference that reads as null here means the element has already
  // been destroyed.
  if (!instance || instance->destroyPending()) {
    // Destroyed from outside: only the books change.
    if (known) {
      it->second.list->Forget(instance);
      _insToList.erase(it);
    }
    return;
  }
  if (!known) {
    eng::Log::Error("Pool", eng::DescribeObject(instance.get()) +
                                " 没有找到回收实例对应的列表,将会直接销毁该物体" +
                                std::to_string(reinterpret_cast<std::uintptr_t>(instance.get())));
    eng::Destroy(instance);
    return;
  }
  // Taken out of the record first, because erasing the record would drop its share of the list.
  std::shared_ptr<PoolObjList> list = std::move(it->second.list);
  _insToList.erase(it);  // before the callback, which may spawn this very instance again
  list->Despawn(*instance);
  if (_sendPoolMsg)
    if (IPoolObject* p = FirstPoolObject(*instance)) p->OnPoolDespawn();
  // Tested again because deactivation or the despawn callback may have destroyed the element.
  if (instance && !instance->destroyPending() && _asParentAfterDespawn) instance->SetParent(&element(), true);
}

void Pool::DespawnAll(const game::PoolTemplate& tmpl) {
  auto it = _prefabToList.find(tmpl.key());
  if (it == _prefabToList.end() || it->second.tmpl.object().token() != tmpl.object().token())
    throw std::invalid_argument("没有找到prefab对应的实例池" + tmpl.name());
  // A copy is walked because each Despawn removes its element from the list's own vector.
  std::vector<eng::Ref<eng::Element>> copy = it->second.list->Spawned();
  for (const auto& e : copy) Despawn(e);
}

void Pool::Clean(bool destroy) {
  // A list can be missing from _prefabToList when a new template at the same address displaced it,
  // yet still be reachable through its lent instances, so both maps are walked. A list met twice
  // is already empty the second time.
  for (auto& [ins, entry] : _insToList) entry.list->Clean(destroy);
  for (auto& [key, entry] : _prefabToList) entry.list->Clean(destroy);
  _prefabToList.clear();
  _insToList.clear();
}

const PoolObjList* Pool::ListOf(const game::PoolTemplate& tmpl) const {
  auto it = _prefabToList.find(tmpl.key());
  return it == _prefabToList.end() ? nullptr : it->second.list.get();
}

}  // namespace HollinUtility
