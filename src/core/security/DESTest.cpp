#include "core/security/DESTest.h"

#include <chrono>

#include "core/security/DESUtil.h"
#include "engine/Log.h"

namespace KelmPlugin::Security {

ENG_REGISTER(DESTest, "KelmPlugin.Security.DESTest") {
  t.Field("key", &DESTest::key)
      .Field("iv", &DESTest::iv)
      .Field("toEncry", &DESTest::toEncry)
      .Field("toDecry", &DESTest::toDecry)
      .Method("Encry", &DESTest::Encry)
      .Method("Decry", &DESTest::Decry);
}

namespace {

constexpr const char* kTag = "DESTest";

long long MillisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
      .count();
}

// Deciphered text may hold player data: shipped builds show only its size.
std::string Shown(const std::string& plain) {
#ifdef NDEBUG
  return std::to_string(plain.size()).append(" bytes deciphered, text not shown");
#else
  return plain;
#endif
}

}  // namespace

void DESTest::Encry() {
  auto start = std::chrono::steady_clock::now();
  std::string result = DESUtil::Encrypt(toEncry, key, iv);
  eng::Log::Info(kTag, std::to_string(MillisSince(start)) + " ms");
  eng::Log::Info(kTag, result);
}

void DESTest::Decry() {
  auto start = std::chrono::steady_clock::now();
  std::string text = DESUtil::Decrypt(toDecry, key, iv);
  eng::Log::Info(kTag, std::to_string(MillisSince(start)) + " ms");
  eng::Log::Info(kTag, Shown(text));
}

}  // namespace KelmPlugin::Security
