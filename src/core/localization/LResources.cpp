/*
 * Finds assets and files by trying the path with the current language's prefix first and the plain
 * path second. Asset lookups go to eng::Resources, while file lookups pass SafeRelative before
 * touching the disk. The prefix comes from Localization at the time of the call, so a language
 * change affects later loads and not results already handed out.
 */
#include "core/localization/LResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/localization/Localization.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace game {

namespace fs = std::filesystem;
using KelmPlugin::Localization::Localization;

namespace {

// Relative, no "..": a path from data must not reach outside its folder.
bool SafeRelative(std::string_view path) {
  const fs::path p{std::string(path)};
  // The root checks go beyond is_absolute because on Windows "C:x" and "/x" are not absolute and
  // would still replace the base folder or part of it when joined.
  if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compares whole path components, so a name such as "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing. An empty file
  // still yields an empty string, not nullopt.
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

eng::Asset* LResources::Load(std::string_view path, const eng::TypeInfo& type) {
  if (eng::Asset* a = eng::Resources::Load(Localization::ConvertAssetPath(path), type)) return a;
  return eng::Resources::Load(path, type);
}

// onDone runs before this returns, with null when nothing was found. The template overload relies
// on that: its lambda captures the caller's callback by reference.
void LResources::LoadAsync(std::string_view path, const eng::TypeInfo& type,
                           const std::function<void(eng::Asset*)>& onDone) {
  eng::Asset* a = Load(path, type);
  if (onDone) onDone(a);
}

std::optional<std::string> LResources::ReadStreamingAsset(std::string_view path) {
  if (!SafeRelative(path)) {
    eng::Log::Error("LResources", "refused streaming-asset path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  return ReadFile(eng::Paths::StreamingAssetsDir() / std::string(path));
}

std::optional<std::string> LResources::LoadStreamingAsset(std::string_view path) {
  if (auto text = ReadStreamingAsset(Localization::ConvertAssetPath(path))) return text;
  return ReadStreamingAsset(path);
}

void LResources::LoadStreamingAssetAsync(std::string_view path,
                                         const std::function<void(std::optional<std::string>)>& onDone) {
  // Falls back to the plain path exactly like the blocking read.
  auto text = LoadStreamingAsset(path);
  if (onDone) onDone(std::move(text));
}

std::string LResources::ReqFile(std::string_view path) {
  // Returns a location, not contents. A refused candidate is skipped without a log entry.
  for (const std::string& p : {Localization::ConvertAssetPath(path), std::string(path)}) {
    if (!SafeRelative(p)) continue;
    const fs::path file = eng::Paths::PersistentDataDir() / p;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file.string();
  }
  return {};
}

}  // namespace game
