/*
 * Runs the DES text functions on the component's own strings, key and IV, and logs time and
 * result. The two methods share no result, and a cipher error leaves either one as an exception
 * before anything is logged.
 */
#include "core/security/DESTest.h"

#include <chrono>

#include "core/security/DESUtil.h"
#include "core/security/ManualTest.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"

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

using ManualTest::MillisSince;
using ManualTest::Shown;

}  // namespace

void DESTest::Encry() {
  auto start = std::chrono::steady_clock::now();
  std::string result = DESUtil::Encrypt(toEncry, key, iv);
  eng::Log::Info(kTag, std::to_string(MillisSince(start)) + " ms");
  // The ciphertext is only logged; for a round trip it has to be put into toDecry separately.
  eng::Log::Info(kTag, result);
}

void DESTest::Decry() {
  auto start = std::chrono::steady_clock::now();
  std::string text = DESUtil::Decrypt(toDecry, key, iv);
  eng::Log::Info(kTag, std::to_string(MillisSince(start)) + " ms");
  eng::Log::Info(kTag, Shown(text));
}

}  // namespace KelmPlugin::Security
