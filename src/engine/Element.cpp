/*
 * Keeps the element tree: who owns each element, which scene it belongs to and whether it is
 * active in the hierarchy. Moves take the owning pointer out with DetachFromOwner and hand it to
 * AttachTo, which links the element, updates the scene of its subtree and then calls
 * UpdateHierarchy. SetActive ends there too, and that walk carries a change down to components and
 * children, running their lifecycle steps.
 */
#include "engine/Element.h"

#include <algorithm>

#include "engine/GuardedCall.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace eng {

ENG_REGISTER(Element, "Element") {}

Element::Element(std::string name, bool withRect) : transform_(std::make_unique<RectTransform>(*this)) {
  set_name(std::move(name));
  transform_->rect_ = withRect;
}

Element::~Element() {
  // Children and components go while this element still exists, so their destructors may look up.
  children_.clear();
  components_.clear();
}

void Element::SetHasRect(bool withRect) {
  // The same object changes role, so references to the transform stay valid.
  if (transform_->rect_ == withRect) return;
  // Read under the old role and written back under the new one, so the local position survives the
  // switch.
  Vec3 pos = transform_->localPosition();
  transform_->rect_ = withRect;
  transform_->set_localPosition(pos);
}

std::vector<std::unique_ptr<Element>>& Element::siblings() const {
  // Stands in for the list of an element with neither parent nor scene, so callers can search it
  // and find nothing. It is shared, so nothing may be stored in it.
  static std::vector<std::unique_ptr<Element>> none;
  if (parent_) return parent_->children_;
  if (scene_) return scene_->roots_;
  none.clear();
  return none;
}

size_t Element::siblingsSize() const {
  return siblings().size();
}

int Element::GetSiblingIndex() const {
  auto& s = siblings();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Element::SetSiblingIndex(int index) {
  auto& s = siblings();
  int cur = GetSiblingIndex();
  // GetSiblingIndex also answers 0 when the element is not in the list, so the slot is checked
  // before anything is moved.
  if (s.empty() || s[cur].get() != this) return;
  // The index is the final position. With A B C D, moving A to 2 first leaves B C D, then gives B
  // C A D; an index of 9 becomes 3.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (index == cur) return;
  auto self = std::move(s[cur]);
  s.erase(s.begin() + cur);
  s.insert(s.begin() + index, std::move(self));
}

// The caller receives ownership, and dropping the result destroys the whole subtree. Only parent_
// is cleared; scene_ keeps its old value until AttachTo sets it.
std::unique_ptr<Element> Element::DetachFromOwner() {
  auto& s = siblings();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].get() == this) {
      auto self = std::move(s[i]);
      s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
      parent_ = nullptr;
      return self;
    }
  }
  return nullptr;
}

void Element::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

// Without a parent, newScene must not be null. With one, newScene is ignored and the parent's
// scene is used.
void Element::AttachTo(Element* newParent, Scene* newScene, std::unique_ptr<Element> self) {
  Element* e = self.get();
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    e->parent_ = newParent;
    e->SetSceneRecursive(newParent->scene_);
  } else {
    newScene->roots_.push_back(std::move(self));
    e->parent_ = nullptr;
    e->SetSceneRecursive(newScene);
  }
  // Comes last because hooks may run here and must see the new parent and scene.
  e->UpdateHierarchy();
}

void Element::SetParent(Element* newParent, bool keepWorld) {
  if (newParent == parent_ && (newParent || scene_)) return;
  // IsChildOf is true for the element itself, so this also refuses parenting it to itself.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("Element", "cannot parent " + Path() + " under its own descendant " + newParent->Path());
    return;
  }
  Scene* target = newParent ? newParent->scene_ : scene_;
  if (!newParent && !target) target = World::Current().activeScene();
  // World values depend on the parent chain, so they are taken before detaching.
  Mat4 oldWorld = transform_->localToWorld();
  Quat oldRot = transform_->rotation();
  Vec3 oldScale = transform_->lossyScale();
  auto self = DetachFromOwner();
  if (!self) {
    Log::Error("Element", "SetParent on an element that nothing owns: " + name());
    return;
  }
  AttachTo(newParent, target, std::move(self));
  if (keepWorld) transform_->KeepWorld(oldWorld, oldRot, oldScale);
}

Element* Element::FindChild(std::string_view n) const {
  for (auto& c : children_)
    if (c->name() == n) return c.get();
  return nullptr;
}

Element* Element::Find(std::string_view path) const {
  const Element* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "/a//b/" finds the same element as "a/b". A path with no names
    // at all ends on this element and gives null.
    if (!part.empty()) {
      cur = cur->FindChild(part);
      if (!cur) return nullptr;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Element*>(cur);
}

bool Element::IsChildOf(const Element* ancestor) const {
  for (const Element* e = this; e; e = e->parent_)
    if (e == ancestor) return true;
  return false;
}

std::string Element::Path() const {
  std::string p = name();
  for (const Element* e = parent_; e; e = e->parent_) p = e->name() + "/" + p;
  return p;
}

void Element::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  UpdateHierarchy();
}

void Element::UpdateHierarchy() {
  // A root counts as having an active parent once it is in a scene; an element outside any scene
  // stays inactive.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
  bool now = active_ && parentActive;
  // Descendants depend on this value alone, so an unchanged one ends the walk. Under an inactive
  // parent, SetActive changes just active_.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: hooks may add components or children, or flip this element again.
  for (size_t i = 0; i < components_.size(); ++i) {
    // A hook flipped this element, and the nested call has already handled the components. One
    // added by a hook may be activated by both AddComponent and this loop; created_ and
    // hookEnabled_ absorb the repeat.
    if (activeInHierarchy_ != now) break;
    Component* c = components_[i].get();
    if (c->destroyPending()) continue;
    if (now)
      c->EngineActivated();
    else
      c->EngineDeactivated();
  }
  if (children_.empty()) return;
  // Hooks may remove or move children, so the walk uses a snapshot and skips those no longer under
  // this element.
  std::vector<Ref<Element>> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.emplace_back(c.get());
  for (auto& k : kids)
    if (Element* c = k.get(); c && c->parent_ == this) c->UpdateHierarchy();
}

Component* Element::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("Element", "cannot add abstract component type " + type.fullName);
    return nullptr;
  }
  std::unique_ptr<Object> o = type.create();
  auto* c = dynamic_cast<Component*>(o.get());
  if (!c) {
    Log::Error("Element", type.fullName + " is not a component type");
    return nullptr;
  }
  // Released only after the cast succeeds; until then the object is freed on the early return.
  o.release();
  return AddComponent(std::unique_ptr<Component>(c));
}

Component* Element::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->element_ = this;
  // Owned and linked before activation, so OnCreated can already use element() and find this
  // component by type. On an inactive element the hooks wait for UpdateHierarchy.
  components_.push_back(std::move(c));
  if (activeInHierarchy_) raw->EngineActivated();
  return raw;
}

int Element::SendMessage(std::string_view method, std::span<const std::any> args) {
  int count = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending()) continue;
    const MethodInfo* m = c->typeInfo().FindMethod(method);
    if (!m) continue;
    // Counted before the call, so a method that fails is included. Disabled components and
    // inactive elements receive messages too.
    ++count;
    GuardedCall([&] { return std::string(method) + " of " + DescribeObject(c); },
                [&] { m->invoke(*c, args); });
  }
  return count;
}

Element* Element::Attach(std::unique_ptr<Element> detached, Element* parent, Scene* scene) {
  Element* raw = detached.get();
  if (!raw) return nullptr;
  if (!parent && !scene) scene = World::Current().activeScene();
  raw->AttachTo(parent, scene, std::move(detached));
  return raw;
}

Element* CreateElement(std::string name, bool withRect, Element* parent) {
  return Element::Attach(std::make_unique<Element>(std::move(name), withRect), parent);
}

void KeepAcrossScenes(Element* e) {
  if (!e) return;
  while (e->parent()) e = e->parent();
  World& w = World::Current();
  Scene* from = e->scene();
  if (!from || from == &w.persistentScene()) return;
  // The root moves with its whole subtree: for "Hud/Panel/Icon", all of Hud. Its active state
  // stays the same, so the move itself runs no hooks.
  auto self = e->DetachFromOwner();
  if (!self) return;
  e->AttachTo(nullptr, &w.persistentScene(), std::move(self));
}

}  // namespace eng
