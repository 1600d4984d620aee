#pragma once
// A saved int (the store's int read and write).
#include "core/values/ESData.h"

namespace game {

class ESInt : public ESData<int> {
 public:
  using ESData::ESData;
};

}  // namespace game
