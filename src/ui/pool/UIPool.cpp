/*
 * Hands out template instances and takes them back, using two maps: one from template key to
 * instance list, one from instance address to the list it came from. Spawn records and activates
 * an instance before notifying it; Despawn updates the records, notifies, and only then destroys
 * or parks it. The maps share the lists, so an instance still finds its own list after its
 * template entry was replaced.
 */
#include "ui/pool/UIPool.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "ui/pool/IUIPoolBehaviour.h"

namespace game {

ENG_REGISTER(UIPool, "UIPool") {}

namespace {

bool Gone(const eng::Ref<eng::Element>& e) {
  return !e || e->destroyPending();
}

// Each callback is guarded so that one failing component leaves the pool's books straight.
template <class F>
void NotifyPoolBehaviours(eng::Element& instance, const char* hook, F call) {
  for (IUIPoolBehaviour* b : instance.GetComponents<IUIPoolBehaviour>()) {
    // The interface is not a component itself, so a cast across to eng::Component finds the object
    // to describe.
    auto* c = dynamic_cast<eng::Component*>(b);
    eng::GuardedCall([&] { return std::string(hook) + " of " + eng::DescribeObject(c); }, [&] { call(*b); });
  }
}

}  // namespace

eng::Element* UIPool::Spawn(const PoolTemplate& tmpl) {
  if (!tmpl) {
    eng::Log::Error("UIPool", "Spawn without a template on " + element().Path());
    return nullptr;
  }
  auto it = _templateToList.find(tmpl.key());
  // An element template destroyed since may have left its address to a new one.
  if (it != _templateToList.end() && it->second.tmpl.object().token() != tmpl.object().token()) {
    _templateToList.erase(it);
    it = _templateToList.end();
  }
  if (it == _templateToList.end())
    it = _templateToList.emplace(tmpl.key(), TemplateEntry{tmpl, std::make_shared<UIPoolObjList>()}).first;
  std::shared_ptr<UIPoolObjList> list = it->second.list;

  eng::Element* instance = list->Spawn(tmpl, &element());
  if (!instance) {
    eng::Log::Error("UIPool", "could not make an instance of " + tmpl.name());
    return nullptr;
  }
  // Assignment also overwrites a stale entry left by a destroyed instance whose address has been
  // reused.
  _insToList[instance] = InstanceEntry{eng::Ref<eng::Element>(instance), list};
  instance->SetActive(true);
  NotifyPoolBehaviours(*instance, "OnUISpawned", [](IUIPoolBehaviour& b) { b.OnUISpawned(); });
  return instance;
}

void UIPool::Despawn(const eng::Ref<eng::Element>& instance, bool destroy) {
  auto it = _insToList.find(instance.raw());
  // The token tells a new object at a reused address from the recorded one. A second Despawn of
  // the same instance finds no entry and ends here.
  if (it == _insToList.end() || it->second.instance.token() != instance.token()) return;
  // Taken out before the erase, because the entry may hold the last reference to the list.
  std::shared_ptr<UIPoolObjList> list = std::move(it->second.list);
  _insToList.erase(it);
  if (Gone(instance)) {
    list->Despawn(instance, true);  // destroyed from outside: forget it, touch nothing
    return;
  }
  // The list only does the bookkeeping for the flag; the actual destruction follows the callbacks
  // below.
  list->Despawn(instance, destroy);
  NotifyPoolBehaviours(*instance, "OnUIDespawn", [](IUIPoolBehaviour& b) { b.OnUIDespawn(); });
  if (Gone(instance)) return;  // a callback destroyed it
  if (destroy) {
    eng::Destroy(instance);
  } else {
    instance->SetActive(false);
    instance->SetParent(&element(), true);
  }
}

void UIPool::Clean(bool destroy) {
  // Lists of replaced template entries live on only through their handed-out instances.
  for (auto& [ins, entry] : _insToList) entry.list->Clean(destroy);
  for (auto& [key, entry] : _templateToList) entry.list->Clean(destroy);
  _templateToList.clear();
  _insToList.clear();
}

const UIPoolObjList* UIPool::ListOf(const PoolTemplate& tmpl) const {
  auto it = _templateToList.find(tmpl.key());
  return it == _templateToList.end() ? nullptr : it->second.list.get();
}

}  // namespace game
