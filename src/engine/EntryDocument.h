#pragma once
// The file layout the preferences store and the save file share: {"format":1,"entries":{key: [tag, value]}},
// read through a DurableFile so that a file we cannot understand counts as torn and the backup gets its
// chance.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DurableFile.h"

namespace eng::entrydoc {

// Never throws: invalid UTF-8 is replaced.
std::string Dump(const nlohmann::json& j);
std::optional<int> IntFromJson(const nlohmann::json& j);
// The whole document checked up front: an object with "format" 1 and an "entries" object.
bool Parse(std::string_view text, nlohmann::json& out);
// The document's text for these entries.
std::string Text(nlohmann::json entries);
// Writes the document for these entries. Files found unreadable at load (`keepAside`) are first moved
// aside for recovery by hand; a store retries a failed write every so often, so a run of failures is
// logged once (`failing` carries that between calls).
bool Write(DurableFile& file, nlohmann::json entries, std::string_view tag, bool& keepAside, bool& failing);

struct Loaded {
  std::optional<nlohmann::json> doc;  // null when nothing usable was read
  bool fromBackup = false;            // the main file was damaged or missing and the backup served
  bool unreadable = false;            // files exist but neither could be read: keep them aside
};
// Reads main, then backup. `what` names the empty start in the log ("empty prefs", "defaults").
Loaded Read(const DurableFile& file, std::string_view tag, std::string_view what);

}  // namespace eng::entrydoc
