#pragma once
// Shared by the manual cipher test components.
#include <chrono>
#include <string>

namespace KelmPlugin::Security::ManualTest {

inline long long MillisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
      .count();
}

// Deciphered text may hold player data: shipped builds show only its size.
inline std::string Shown(const std::string& plain) {
#ifdef NDEBUG
  return std::to_string(plain.size()).append(" bytes deciphered, text not shown");
#else
  return plain;
#endif
}

}  // namespace KelmPlugin::Security::ManualTest
