#pragma once
// A scene component that hands out copies of templates and takes them back for reuse, telling the
// instance's pool-aware components about both. No size limit; it never destroys on its own. Free
// instances wait inactive under the pool's element and are reused first freed, first served.
#include <memory>
#include <unordered_map>

#include "core/pool/PoolTemplate.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "ui/pool/UIPoolObjList.h"

namespace game {

class UIPool : public eng::Behaviour {
 public:
  ENG_OBJECT(UIPool, eng::Behaviour)

  // An active instance of the template under the pool's element; null (logged) when there is no
  // template or it cannot be built.
  eng::Element* Spawn(const PoolTemplate& tmpl);
  // Takes back an instance this pool handed out: destroyed when `destroy`, otherwise kept free. Anything
  // else is ignored; an instance destroyed from outside is only forgotten.
  void Despawn(const eng::Ref<eng::Element>& instance, bool destroy);
  // Forgets every instance of every template, destroying them first when `destroy`; no callbacks.
  void Clean(bool destroy);

  // The list of a template, or null before its first spawn.
  const UIPoolObjList* ListOf(const PoolTemplate& tmpl) const;
  size_t spawnedCount() const { return _insToList.size(); }

 protected:
  // Subclasses that extend creation call this first.
  void OnCreated() override {}

 private:
  struct TemplateEntry {
    PoolTemplate tmpl;
    std::shared_ptr<UIPoolObjList> list;
  };
  struct InstanceEntry {
    eng::Ref<eng::Element> instance;
    std::shared_ptr<UIPoolObjList> list;  // shared: outlives a template entry replaced meanwhile
  };
  std::unordered_map<const eng::Object*, TemplateEntry> _templateToList;
  std::unordered_map<const eng::Element*, InstanceEntry> _insToList;
};

}  // namespace game
