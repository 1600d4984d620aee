/*
 * Turns a JSON object of entries into document text and back for the stores that keep one on disk.
 * On reading, DurableFile gets Parse as its test of a text, and the text that passes leaves its
 * parsed form in the result. When files exist but none passes, Read reports them as unreadable;
 * the caller hands that back to Write as keepAside, and the next save moves them aside first.
 */
#include "engine/EntryDocument.h"

#include <cstdint>
#include <limits>

#include "engine/JsonGuard.h"
#include "engine/Log.h"

namespace eng::entrydoc {

using nlohmann::json;

namespace {
constexpr int kFormat = 1;
}

std::string Dump(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<int> IntFromJson(const json& j) {
  // nlohmann counts unsigned numbers as integers too, so they are tested first:
  // 18446744073709551615 read as int64_t would become -1 and pass the range check below.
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

bool Parse(std::string_view text, json& out) {
  json j = ParseOutsideJson(text);
  if (j.is_discarded() || !j.is_object()) return false;
  auto format = j.find("format");
  if (format == j.end() || !format->is_number_integer() || *format != kFormat) return false;
  auto entries = j.find("entries");
  if (entries == j.end() || !entries->is_object()) return false;
  // Assigned only once every check has passed, so a refused text leaves the caller's document
  // untouched.
  out = std::move(j);
  return true;
}

std::string Text(json entries) {
  json doc = {{"format", kFormat}, {"entries", std::move(entries)}};
  std::string text = Dump(doc);
  text += '\n';
  return text;
}

bool Write(DurableFile& file, json entries, std::string_view tag, bool& keepAside, bool& failing) {
  const std::string text = Text(std::move(entries));
  if (keepAside) {
    file.MoveAside(tag);
    // Cleared at once, so that later calls do not move aside what this store has written itself.
    keepAside = false;
  }
  return file.WriteLogged(text, tag, failing);
}

Loaded Read(const DurableFile& file, std::string_view tag, std::string_view what) {
  Loaded out;
  json doc;
  auto text = file.Read([&doc](std::string_view t) { return Parse(t, doc); }, &out.fromBackup);
  if (!text) {
    std::error_code ec1, ec2;
    if (std::filesystem::exists(file.path(), ec1) || std::filesystem::exists(file.backupPath(), ec2)) {
      // The files are left as they are until there is something new to save, then moved aside.
      Log::Error(
          tag, "cannot read " + file.path().string() + " nor its backup; starting with " + std::string(what));
      out.unreadable = true;
    }
    // Without a document no backup served, whatever the read left in the flag.
    out.fromBackup = false;
    return out;
  }
  out.doc = std::move(doc);
  return out;
}

}  // namespace eng::entrydoc
