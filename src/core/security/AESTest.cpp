/*
 * Runs the AES text functions on the component's own strings with the default key and IV, and logs
 * time and result. Encry leaves its output where Decry reads its input, so calling them in that
 * order gives a round trip.
 */
#include "core/security/AESTest.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "core/security/AESKey.h"
#include "core/security/AESUtil.h"
#include "core/security/ManualTest.h"
#include "engine/JsonGuard.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"

namespace KelmPlugin::Security {

ENG_REGISTER(AESTest, "KelmPlugin.Security.AESTest") {
  t.Field("toEncry", &AESTest::toEncry)
      .Field("toDecry", &AESTest::toDecry)
      .Method("Encry", &AESTest::Encry)
      .Method("Decry", &AESTest::Decry);
}

namespace {

constexpr const char* kTag = "AESTest";

using ManualTest::MillisSince;
using ManualTest::Shown;

}  // namespace

void AESTest::Encry() {
  auto start = std::chrono::steady_clock::now();
  std::string result = AESUtil::Encrypt(toEncry, AESKey::DefaultKey(), AESKey::DefaultIV());
  eng::Log::Info(kTag, std::to_string(MillisSince(start)) + " ms");
  eng::Log::Info(kTag, result);
  toDecry = result;
}

void AESTest::Decry() {
  auto start = std::chrono::steady_clock::now();
  std::string text = AESUtil::Decrypt(toDecry, AESKey::DefaultKey(), AESKey::DefaultIV());
  eng::Log::Info(kTag, std::to_string(MillisSince(start)) + " ms");
  eng::Log::Info(kTag, Shown(text));
  // Zero padding cannot reveal a wrong key, so parsing the text is the check here. A mismatch only
  // logs a warning, while cipher errors leave the method as exceptions.
  nlohmann::json doc = eng::ParseOutsideJson(text);
  if (doc.is_discarded() || !doc.is_object()) eng::Log::Warning(kTag, "deciphered text is not a JSON object");
}

}  // namespace KelmPlugin::Security
