#pragma once
// Base of everything the engine owns (elements, components, assets) and the weak reference to it.
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

struct TypeInfo;

// Shared between an object and every Ref to it; outlives the object.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  // False once really destroyed (the end of the frame after Destroy).
  bool alive() const { return life_->alive; }
  // Destroy was called and the end of frame has not come yet.
  bool destroyPending() const { return destroyPending_; }

  static const TypeInfo& StaticType();
  virtual const TypeInfo& typeInfo() const { return StaticType(); }

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  // Only the world marks an object on its way out (Destroy and the teardown).
  friend class World;
  friend class Element;
  std::string name_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  bool destroyPending_ = false;
};

// A weak reference: reads as null once its object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Object*>(p)->lifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.raw()), token_(o.token()) {}

  T* get() const { return (ptr_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // The pointer as stored, even when dead; for identity only.
  T* raw() const { return ptr_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

// Deferred: the object (an element with its subtree, or a component) goes at the end of the frame.
void Destroy(Object* o);
template <class T>
void Destroy(const Ref<T>& r) {
  Destroy(static_cast<Object*>(r.get()));
}
// At once, with the same hooks; meant for tests and the engine's own teardown.
void DestroyImmediate(Object* o);

}  // namespace eng
