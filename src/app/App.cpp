/*
 * Turns the command line into Options, then runs the game from them until a quit, a signal or a
 * frame count ends it. ParseArgs either fills the options or hands back an exit code. Run sets up
 * the engine's process-wide settings, claims the data folder, builds the stores, the world and the
 * backends in that order, and calls World::Frame in a loop. Teardown goes the other way round,
 * since the engine is handed raw pointers to objects that Run owns.
 */
#include "app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "app/GameInfo.h"
#include "engine/FolderLock.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Headless.h"
#include "engine/render/SdlPlatform.h"
#include "engine/render/SdlRender.h"
#include "engine/render/SdlText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "gameplay/GameControl.h"

namespace app {
namespace {

// Set by the signal handler and read by the loop between frames, so Ctrl+C finishes the current
// frame and goes through the normal teardown.
std::atomic<bool> g_stop{false};
void OnSignal(int) {
  g_stop = true;
}

void PrintHelp() {
  std::printf(
      "Usage: fourkitchens [options]\n"
      "\n"
      "  --help               show this help and exit\n"
      "  --version            show the version and exit\n"
      "  --headless           run without a window\n"
      "  --frames N           run N frames, then quit cleanly (fixed 1/60 s steps)\n"
      "  --screenshot FILE    with --frames: write the last frame as a PNG\n"
      "  --size WxH           the UI's logical size in pixels (default 720x1560)\n"
      "  --data-dir DIR       keep saves and settings in DIR (default $XDG_DATA_HOME/fourkitchens)\n"
      "  --assets DIR         load the game's assets from DIR\n"
      "  --seed N             seed the random source, for repeatable runs\n"
      "  --level KEY          start in the level KEY (e.g. 10101) instead of the lobby\n"
      "  --log-level LEVEL    debug, info, warning, error or off (default info)\n");
}

// Accepts a text only when all of it is a decimal number, and leaves `out` alone otherwise. "12x"
// fails because strtoll stops at the x; a number too big for long long fails through errno, which
// is cleared first because strtoll sets it but never resets it. The copy supplies the terminating
// NUL that a view cut from "720x1560" lacks.
bool ParseNumber(std::string_view text, long long& out) {
  if (text.empty()) return false;
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

}  // namespace

std::optional<int> ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Advances the outer loop's `i`, so the value isn't read again as an option. The next argument
    // is taken whatever it looks like: "--data-dir --headless" names a folder "--headless".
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
    } else if (a == "--screenshot") {
      auto v = value("--screenshot");
      if (!v) return 2;
      if (v->empty()) {
        std::fprintf(stderr, "fourkitchens: --screenshot takes a file name, not an empty text\n");
        return 2;
      }
      o.screenshot = std::filesystem::path(*v);
    } else if (a == "--size") {
      auto v = value("--size");
      long long w = 0, h = 0;
      // "720x1560" splits at index 3 into "720" and "1560". A missing side, as in "720x", leaves
      // an empty text that ParseNumber refuses, and a second x ends up in the height and fails
      // there.
      auto x = v ? v->find('x') : std::string_view::npos;
      if (!v || x == std::string_view::npos || !ParseNumber(v->substr(0, x), w) ||
          !ParseNumber(v->substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "fourkitchens: --size takes WIDTHxHEIGHT, e.g. 720x1560\n");
        return 2;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) return 2;
      if (v->empty()) {
        std::fprintf(stderr, "fourkitchens: --data-dir takes a folder, not an empty text\n");
        return 2;
      }
      o.dataDir = std::filesystem::path(*v);
    } else if (a == "--assets") {
      auto v = value("--assets");
      if (!v) return 2;
      if (v->empty()) {
        std::fprintf(stderr, "fourkitchens: --assets takes a folder, not an empty text\n");
        return 2;
      }
      o.assetsDir = std::filesystem::path(*v);
    } else if (a == "--seed") {
      auto v = value("--seed");
      long long n = 0;
      if (!v || !ParseNumber(*v, n) || n < 0) {
        std::fprintf(stderr, "fourkitchens: --seed takes a non-negative whole number\n");
        return 2;
      }
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--level") {
      auto v = value("--level");
      long long n = 0;
      // Checks the range only; whether a level with this key exists isn't looked up here.
      if (!v || !ParseNumber(*v, n) || n < 10101 || n > 49999) {
        std::fprintf(stderr, "fourkitchens: --level takes a level key, e.g. 10101\n");
        return 2;
      }
      o.level = static_cast<int>(n);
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
  // Checked after the loop so that the two flags may come in either order.
  if (o.screenshot && !o.frames) {
    std::fprintf(stderr, "fourkitchens: --screenshot needs --frames N\n");
    return 2;
  }
  return std::nullopt;
}

int Run(const Options& opt, const char* argv0) {
  eng::Log::SetLevel(opt.logLevel);
  eng::Paths::SetAssetsDir(opt.assetsDir ? *opt.assetsDir : eng::Paths::FindAssetsDir(argv0 ? argv0 : ""));
  eng::Paths::SetPersistentDataDir(opt.dataDir ? *opt.dataDir : eng::Paths::DefaultDataDir());
  if (opt.seed) eng::Random::Seed(*opt.seed);
  game::GameControl::StartLevel = opt.level;

  // The folder has to exist before the lock file and the stores below use it. One that is already
  // there is no error.
  std::error_code ec;
  std::filesystem::create_directories(eng::Paths::PersistentDataDir(), ec);
  if (ec) {
    eng::Log::Error("App", "cannot create the data folder " + eng::Paths::PersistentDataDir().string() +
                               ": " + ec.message());
    return 1;
  }
  eng::Log::Info("App", std::string(game::GameName()) + " " + FK_VERSION + ", data in " +
                            eng::Paths::PersistentDataDir().string());
  bool busy = false;
  std::string lockWhy;
  // `lock` is declared before the stores and so outlives them: the folder stays claimed until both
  // are gone. Only a folder in use by another copy stops the run; any other failure to lock is
  // just logged.
  auto lock = eng::FolderLock::Acquire(eng::Paths::PersistentDataDir(), "fourkitchens.lock", busy, lockWhy);
  if (busy) {
    eng::Log::Error("App", lockWhy + "; quitting so that neither copy overwrites the other's saves");
    return 1;
  }
  if (!lock) eng::Log::Warning("App", lockWhy + "; running without the folder lock");

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  eng::Prefs prefs(eng::Paths::PersistentDataDir() / "prefs.json");
  eng::Prefs::SetMain(&prefs);
  eng::SaveData saveData(eng::Paths::PersistentDataDir() / "savedata.json");
  eng::SaveData::SetMain(&saveData);
  int exitCode = 0;
  {
    // The inner block destroys the world and its services while both stores still exist, because
    // the flush services refer to them.
    eng::World world;
    eng::PrefsFlushService flusher(world, prefs);
    eng::SaveDataFlushService saveFlusher(world, saveData);
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());

    // Backends: a window unless headless; a headless run that wants a screenshot renders offscreen.
    std::unique_ptr<eng::SdlPlatform> platform;
    std::unique_ptr<eng::SdlRenderBackend> offscreen;
    eng::NullRenderBackend nullBackend(opt.width, opt.height);
    // The null backend is the fallback, so `backend` is never null. A window that fails to open
    // leaves it in place, and a requested screenshot then still gets the offscreen renderer.
    eng::IRenderBackend* backend = &nullBackend;
    if (!opt.headless) {
      eng::SdlPlatformOptions po;
      po.logicalWidth = opt.width;
      po.logicalHeight = opt.height;
      // A counted run uses fixed steps, so waiting for the display would only slow it down.
      po.vsync = !opt.frames;
      platform = eng::SdlPlatform::Create(po);
      if (platform)
        backend = &platform->render();
      else
        eng::Log::Warning("App", "no window could be opened; running headless");
    }
    if (!platform && opt.screenshot) {
      offscreen = eng::SdlRenderBackend::CreateOffscreen(opt.width, opt.height);
      if (offscreen) backend = offscreen.get();
    }
    std::unique_ptr<eng::SdlTextShaper> shaper;
    if (backend != &nullBackend) {
      shaper = std::make_unique<eng::SdlTextShaper>();
      eng::ui::Text::SetShaper(shaper.get());
    }
    std::unique_ptr<eng::SdlAudio> audio;
    if (platform) {
      audio = std::make_unique<eng::SdlAudio>();
      eng::Audio::SetBackend(audio.get());
    }
    std::function<void()> pump;
    if (platform) {
      pump = [&] { platform->Pump(); };
      platform->SetPauseCallback([&world](bool paused) { world.SetPaused(paused); });
      platform->SetQuitCallback([&world] { world.RequestQuit(); });
    }
    // Without a window `pump` is empty. `input` and `ui` come last, so they are destroyed before
    // the backend and platform they use.
    eng::InputService input(world, pump);
    eng::ui::UISystem ui(world, backend);

    if (!world.RegisterBuildScenes() || world.SceneIndex("Boot") < 0) {
      eng::Log::Error("App", "the scene list has no \"Boot\" scene; nothing to run");
      exitCode = 1;
    } else {
      world.LoadSceneImmediate("Boot");

      using Clock = std::chrono::steady_clock;
      constexpr double kStep = 1.0 / 60.0;
      auto last = Clock::now();
      long long frame = 0;
      while (!g_stop && !world.quitRequested() && (!opt.frames || frame < *opt.frames)) {
        if (opt.frames) {
          world.Frame(kStep);  // counted runs are deterministic
        } else {
          // Each deadline counts from this frame's own start: after 5 ms of work a headless run
          // sleeps about 11.7 ms, and after a frame longer than 16.7 ms it goes straight on,
          // without trying to catch up.
          auto now = Clock::now();
          world.Frame(std::chrono::duration<double>(now - last).count());
          last = now;
          // A window paces itself by vsync; a headless run sleeps out the rest of the frame.
          if (!platform)
            std::this_thread::sleep_until(
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStep)));
        }
        // Counts finished frames, so the check below runs once, after the second, and afterFrame
        // sees 1 first.
        ++frame;
        // The boot scene's root starts everything in its first frame; a scene without it stays blank.
        if (frame == 2 && !game::GameControl::Instance() && !world.quitRequested()) {
          eng::Log::Error("App", "the \"Boot\" scene holds no GameControl; nothing can start");
          world.RequestQuit(1);
        }
        if (opt.afterFrame) opt.afterFrame(frame);
      }
      // Read before the screenshot, whose failure replaces the world's own code with 1.
      if (world.exitCode() != 0) exitCode = world.exitCode();
      if (opt.screenshot) {
        if (backend->SaveScreenshot(*opt.screenshot)) {
          eng::Log::Info("App", "screenshot written to " + opt.screenshot->string());
        } else {
          eng::Log::Error("App", "could not write the screenshot " + opt.screenshot->string());
          exitCode = 1;
        }
      }
      eng::Log::Info("App", "quitting after " + std::to_string(frame) + " frames");
    }
    // Shut down while the shaper, audio and backend still exist. The two static pointers are
    // cleared next, as their objects die at the end of this block.
    world.Shutdown();
    eng::ui::Text::SetShaper(nullptr);
    eng::Audio::SetBackend(nullptr);
  }
  // Cleared before the stores go out of scope, so neither pointer is left dangling.
  eng::SaveData::SetMain(nullptr);
  eng::Prefs::SetMain(nullptr);
  return exitCode;
}

}  // namespace app
