/*
 * Keeps typed values in the engine's preferences as enciphered text under hashed names. Every
 * setter turns its value into text and ends in SetString, which enciphers and stores it. The typed
 * getters go through ReadText, which logs a damaged entry and lets them fall back to the caller's
 * default, while GetString deciphers on its own and lets the error out. Both sides must agree on
 * the name hash, the key and IV, and the text format, or existing entries can no longer be read.
 */
#include "core/security/PrefsStoreAES.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <type_traits>

#include "core/security/AESKey.h"
#include "core/security/AESUtil.h"
#include "core/security/CipherSetupException.h"
#include "core/security/FormatException.h"
#include "core/security/MD5Util.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace KelmPlugin::Security {

namespace {

constexpr const char* kTag = "PrefsStoreAES";

// The digest cannot be turned back into the logical key, which is why messages about an entry must
// be given that key separately.
std::string StoredName(std::string_view key) {
  return MD5Util::GetMD5(key);
}

// The deciphered text of a non-empty entry; nullopt when it is missing, empty or damaged (logged).
std::optional<std::string> ReadText(std::string_view key) {
  std::string stored = eng::PlayerPrefs::GetString(StoredName(key));
  if (stored.empty()) return std::nullopt;
  // Fetched outside the try block and only once there is something to decipher, so an absent entry
  // needs no key asset.
  std::string k = AESKey::DefaultKey();
  std::string iv = AESKey::DefaultIV();
  auto damaged = [&](const std::exception& e) {
    eng::Log::Error(kTag, "stored value of \"" + std::string(key) + "\" cannot be deciphered (" + e.what() +
                              "); using the default");
  };
  try {
    return AESUtil::Decrypt(stored, k, iv);
  } catch (const CipherSetupException&) {
    // Caught ahead of the other two so that a setup failure leaves this function and is not turned
    // into a default.
    throw;
  } catch (const CryptographicException& e) {
    damaged(e);
  } catch (const FormatException& e) {
    damaged(e);
  }
  return std::nullopt;
}

// White space as number parsing knows it: tab, LF, VT, FF, CR and space.
std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// A whole number or floating-point text with an optional sign and surrounding white space, read in
// the invariant format whatever the locale.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  std::string_view s = Trim(text);
  // from_chars accepts a leading minus but no plus, so one plus is dropped: "+5" is read as 5,
  // while "+-5" keeps its plus and fails.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: "12abc" stops at the "a" and is refused, as is 5000000000 read
  // as a 32-bit int, which reports out of range.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

template <class T>
T GetNumber(std::string_view key, T opt) {
  std::optional<std::string> text = ReadText(key);
  if (!text) return opt;
  return ParseNumber<T>(*text).value_or(opt);
}

// The shortest text that reads back to exactly the same value: 7 or 15 significant digits would change
// a stored float or double on its first save and load.
template <class T>
std::string NumberText(T value) {
  // Ample for the types used here: the longest 64-bit integer takes 20 characters and the longest
  // shortest-form double 24, so the result's error code is not checked.
  char buf[64];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// Only the first argument is folded, so the order matters: "TRUE" against "true" matches, but
// "true" against "TRUE" does not.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != b[i]) return false;  // b is lower case
  }
  return true;
}

}  // namespace

void PrefsStoreAES::SetString(std::string_view key, std::string_view value) {
  // Enciphering comes before the store is touched, so if it throws, the previous entry stays as it
  // was.
  std::string cipher = AESUtil::Encrypt(value, AESKey::DefaultKey(), AESKey::DefaultIV());
  eng::PlayerPrefs::SetString(StoredName(key), cipher);
}

std::string PrefsStoreAES::GetString(std::string_view key, std::string_view opt) {
  std::string stored = eng::PlayerPrefs::GetString(StoredName(key));
  // Tests the stored text, not the deciphered one: an entry that deciphers to an empty text
  // returns that text, not the default.
  if (stored.empty()) return std::string(opt);
  return AESUtil::Decrypt(stored, AESKey::DefaultKey(), AESKey::DefaultIV());
}

void PrefsStoreAES::SetInt(std::string_view key, int value) {
  SetString(key, NumberText(value));
}

void PrefsStoreAES::SetLong(std::string_view key, std::int64_t value) {
  SetString(key, NumberText(value));
}

void PrefsStoreAES::SetFloat(std::string_view key, float value) {
  // Formatted as a float, not widened: 0.1f is stored as "0.1", where a double would need many
  // more digits.
  SetString(key, NumberText(value));
}

void PrefsStoreAES::SetDouble(std::string_view key, double value) {
  SetString(key, NumberText(value));
}

void PrefsStoreAES::SetBool(std::string_view key, bool value) {
  SetString(key, value ? "True" : "False");
}

int PrefsStoreAES::GetInt(std::string_view key, int opt) {
  return GetNumber<int>(key, opt);
}

std::int64_t PrefsStoreAES::GetLong(std::string_view key, std::int64_t opt) {
  return GetNumber<std::int64_t>(key, opt);
}

float PrefsStoreAES::GetFloat(std::string_view key, float opt) {
  return GetNumber<float>(key, opt);
}

double PrefsStoreAES::GetDouble(std::string_view key, double opt) {
  return GetNumber<double>(key, opt);
}

bool PrefsStoreAES::GetBool(std::string_view key, bool opt) {
  std::optional<std::string> text = ReadText(key);
  if (!text) return opt;
  std::string_view s = Trim(*text);
  if (EqualsIgnoreCase(s, "true")) return true;
  if (EqualsIgnoreCase(s, "false")) return false;
  // Text that is neither word, such as "1", counts as unreadable and gives the default.
  return opt;
}

// Looks at the name only and deciphers nothing, so a damaged entry also counts as present.
bool PrefsStoreAES::hasKey(std::string_view key) {
  return eng::PlayerPrefs::HasKey(StoredName(key));
}

}  // namespace KelmPlugin::Security
