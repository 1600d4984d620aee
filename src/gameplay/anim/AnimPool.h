#pragma once
// The level's pool of flying items and props: exactly a UI pool, under a type of its own so that scene
// data and holders can tell it apart.
#include "ui/pool/UIPool.h"

namespace game {

class AnimPool : public UIPool {
 public:
  ENG_OBJECT(AnimPool, UIPool)
};

}  // namespace game
