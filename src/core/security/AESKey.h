#pragma once
// The AES key and IV of the enciphered preferences and the web-form fields. Every access goes through the
// resource loader, which keeps the loaded asset, so a replaced asset folder is picked up and nothing is
// cached here.
#include <string>
#include <string_view>

#include "core/security/KeyAsset.h"

namespace KelmPlugin::Security {

class AESKey : public KeyAsset {
 public:
  ENG_OBJECT(AESKey, KeyAsset)
  static constexpr std::string_view DEFAULT_NAME = "AESKey";

  // Throw CipherSetupException when the asset is missing or unreadable.
  static std::string DefaultKey() { return Key(DEFAULT_NAME); }
  static std::string DefaultIV() { return IV(DEFAULT_NAME); }
  static std::string Key(std::string_view keyName) { return Require<AESKey>(keyName).key; }
  static std::string IV(std::string_view keyName) { return Require<AESKey>(keyName).iv; }
};

}  // namespace KelmPlugin::Security
