#pragma once
// The bus's per-frame driver and clean-up handle. The bus makes one, "[MessengerHelper]", kept across
// scene loads; only that one delivers, at the start of every frame, so a message queued during a frame
// is delivered at the start of the next. Any helper clears the bus when it is disabled or destroyed.
#include "engine/Component.h"
#include "engine/World.h"

namespace game {

class MessengerHelper : public eng::Behaviour {
 public:
  ENG_OBJECT(MessengerHelper, eng::Behaviour)
  MessengerHelper();
  ~MessengerHelper() override;

  // Forgets every message id not marked permanent.
  void CleanMessenger();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct FrameHook : eng::IWorldService {
    MessengerHelper* owner = nullptr;
    void OnInputPhase() override;
  };
  FrameHook hook_;
  eng::World* world_ = nullptr;
};

}  // namespace game
