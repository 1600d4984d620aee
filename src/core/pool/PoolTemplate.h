#pragma once
// What a pool makes copies of: a template asset, or a live element used as one (an inactive element
// placed in the scene). Pools key their lists on it.
#include <string>

#include "engine/Element.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace game {

class PoolTemplate {
 public:
  PoolTemplate() = default;
  PoolTemplate(std::nullptr_t) {}
  PoolTemplate(const eng::Template* asset);
  PoolTemplate(const eng::Element* element);
  PoolTemplate(const eng::Ref<eng::Template>& asset) : PoolTemplate(asset.get()) {}
  PoolTemplate(const eng::Ref<eng::Element>& element) : PoolTemplate(element.get()) {}

  // False for none, or for an element template that has been destroyed since.
  bool valid() const { return object_.get() != nullptr; }
  explicit operator bool() const { return valid(); }
  // Identity of the template for the pools' maps; the address as stored, even once dead.
  const eng::Object* key() const { return object_.raw(); }
  const eng::Ref<eng::Object>& object() const { return object_; }
  // The template's own name: the asset's name, else its root's name; an element's name.
  std::string name() const;

  // A new copy under `parent` (a root of the active scene when null), keeping the template's local
  // placement; null (logged by the engine) when the template is gone or cannot be built.
  eng::Element* Instantiate(eng::Element* parent) const;

  friend bool operator==(const PoolTemplate& a, const PoolTemplate& b) { return a.object_ == b.object_; }

 private:
  eng::Ref<eng::Object> object_;
  const eng::Template* asset_ = nullptr;  // set when the template is an asset
};

}  // namespace game
