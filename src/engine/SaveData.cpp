#include "engine/SaveData.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/Log.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr const char* kTag = "SaveData";
constexpr int kFormat = 1;
// A failing disk is retried this often rather than every frame.
constexpr double kRetrySeconds = 2.0;

std::atomic<SaveData*> gMain{nullptr};

std::optional<int> IntFromJson(const json& j) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!j.is_number_integer()) return std::nullopt;
  const auto v = j.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

std::string Dump(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The whole document is checked up front so that a file we cannot understand counts as torn and the
// backup gets its chance.
bool ParseDocument(std::string_view text, json& out) {
  json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return false;
  auto format = j.find("format");
  if (format == j.end() || !format->is_number_integer() || *format != kFormat) return false;
  auto entries = j.find("entries");
  if (entries == j.end() || !entries->is_object()) return false;
  out = std::move(j);
  return true;
}

}  // namespace

SaveData::SaveData(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

SaveData::~SaveData() {
  SaveData* self = this;
  gMain.compare_exchange_strong(self, nullptr);
}

void SaveData::Load() {
  json doc;
  auto text = file_.Read([&doc](std::string_view t) { return ParseDocument(t, doc); }, &fromBackup_);
  if (!text) {
    std::error_code ec1, ec2;
    if (std::filesystem::exists(file_.path(), ec1) || std::filesystem::exists(file_.backupPath(), ec2)) {
      Log::Error(kTag, "cannot read " + file_.path().string() + " nor its backup; starting with defaults");
      keepAside_ = true;
    }
    return;
  }

  for (auto& [key, entry] : doc["entries"].items()) {
    std::optional<Value> value;
    if (entry.is_array() && entry.size() == 2 && entry[0].is_string()) {
      const auto& tag = entry[0].get_ref<const std::string&>();
      const json& v = entry[1];
      if (tag == "i") {
        if (auto i = IntFromJson(v)) value = *i;
      } else if (tag == "ia" && v.is_array()) {
        IntArray arr;
        bool ok = true;
        for (const auto& e : v) {
          auto i = IntFromJson(e);
          if (!i) {
            ok = false;
            break;
          }
          arr.push_back(*i);
        }
        if (ok) value = std::move(arr);
      } else if (tag == "o" && v.is_object()) {
        value = v;
      }
    }
    if (!value) {
      // One bad entry costs only that entry: its reader gets its default.
      Log::Error(kTag, "skipping malformed entry '" + key + "': " + Dump(entry));
      continue;
    }
    values_.emplace(key, std::move(*value));
  }

  if (fromBackup_) {
    Log::Warning(kTag, file_.path().string() + " was damaged or missing; loaded its backup");
    dirty_ = true;  // so the next Flush puts a good main file back
  }
}

void SaveData::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void SaveData::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::optional<int> SaveData::GetInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<SaveData::IntArray> SaveData::GetIntArray(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const IntArray* v = std::get_if<IntArray>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<SaveData::Json> SaveData::GetObject(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const Json* v = std::get_if<Json>(&it->second)) return *v;
  return std::nullopt;
}

void SaveData::SetInt(const std::string& key, int value) {
  Set(key, value);
}

void SaveData::SetIntArray(const std::string& key, IntArray value) {
  Set(key, std::move(value));
}

void SaveData::SetObject(const std::string& key, Json value) {
  if (!value.is_object()) {
    Log::Error(kTag, "refusing to store a non-object under '" + key + "'");
    return;
  }
  Set(key, std::move(value));
}

void SaveData::Set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Setting what is already stored must not cost a disk write.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(key, std::move(value));
  }
  dirty_ = true;
}

bool SaveData::Flush() {
  if (!dirty_) return true;
  json entries = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      entries[key] = json::array({"i", *i});
    } else if (const IntArray* a = std::get_if<IntArray>(&value)) {
      entries[key] = json::array({"ia", *a});
    } else {
      entries[key] = json::array({"o", std::get<Json>(value)});
    }
  }
  json doc = {{"format", kFormat}, {"entries", std::move(entries)}};
  std::string text = Dump(doc);
  text += '\n';

  if (keepAside_) {
    file_.MoveAside(kTag);
    keepAside_ = false;
  }
  // Flush is retried every frame while dirty: the failure is said once per run of failures.
  if (!file_.WriteLogged(text, kTag, lastFlushFailed_)) return false;
  dirty_ = false;
  return true;
}

void SaveData::SetMain(SaveData* s) {
  gMain.store(s);
}

SaveData* SaveData::Main() {
  return gMain.load();
}

}  // namespace eng
