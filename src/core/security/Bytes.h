#pragma once
// Raw byte buffers of the cipher and digest operations.
#include <cstdint>
#include <vector>

namespace KelmPlugin::Security {

using Bytes = std::vector<std::uint8_t>;

}  // namespace KelmPlugin::Security
