#pragma once
// A cipher key and IV kept as deployment data: a JSON object {"key": "...", "iv": "..."} in a ".asset"
// file under the resources, so no key lives in the program text.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace KelmPlugin::Security {

class KeyAsset : public eng::Asset {
 public:
  ENG_OBJECT(KeyAsset, eng::Asset)
  std::string key;
  std::string iv;

  // Fills `into` from the file; false (after logging why, never the values) when unusable.
  static bool ReadFile(const std::filesystem::path& file, KeyAsset& into);

 protected:
  // The asset of `T` named `name` through the engine's loader (which keeps it); throws
  // CipherSetupException when it is missing or unreadable.
  template <class T>
  static const T& Require(std::string_view name) {
    const T* a = eng::Resources::Load<T>(name);
    if (!a) ThrowMissing(name);
    return *a;
  }

 private:
  [[noreturn]] static void ThrowMissing(std::string_view name);
};

}  // namespace KelmPlugin::Security
