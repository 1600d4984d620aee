#pragma once
// Manual check of the default AES key from a scene: Encry enciphers toEncry into toDecry, Decry
// deciphers toDecry and checks that it is a JSON object. Both log the whole milliseconds taken; release
// builds log the deciphered text's length only, never the text.
#include <string>

#include "engine/Component.h"

namespace KelmPlugin::Security {

class AESTest : public eng::Behaviour {
 public:
  ENG_OBJECT(AESTest, eng::Behaviour)
  std::string toEncry;
  std::string toDecry;

  void Encry();
  void Decry();
};

}  // namespace KelmPlugin::Security
