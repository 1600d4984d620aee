#pragma once
// Plain key-value preferences (int, float, string), kept in memory and written to a DurableFile on Flush.
// Not thread-safe: use it from the main thread, where the engine also flushes it.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/DurableFile.h"

namespace eng {

class Prefs {
 public:
  // Loads at once. A torn main file falls back to the backup (and is rewritten by the next Flush);
  // when neither can be read the store starts empty and leaves both files alone until a change is flushed.
  explicit Prefs(std::filesystem::path file);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // The default when the key is missing or holds another type.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  // Keys and strings must be UTF-8; invalid bytes are replaced by U+FFFD (with a warning), so what is
  // read back now is what a reload will give. Setting the value a key already holds changes nothing.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // A change since the last successful flush.
  bool dirty() const { return dirty_; }
  // Writes only when dirty. True when nothing was pending or the write succeeded; on failure the
  // changes stay in memory and the store stays dirty, so the next Flush retries.
  bool Flush();
  bool Save() { return Flush(); }

  const std::filesystem::path& file() const { return file_.path(); }

  // The process-wide store the game's static facade uses; set by the app or a test, may be null.
  // A Prefs clears it when destroyed while being the main one.
  static void SetMain(Prefs* p);
  static Prefs* Main();

 private:
  using Value = std::variant<int, float, std::string>;

  void Set(const std::string& key, Value value);
  void Load();

  DurableFile file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool lastFlushFailed_ = false;
  bool keepAside_ = false;  // the files could not be read at load: move them aside before writing
};

}  // namespace eng
