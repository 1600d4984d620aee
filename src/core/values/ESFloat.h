#pragma once
// A saved float (the store's float read and write).
#include "core/values/ESData.h"

namespace game {

class ESFloat : public ESData<float> {
 public:
  using ESData::ESData;
};

}  // namespace game
