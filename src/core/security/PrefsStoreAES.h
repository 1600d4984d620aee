#pragma once
// The game's small persistent values on the engine's plain preferences store, with names and contents
// hidden: a logical key is stored under its MD5 digest (32 lower-case hex digits) and every value as
// AESUtil Base64 text made with AESKey's default key and IV. Values are written as locale-independent
// text ("True"/"False", decimal integers, floats with 7 and doubles with 15 significant digits).
// Main thread only. The key asset is read on every enciphering or deciphering call, never for a missing
// or empty entry.
#include <cstdint>
#include <string>
#include <string_view>

namespace KelmPlugin::Security {

class PrefsStoreAES {
 public:
  static void SetString(std::string_view key, std::string_view value);
  // `opt` when the entry is missing or holds the empty text; throws the decipher error of a damaged or
  // foreign entry (FormatException, CryptographicException) for callers that need to know.
  static std::string GetString(std::string_view key, std::string_view opt = {});

  static void SetInt(std::string_view key, int value);
  static void SetLong(std::string_view key, std::int64_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetDouble(std::string_view key, double value);
  static void SetBool(std::string_view key, bool value);

  // `opt` when the entry is missing, empty, does not parse as the type, or is damaged; a damaged entry
  // is logged once per read with its logical key, so a bad save never stops the boot. A missing or
  // unusable key asset still throws CipherSetupException: defaults would soon overwrite good saves.
  static int GetInt(std::string_view key, int opt = 0);
  static std::int64_t GetLong(std::string_view key, std::int64_t opt = 0);
  static float GetFloat(std::string_view key, float opt = 0.f);
  static double GetDouble(std::string_view key, double opt = 0.0);
  static bool GetBool(std::string_view key, bool opt = false);

  // Whether an entry exists, also one holding the enciphered empty text.
  static bool hasKey(std::string_view key);
};

}  // namespace KelmPlugin::Security
