#pragma once
// Manual check of a DES key from a scene with its own key and iv: Encry logs the Base64 ciphertext of
// toEncry, Decry the text of toDecry, each after the whole milliseconds taken; release builds log the
// deciphered text's length only, never the text.
#include <string>

#include "engine/Component.h"

namespace KelmPlugin::Security {

class DESTest : public eng::Behaviour {
 public:
  ENG_OBJECT(DESTest, eng::Behaviour)
  std::string key;
  std::string iv;
  std::string toEncry;
  std::string toDecry;

  void Encry();
  void Decry();
};

}  // namespace KelmPlugin::Security
