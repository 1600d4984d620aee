#pragma once
// Where the game finds its assets and keeps its data.
#include <filesystem>

namespace eng {

struct Paths {
  // The folder holding Resources/ and StreamingAssets/.
  static void SetAssetsDir(std::filesystem::path dir);
  static std::filesystem::path AssetsDir();
  static std::filesystem::path ResourcesDir() { return AssetsDir() / "Resources"; }
  static std::filesystem::path StreamingAssetsDir() { return AssetsDir() / "StreamingAssets"; }
  // Looks beside the executable (assets/ or ../share/fourkitchens/assets), then the source tree.
  static std::filesystem::path FindAssetsDir(const std::filesystem::path& executable);

  // The player's data folder: $XDG_DATA_HOME/fourkitchens, else ~/.local/share/fourkitchens.
  static void SetPersistentDataDir(std::filesystem::path dir);
  static std::filesystem::path PersistentDataDir();
  static std::filesystem::path DefaultDataDir();
};

}  // namespace eng
