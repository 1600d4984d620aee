#pragma once
// A node of the scene tree: a transform, components and children. Owned by its parent or its scene.
#include <any>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace eng {

class Scene;

class Element : public Object {
 public:
  ENG_OBJECT(Element, Object)
  explicit Element(std::string name = "Element", bool withRect = false);
  ~Element() override;

  Transform& transform() const { return *transform_; }
  RectTransform* rectTransform() const { return transform_->rect_ ? transform_.get() : nullptr; }
  // Turns the plain transform into a rect one (or back), keeping the local placement.
  void SetHasRect(bool withRect);

  // ---- hierarchy ----
  Element* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  size_t childCount() const { return children_.size(); }
  Element* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblingsSize()) - 1); }
  // Always appends as the last child; null makes it a root of its scene (or of the active scene).
  void SetParent(Element* newParent, bool keepWorld = true);
  // A direct child by name, or a path "a/b/c" below this element.
  Element* Find(std::string_view path) const;
  Element* FindChild(std::string_view name) const;
  bool IsChildOf(const Element* ancestor) const;  // true for itself too
  std::string Path() const;                       // "Root/Child/Leaf", for logs

  // ---- activation ----
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer = 0;

  // ---- components ----
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
  }
  Component* AddComponent(const TypeInfo& type);
  // Attaches; the hooks run now when the element is active.
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  // Own element first, then each ancestor.
  template <class T>
  T* FindInParents(bool includeInactive = false) const {
    for (const Element* e = this; e; e = e->parent_)
      if (includeInactive || e->activeInHierarchy_)
        if (T* t = e->GetComponent<T>()) return t;
    return nullptr;
  }
  // Depth-first, own element first.
  template <class T>
  T* FindInSubtree(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& c : children_)
      if (T* t = c->FindInSubtree<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllInSubtree(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectSubtree<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the registered method of that name on every component that has one; returns how many.
  // Each call is guarded: a failure is logged and the others still run.
  int SendMessage(std::string_view method, std::span<const std::any> args = {});

  // Hands a detached element (built by engine code) to `parent`, or to `scene` (the active scene when
  // null) as a root; its hooks run now if it becomes active.
  static Element* Attach(std::unique_ptr<Element> detached, Element* parent, Scene* scene = nullptr);

 private:
  friend class World;
  friend class Scene;
  friend void KeepAcrossScenes(Element* e);
  template <class T>
  void CollectSubtree(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    for (auto& c : children_) c->CollectSubtree<T>(out, includeInactive);
  }
  size_t siblingsSize() const;
  std::vector<std::unique_ptr<Element>>& siblings() const;
  std::unique_ptr<Element> DetachFromOwner();
  void AttachTo(Element* newParent, Scene* newScene, std::unique_ptr<Element> self);
  void SetSceneRecursive(Scene* s);
  // Re-evaluates activeInHierarchy from the parent's state and runs hooks on change.
  void UpdateHierarchy();

  // Always a RectTransform object, acting as a plain transform until the element needs a rect.
  std::unique_ptr<RectTransform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Element>> children_;
  Element* parent_ = nullptr;
  Scene* scene_ = nullptr;
  bool active_ = true;
  bool activeInHierarchy_ = false;
};

// A new element under `parent`, or a root of the active scene when parent is null.
Element* CreateElement(std::string name, bool withRect = false, Element* parent = nullptr);
// Moves a root element (or the root above it) into the scene that is never unloaded.
void KeepAcrossScenes(Element* e);

}  // namespace eng
