/*
 * Keeps a map of typed values in memory and exchanges it with a JSON document through the entrydoc
 * helpers. The constructor loads the document, checking each entry on its own; getters then read
 * the map, and setters and deletions mark it dirty only when something really changed. Flush turns
 * the whole map back into tagged entries and clears the dirty mark once the write has succeeded. A
 * separate atomic pointer names the main store, which the caller owns.
 */
#include "engine/SaveData.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/EntryDocument.h"
#include "engine/Log.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr const char* kTag = "SaveData";

std::atomic<SaveData*> gMain{nullptr};

}  // namespace

SaveData::SaveData(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

SaveData::~SaveData() {
  // compare_exchange_strong needs a variable it may overwrite, hence the copy of this. The pointer
  // is cleared only while it still names this store, so destroying an old store leaves a newer
  // main one in place.
  SaveData* self = this;
  gMain.compare_exchange_strong(self, nullptr);
}

void SaveData::Load() {
  entrydoc::Loaded loaded = entrydoc::Read(file_, kTag, "defaults");
  keepAside_ = loaded.unreadable;
  fromBackup_ = loaded.fromBackup;
  if (!loaded.doc) return;
  json& doc = *loaded.doc;

  // Each entry is a pair of type tag and value: ["i", 5] becomes the int 5 and ["ia", [1, 2]] an
  // IntArray. Any other shape or tag leaves value empty.
  for (auto& [key, entry] : doc["entries"].items()) {
    std::optional<Value> value;
    if (entry.is_array() && entry.size() == 2 && entry[0].is_string()) {
      const auto& tag = entry[0].get_ref<const std::string&>();
      const json& v = entry[1];
      if (tag == "i") {
        if (auto i = entrydoc::IntFromJson(v)) value = *i;
      } else if (tag == "ia" && v.is_array()) {
        IntArray arr;
        // One bad element rejects the whole array, so a reader never gets a shortened list.
        bool ok = true;
        for (const auto& e : v) {
          auto i = entrydoc::IntFromJson(e);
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
      Log::Error(kTag,
                 "skipping malformed entry '" + LogExcerpt(key) + "': " + LogExcerpt(entrydoc::Dump(entry)));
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
  // Erasing an absent key changes nothing and must not cause a write.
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
    // Variant equality also compares the held type, so replacing an int with an array counts as a
    // change.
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
      // The variant has three alternatives, so what is neither int nor IntArray is a Json object.
      // The tags written here must match those Load accepts.
      entries[key] = json::array({"o", std::get<Json>(value)});
    }
  }
  if (!entrydoc::Write(file_, std::move(entries), kTag, keepAside_, lastFlushFailed_)) return false;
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
