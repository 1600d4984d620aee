#pragma once
// The program around the game: flags, backends, the boot scene and the frame loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/Log.h"

namespace app {

struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assetsDir;
  std::optional<std::filesystem::path> screenshot;
  std::optional<uint64_t> seed;
  int level = 0;  // a level key to start in instead of the lobby
  eng::LogLevel logLevel = eng::LogLevel::Info;
  int width = 720;  // the UI's logical size in pixels
  int height = 1560;
  // Called after every frame of a run (tests drive and inspect the running game through it).
  std::function<void(long long frame)> afterFrame;
};

// Fills `o`; returns an exit code when the program should stop at once (help, version, bad flags).
std::optional<int> ParseArgs(int argc, char** argv, Options& o);
int Run(const Options& o, const char* argv0);

}  // namespace app
