#pragma once
// Base of the elements a scene sequence controller drives; every hook does nothing here.
#include "engine/Component.h"

namespace game {

class SeqLife : public eng::Behaviour {
 public:
  ENG_OBJECT(SeqLife, eng::Behaviour)
  virtual void OnInit() {}
  virtual void OnHide() {}
  virtual void OnShow() {}
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds, (void)realElapseSeconds;
  }
  virtual void OnRecycle() {}
};

}  // namespace game
