#pragma once
// The pool of dish icons shown in order bubbles: exactly a UI pool, under a type of its own so that
// scene data and holders can tell it apart.
#include "ui/pool/UIPool.h"

namespace game {

class OrderBasePool : public UIPool {
 public:
  ENG_OBJECT(OrderBasePool, UIPool)
};

}  // namespace game
