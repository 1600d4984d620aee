/*
 * Wraps a template asset or a live element behind one reference, with asset_ telling the two apart
 * when naming or copying.
 */
#include "core/pool/PoolTemplate.h"

#include "engine/Template.h"

namespace game {

PoolTemplate::PoolTemplate(const eng::Template* asset)
    : object_(const_cast<eng::Template*>(asset)), asset_(asset) {}

PoolTemplate::PoolTemplate(const eng::Element* element) : object_(const_cast<eng::Element*>(element)) {}

std::string PoolTemplate::name() const {
  const eng::Object* o = object_.get();
  if (!o) return {};
  if (!asset_ || !o->name().empty()) return o->name();
  // A nameless asset may still carry a string in its data; anything but a string there yields an
  // empty name.
  const auto& doc = asset_->data();
  if (auto root = doc.find("root"); root != doc.end() && root->is_object())
    if (auto n = root->find("name"); n != root->end() && n->is_string()) return n->get<std::string>();
  return {};
}

eng::Element* PoolTemplate::Instantiate(eng::Element* parent) const {
  const eng::Object* o = object_.get();
  if (!o) return nullptr;
  if (asset_) return eng::Instantiate(*asset_, parent);
  // A live object without asset_ can only have come from the element constructor, so the downcast
  // holds.
  return eng::Instantiate(*static_cast<const eng::Element*>(o), parent);
}

}  // namespace game
