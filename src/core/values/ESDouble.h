#pragma once
// A saved double (the store's double read and write).
#include "core/values/ESData.h"

namespace game {

class ESDouble : public ESData<double> {
 public:
  using ESData::ESData;
};

}  // namespace game
