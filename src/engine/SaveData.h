#pragma once
// The key-value save file: larger player collections (level stars, item levels, ...) stored as typed
// keys in one JSON file in the data folder. Same durability as Prefs: kept in memory, written whole to a
// DurableFile on Flush, flushed by SaveDataFlushService at most once per frame, at pause and at quit.
// Not thread-safe: use it from the main thread.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DurableFile.h"
#include "engine/FlushService.h"
#include "engine/World.h"

namespace eng {

class SaveData {
 public:
  using IntArray = std::vector<int>;
  using Json = nlohmann::json;

  // Loads at once. A torn main file falls back to the backup (rewritten by the next Flush); when
  // neither can be read the store starts empty, logs an error and moves both files aside before the
  // first write, so nothing is silently overwritten.
  explicit SaveData(std::filesystem::path file);
  ~SaveData();
  SaveData(const SaveData&) = delete;
  SaveData& operator=(const SaveData&) = delete;

  bool HasKey(const std::string& key) const { return values_.contains(key); }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // nullopt when the key is missing or holds another type.
  std::optional<int> GetInt(const std::string& key) const;
  std::optional<IntArray> GetIntArray(const std::string& key) const;
  // Only JSON objects are stored under this type.
  std::optional<Json> GetObject(const std::string& key) const;

  int GetInt(const std::string& key, int defaultValue) const { return GetInt(key).value_or(defaultValue); }

  void SetInt(const std::string& key, int value);
  void SetIntArray(const std::string& key, IntArray value);
  // Anything but an object is refused with a logged error.
  void SetObject(const std::string& key, Json value);

  bool dirty() const { return dirty_; }
  // Writes only when dirty; true when nothing was pending or the write succeeded. On failure the
  // changes stay in memory and the store stays dirty, so the next Flush retries.
  bool Flush();

  const std::filesystem::path& file() const { return file_.path(); }
  // True when the last load came from the backup.
  bool loadedFromBackup() const { return fromBackup_; }

  // The process-wide store the game uses; set by the app or a test, may be null. Cleared when the
  // main store is destroyed.
  static void SetMain(SaveData* s);
  static SaveData* Main();

 private:
  using Value = std::variant<int, IntArray, Json>;

  void Set(const std::string& key, Value value);
  void Load();

  DurableFile file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool lastFlushFailed_ = false;
  bool keepAside_ = false;
  bool fromBackup_ = false;
};

using SaveDataFlushService = FlushService<SaveData>;

}  // namespace eng
