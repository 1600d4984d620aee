/*
 * Keeps the assets and data folders in two globals, each filled with its default on the first read
 * unless a setter came before.
 */
#include "engine/Paths.h"

#include <cstdlib>

namespace eng {
namespace {
std::filesystem::path g_assets;
std::filesystem::path g_data;
}  // namespace

void Paths::SetAssetsDir(std::filesystem::path dir) {
  g_assets = std::move(dir);
}

std::filesystem::path Paths::AssetsDir() {
  // Empty means not set, so setting an empty path brings the default back on the next read.
  if (g_assets.empty()) g_assets = FK_DEFAULT_ASSETS_DIR;
  return g_assets;
}

std::filesystem::path Paths::FindAssetsDir(const std::filesystem::path& executable) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::weakly_canonical(executable, ec);
  std::filesystem::path dir = exe.parent_path();
  // For /usr/bin/game these are /usr/bin/assets and /usr/share/fourkitchens/assets.
  const std::filesystem::path candidates[] = {dir / "assets",
                                              dir.parent_path() / "share/fourkitchens/assets"};
  // Asking for Resources inside passes over an unrelated folder that happens to be called assets.
  for (const auto& c : candidates)
    if (std::filesystem::is_directory(c / "Resources", ec)) return c;
  return FK_DEFAULT_ASSETS_DIR;
}

void Paths::SetPersistentDataDir(std::filesystem::path dir) {
  g_data = std::move(dir);
}

std::filesystem::path Paths::PersistentDataDir() {
  if (g_data.empty()) g_data = DefaultDataDir();
  return g_data;
}

std::filesystem::path Paths::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "fourkitchens";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local/share/fourkitchens";
  // Depends on the working directory at the time of the call; PersistentDataDir keeps the first
  // answer, so a later change of directory does not move the data.
  return std::filesystem::current_path() / "fourkitchens-data";
}

}  // namespace eng
