#pragma once
// The client root of the platform services: the one object through which the game reaches them. Until
// the boot menu module creates it, Ins() is null and callers use the configuration defaults.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "services/client/ClientConfig.h"

namespace game {

class Client : public eng::Behaviour {
 public:
  ENG_OBJECT(Client, eng::Behaviour)

  static Client* Ins() { return ins_.get(); }

  ClientConfig Config;
  bool IsInited = false;

 protected:
  void OnCreated() override { ins_ = eng::Ref<Client>(this); }
  void OnDestroyed() override {
    if (ins_.raw() == this) ins_.reset();
  }

 private:
  inline static eng::Ref<Client> ins_;
};

}  // namespace game
