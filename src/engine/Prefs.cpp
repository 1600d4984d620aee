#include "engine/Prefs.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/EntryDocument.h"
#include "engine/Log.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr const char* kTag = "Prefs";

std::atomic<Prefs*> gMain{nullptr};

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one; `consumed` is then the
// maximal ill-formed prefix, which is replaced by a single U+FFFD (as the Unicode standard recommends and
// JSON parsers do), so the result does not depend on who cleans the text.
size_t Utf8SequenceAt(std::string_view s, size_t i, size_t& consumed) {
  const auto b = static_cast<unsigned char>(s[i]);
  consumed = 1;
  if (b < 0x80) return 1;
  size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b == 0xE0) {
    len = 3, lo = 0xA0;  // no overlongs
  } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
    len = 3;
  } else if (b == 0xED) {
    len = 3, hi = 0x9F;  // no surrogates
  } else if (b == 0xF0) {
    len = 4, lo = 0x90;  // no overlongs
  } else if (b >= 0xF1 && b <= 0xF3) {
    len = 4;
  } else if (b == 0xF4) {
    len = 4, hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  size_t j = i + 1;
  for (size_t k = 1; k < len && j < s.size(); ++k, ++j) {
    const auto c = static_cast<unsigned char>(s[j]);
    if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) break;
  }
  consumed = j - i;
  return consumed == len ? len : 0;
}

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0, used = 0; i < s.size(); i += used) {
    if (Utf8SequenceAt(s, i, used) == 0) return false;
  }
  return true;
}

std::string ReplaceInvalidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (size_t i = 0, used = 0; i < s.size(); i += used) {
    if (Utf8SequenceAt(s, i, used) != 0) {
      out.append(s.substr(i, used));
    } else {
      out += "\xEF\xBF\xBD";
    }
  }
  return out;
}

// Bitwise for floats so that NaN equals itself and -0 differs from 0: both round-trip as stored.
bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Any float is exact as a double, and the double is dumped in its shortest round-trip form.
  return static_cast<double>(f);
}

std::optional<float> FloatFromJson(const json& j) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  // We only ever write floats; anything beyond their range was not written by us.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

Prefs::~Prefs() {
  Prefs* self = this;
  gMain.compare_exchange_strong(self, nullptr);
}

void Prefs::Load() {
  entrydoc::Loaded loaded = entrydoc::Read(file_, kTag, "empty prefs");
  keepAside_ = loaded.unreadable;
  if (!loaded.doc) return;
  json& doc = *loaded.doc;
  const bool fromBackup = loaded.fromBackup;

  for (auto& [key, entry] : doc["entries"].items()) {
    std::optional<Value> value;
    if (entry.is_array() && entry.size() == 2 && entry[0].is_string()) {
      const auto& tag = entry[0].get_ref<const std::string&>();
      const json& v = entry[1];
      if (tag == "i") {
        if (auto i = entrydoc::IntFromJson(v)) value = *i;
      } else if (tag == "f") {
        if (auto f = FloatFromJson(v)) value = *f;
      } else if (tag == "s") {
        if (v.is_string()) value = v.get<std::string>();
      }
    }
    if (!value) {
      Log::Warning(
          kTag, "skipping malformed entry '" + LogExcerpt(key) + "': " + LogExcerpt(entrydoc::Dump(entry)));
      continue;
    }
    values_.emplace(key, std::move(*value));
  }

  if (fromBackup) {
    Log::Warning(kTag, file_.path().string() + " was damaged or missing; loaded its backup");
    dirty_ = true;  // so the next Flush puts a good main file back
  }
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.contains(IsValidUtf8(key) ? key : ReplaceInvalidUtf8(key));
}

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(IsValidUtf8(key) ? key : ReplaceInvalidUtf8(key)) > 0) dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

namespace {

template <typename T, typename Map>
const T* Lookup(const Map& values, const std::string& key) {
  auto it = values.find(IsValidUtf8(key) ? key : ReplaceInvalidUtf8(key));
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  const int* v = Lookup<int>(values_, key);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  const float* v = Lookup<float>(values_, key);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* v = Lookup<std::string>(values_, key);
  return v ? *v : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  Set(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
  Set(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

void Prefs::Set(const std::string& rawKey, Value value) {
  std::string key = rawKey;
  if (!IsValidUtf8(key)) {
    key = ReplaceInvalidUtf8(key);
    Log::Warning(kTag, "key '" + key + "' is not valid UTF-8; invalid bytes replaced");
  }
  if (auto* s = std::get_if<std::string>(&value); s && !IsValidUtf8(*s)) {
    *s = ReplaceInvalidUtf8(*s);
    Log::Warning(kTag, "value of '" + key + "' is not valid UTF-8; invalid bytes replaced");
  }
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Games tend to set the same value every frame; that must not turn into a disk write per frame.
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::move(key), std::move(value));
  }
  dirty_ = true;
}

bool Prefs::Flush() {
  if (!dirty_) return true;
  json entries = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      entries[key] = json::array({"i", *i});
    } else if (const float* f = std::get_if<float>(&value)) {
      entries[key] = json::array({"f", FloatToJson(*f)});
    } else {
      entries[key] = json::array({"s", std::get<std::string>(value)});
    }
  }
  // Keys and texts are already valid UTF-8; the dump only guarantees writing can never throw.
  if (!entrydoc::Write(file_, std::move(entries), kTag, keepAside_, lastFlushFailed_)) return false;
  dirty_ = false;
  return true;
}

void Prefs::SetMain(Prefs* p) {
  gMain.store(p);
}
Prefs* Prefs::Main() {
  return gMain.load();
}

}  // namespace eng
