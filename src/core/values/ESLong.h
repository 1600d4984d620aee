#pragma once
// A saved 64-bit integer (the store's 64-bit integer read and write).
#include <cstdint>

#include "core/values/ESData.h"

namespace game {

class ESLong : public ESData<std::int64_t> {
 public:
  using ESData::ESData;
};

}  // namespace game
