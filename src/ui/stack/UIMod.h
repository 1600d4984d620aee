#pragma once
// UI modules: page stacks that load their screen templates by resource path, so a screen can be opened
// from anywhere by naming it ("UI/AlphaBGBlock", "UI/SettingDialog"). `UIMod<>` adds the loading;
// `UIMod<T>` makes each concrete module a per-type singleton reached as `UIMod<T>::Ins()`:
//
//   class LobbyUIMod : public KelmUI::UIMod<LobbyUIMod> {
//    public:
//     ENG_OBJECT(LobbyUIMod, KelmUI::UIMod<LobbyUIMod>)
//   };
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Element.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "ui/stack/UIStack.h"

namespace KelmUI {

template <class T = void>
class UIMod;

template <>
class UIMod<void> : public UIStack {
 public:
  ENG_OBJECT(UIMod<void>, UIStack)

  std::string Current;  // kept for scene data; the game reads it nowhere

  // The template at a resource path, the current language's copy first; each is looked up exactly, then
  // without regard to case. Null when the path names nothing.
  static eng::Template* GetTemplate(std::string_view name);

  using UIPool::Spawn;
  using UIStack::Cover;
  using UIStack::Overlay;

  // Loads every path in order, then covers or overlays with them. A path that names no template is
  // logged and nothing changes (null is returned).
  virtual std::shared_ptr<UIGroup> Cover(const std::vector<std::string>& names, bool destroyBefore,
                                         const UIArgs& args = {});
  std::shared_ptr<UIGroup> Cover(std::initializer_list<std::string_view> names, bool destroyBefore,
                                 const UIArgs& args = {});
  virtual std::shared_ptr<UIGroup> Overlay(const std::vector<std::string>& names, const UIArgs& args = {});
  std::shared_ptr<UIGroup> Overlay(std::initializer_list<std::string_view> names, const UIArgs& args = {});
  // An instance handed out by the module's own pool, on no page (toasts, flying icons).
  virtual eng::Element* Spawn(std::string_view name);

 private:
  bool Load(const std::vector<std::string>& names, const char* operation,
            std::vector<game::PoolTemplate>& out) const;
};

template <class T>
class UIMod : public UIMod<void> {
 public:
  // The module of type T created last, until any module of that type is destroyed; null otherwise.
  static T* Ins() { return _instance.get(); }

 protected:
  void OnCreated() override {
    UIMod<void>::OnCreated();
    _instance = eng::Ref<T>(static_cast<T*>(this));
  }
  // Whether or not it still named this module: a later module of the type is not published again.
  void OnDestroyed() override {
    _instance.reset();
    UIMod<void>::OnDestroyed();
  }

 private:
  inline static eng::Ref<T> _instance;
};

}  // namespace KelmUI
