// Four Kitchens: command line, start-up and the frame loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/GameInfo.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assetsDir;
  std::optional<unsigned long long> seed;
  eng::LogLevel logLevel = eng::LogLevel::Info;
};

void PrintHelp() {
  std::printf(
      "Usage: fourkitchens [options]\n"
      "\n"
      "  --help             show this help and exit\n"
      "  --version          show the version and exit\n"
      "  --headless         run without a window\n"
      "  --frames N         run N frames, then quit cleanly (fixed 1/60 s steps)\n"
      "  --data-dir DIR     keep saves and settings in DIR (default $XDG_DATA_HOME/fourkitchens)\n"
      "  --assets DIR       load the game's assets from DIR\n"
      "  --seed N           seed the random source, for repeatable runs\n"
      "  --log-level LEVEL  debug, info, warning, error or off (default info)\n");
}

bool ParseNumber(std::string_view text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  std::string s(text);
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// Returns an exit code when the program should stop right away.
std::optional<int> ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](const char* flag) -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "fourkitchens: %s needs a value\n", flag);
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (a == "--help" || a == "-h") {
      PrintHelp();
      return 0;
    } else if (a == "--version") {
      std::printf("%s %s\n", game::GameName(), FK_VERSION);
      return 0;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      auto v = value("--frames");
      long long n = 0;
      if (!v || !ParseNumber(*v, n) || n < 0) {
        std::fprintf(stderr, "fourkitchens: --frames takes a whole number of frames\n");
        return 2;
      }
      o.frames = n;
    } else if (a == "--data-dir") {
      auto v = value("--data-dir");
      if (!v || v->empty()) return 2;
      o.dataDir = std::filesystem::path(*v);
    } else if (a == "--assets") {
      auto v = value("--assets");
      if (!v || v->empty()) return 2;
      o.assetsDir = std::filesystem::path(*v);
    } else if (a == "--seed") {
      auto v = value("--seed");
      long long n = 0;
      if (!v || !ParseNumber(*v, n) || n < 0) {
        std::fprintf(stderr, "fourkitchens: --seed takes a non-negative whole number\n");
        return 2;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--log-level") {
      auto v = value("--log-level");
      if (!v || !eng::Log::ParseLevel(*v, o.logLevel)) {
        std::fprintf(stderr, "fourkitchens: --log-level takes debug, info, warning, error or off\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "fourkitchens: unknown option %s (see --help)\n", argv[i]);
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (auto code = ParseArgs(argc, argv, opt)) return *code;

  eng::Log::SetLevel(opt.logLevel);
  eng::Paths::SetAssetsDir(opt.assetsDir ? *opt.assetsDir : eng::Paths::FindAssetsDir(argv[0]));
  eng::Paths::SetPersistentDataDir(opt.dataDir ? *opt.dataDir : eng::Paths::DefaultDataDir());
  if (opt.seed) eng::Random::Seed(*opt.seed);

  std::error_code ec;
  std::filesystem::create_directories(eng::Paths::PersistentDataDir(), ec);
  if (ec) {
    eng::Log::Error("App", "cannot create the data folder " + eng::Paths::PersistentDataDir().string() + ": " +
                               ec.message());
    return 1;
  }
  eng::Log::Info("App", std::string(game::GameName()) + " " + FK_VERSION + ", data in " +
                            eng::Paths::PersistentDataDir().string());
  if (!opt.headless) eng::Log::Info("App", "no window backend in this build; running headless");

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  eng::Prefs prefs(eng::Paths::PersistentDataDir() / "prefs.json");
  eng::Prefs::SetMain(&prefs);
  int exitCode = 0;
  {
    eng::World world;
    eng::PrefsFlushService flusher(world, prefs);
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    if (!world.RegisterBuildScenes() || world.SceneIndex("Boot") < 0) {
      eng::Log::Error("App", "the scene list has no \"Boot\" scene; nothing to run");
      return 1;
    }
    // Until the boot scene carries the game's own start-up component, the lobby follows the boot scene.
    world.AddSceneLoadedListener([&world](eng::Scene& s) {
      if (s.name() == "Boot") world.LoadScene("Lobby");
    });
    world.LoadSceneImmediate("Boot");

    using Clock = std::chrono::steady_clock;
    constexpr double kStep = 1.0 / 60.0;
    auto last = Clock::now();
    long long frame = 0;
    while (!g_stop && !world.quitRequested() && (!opt.frames || frame < *opt.frames)) {
      if (opt.frames) {
        world.Frame(kStep);  // counted runs are deterministic
      } else {
        auto now = Clock::now();
        world.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(kStep)));
      }
      ++frame;
    }
    eng::Log::Info("App", "quitting after " + std::to_string(frame) + " frames");
    world.Shutdown();
  }
  eng::Prefs::SetMain(nullptr);
  return exitCode;
}
