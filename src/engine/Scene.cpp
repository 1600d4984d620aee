/*
 * Finds a scene's root by exact name; the first match wins and children are not searched.
 */
#include "engine/Scene.h"

#include "engine/Element.h"

namespace eng {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here because destroying the roots needs the complete Element type.
Scene::~Scene() = default;

Element* Scene::FindRoot(std::string_view n) const {
  for (auto& r : roots_)
    if (r->name() == n) return r.get();
  return nullptr;
}

}  // namespace eng
