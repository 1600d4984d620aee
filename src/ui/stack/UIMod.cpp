/*
 * Resolves resource paths to templates and passes them to the stack and pool base classes. Cover
 * and Overlay load the full list first and go on only when each path was found, so a bad path
 * leaves the pages untouched. The initializer-list forms copy their names and call the virtual
 * vector forms, so an override of those serves both.
 */
#include "ui/stack/UIMod.h"

#include "core/localization/LResources.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Template.h"

namespace KelmUI {

ENG_REGISTER(UIMod<void>, "KelmUI.UIMod") {
  t.Field("Current", &UIMod<void>::Current);
}

eng::Template* UIMod<void>::GetTemplate(std::string_view name) {
  if (name.empty()) return nullptr;
  return game::LResources::Load<eng::Template>(name);
}

// Continues after a miss so that one call logs every bad path. `out` gets one entry per name, a
// missing one included: three names with the second unknown give three entries and false, and the
// callers then drop the list.
bool UIMod<void>::Load(const std::vector<std::string>& names, const char* operation,
                       std::vector<game::PoolTemplate>& out) const {
  out.clear();
  out.reserve(names.size());
  bool complete = true;
  for (const std::string& name : names) {
    eng::Template* t = GetTemplate(name);
    if (!t) {
      eng::Log::Error("UIMod", std::string(operation) + " on " + element().Path() + ": no template at \"" +
                                   name + "\"; nothing was opened");
      complete = false;
    }
    out.emplace_back(t);
  }
  return complete;
}

std::shared_ptr<UIGroup> UIMod<void>::Cover(const std::vector<std::string>& names, bool destroyBefore,
                                            const UIArgs& args) {
  std::vector<game::PoolTemplate> templates;
  // An empty list counts as complete, so it still opens a page, with a group that has no items.
  if (!Load(names, "Cover", templates)) return nullptr;
  return UIStack::Cover(templates, destroyBefore, args);
}

std::shared_ptr<UIGroup> UIMod<void>::Cover(std::initializer_list<std::string_view> names, bool destroyBefore,
                                            const UIArgs& args) {
  return Cover(std::vector<std::string>(names.begin(), names.end()), destroyBefore, args);
}

std::shared_ptr<UIGroup> UIMod<void>::Overlay(const std::vector<std::string>& names, const UIArgs& args) {
  std::vector<game::PoolTemplate> templates;
  if (!Load(names, "Overlay", templates)) return nullptr;
  return UIStack::Overlay(templates, args);
}

std::shared_ptr<UIGroup> UIMod<void>::Overlay(std::initializer_list<std::string_view> names,
                                              const UIArgs& args) {
  return Overlay(std::vector<std::string>(names.begin(), names.end()), args);
}

// The instance joins no group, so Back and BackTo, which close only groups on pages, do not reach
// it.
eng::Element* UIMod<void>::Spawn(std::string_view name) {
  eng::Template* t = GetTemplate(name);
  if (!t) {
    eng::Log::Error("UIMod",
                    "Spawn on " + element().Path() + ": no template at \"" + std::string(name) + "\"");
    return nullptr;
  }
  return UIPool::Spawn(t);
}

}  // namespace KelmUI
