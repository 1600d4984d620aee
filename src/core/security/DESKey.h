#pragma once
// The DES key and IV of the start-up configuration and the patch index. Every access goes through the
// resource loader, which keeps the loaded asset, so a replaced asset folder is picked up and nothing is
// cached here.
#include <string>
#include <string_view>

#include "core/security/KeyAsset.h"

namespace KelmPlugin::Security {

class DESKey : public KeyAsset {
 public:
  ENG_OBJECT(DESKey, KeyAsset)
  static constexpr std::string_view DEFAULT_NAME = "DESKey";

  // Throw CipherSetupException when the asset is missing or unreadable.
  static std::string DefaultKey() { return Key(DEFAULT_NAME); }
  static std::string DefaultIV() { return IV(DEFAULT_NAME); }
  static std::string Key(std::string_view keyName) { return Require<DESKey>(keyName).key; }
  static std::string IV(std::string_view keyName) { return Require<DESKey>(keyName).iv; }
};

}  // namespace KelmPlugin::Security
