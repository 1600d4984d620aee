/*
 * Turns a JSON file into the key and IV texts of a KeyAsset. ReadFile checks the whole document
 * before it stores anything and reports failure by its return value, while ThrowMissing supplies
 * the exception for Require in the header.
 */
#include "core/security/KeyAsset.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/security/CipherSetupException.h"
#include "engine/JsonGuard.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"

namespace KelmPlugin::Security {

ENG_REGISTER(KeyAsset, "KelmPlugin.Security.KeyAsset") {
  t.Field("key", &KeyAsset::key).Field("iv", &KeyAsset::iv);
}

bool KeyAsset::ReadFile(const std::filesystem::path& file, KeyAsset& into) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    eng::Log::Error("KeyAsset", "cannot read " + file.string());
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json doc = eng::ParseOutsideJson(text);
  // The contains tests come first because operator[] on a non-const object would insert a null for
  // a missing name.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("key") || !doc["key"].is_string() ||
      !doc.contains("iv") || !doc["iv"].is_string()) {
    eng::Log::Error("KeyAsset",
                    "not a key asset (a JSON object with string \"key\" and \"iv\"): " + file.string());
    return false;
  }
  // Reached only after both fields pass, so a failed read leaves the caller's object unchanged.
  into.key = doc["key"].get<std::string>();
  into.iv = doc["iv"].get<std::string>();
  return true;
}

void KeyAsset::ThrowMissing(std::string_view name) {
  throw CipherSetupException("key asset \"" + std::string(name) + "\" is missing or unreadable");
}

}  // namespace KelmPlugin::Security
