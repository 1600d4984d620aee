#pragma once
// A saved bool (the store's bool read and write).
#include "core/values/ESData.h"

namespace game {

class ESBool : public ESData<bool> {
 public:
  using ESData::ESData;
};

}  // namespace game
