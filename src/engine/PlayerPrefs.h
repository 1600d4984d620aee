#pragma once
// The game's view of the plain preferences store, and the service that flushes it: at most once per
// frame when something changed, when the application pauses and when it quits.
#include <string>

#include "engine/FlushService.h"
#include "engine/Prefs.h"
#include "engine/World.h"

namespace eng {

// Static access to Prefs::Main(); without a store, reads give the default and writes are dropped.
struct PlayerPrefs {
  static bool HasKey(const std::string& key) { return Prefs::Main() && Prefs::Main()->HasKey(key); }
  static void DeleteKey(const std::string& key) {
    if (Prefs::Main()) Prefs::Main()->DeleteKey(key);
  }
  static void DeleteAll() {
    if (Prefs::Main()) Prefs::Main()->DeleteAll();
  }
  static int GetInt(const std::string& key, int def = 0) {
    return Prefs::Main() ? Prefs::Main()->GetInt(key, def) : def;
  }
  static float GetFloat(const std::string& key, float def = 0.f) {
    return Prefs::Main() ? Prefs::Main()->GetFloat(key, def) : def;
  }
  static std::string GetString(const std::string& key, const std::string& def = "") {
    return Prefs::Main() ? Prefs::Main()->GetString(key, def) : def;
  }
  static void SetInt(const std::string& key, int v) {
    if (Prefs::Main()) Prefs::Main()->SetInt(key, v);
  }
  static void SetFloat(const std::string& key, float v) {
    if (Prefs::Main()) Prefs::Main()->SetFloat(key, v);
  }
  static void SetString(const std::string& key, const std::string& v) {
    if (Prefs::Main()) Prefs::Main()->SetString(key, v);
  }
  static bool Save() { return !Prefs::Main() || Prefs::Main()->Flush(); }
};

using PrefsFlushService = FlushService<Prefs>;

}  // namespace eng
