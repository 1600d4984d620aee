// The tween engine's per-frame cost: 1,000 running tweens (local moves, scales, fades and value tweens,
// all looping for ever) stepped once a frame. Goal: under 20 us a frame, nothing allocated once warm.
// Allocations are proven by the sanitizer build's test (TweenTest.SteadyStateStepsAllocateNothing);
// here the store's growth and the heap bytes in use over the run are reported.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <vector>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

struct TweenScene {
  eng::World world;
  std::vector<float> values = std::vector<float>(250, 0.f);

  TweenScene() {
    eng::Log::SetConsoleEnabled(false);
    eng::Element* canvas = eng::CreateElement("Canvas", true);
    canvas->AddComponent<eng::ui::Canvas>();
    for (int i = 0; i < 250; ++i) {
      eng::Element* box = eng::CreateElement("Box");
      eng::Tweens::MoveLocal(box->transform(), {1.f + i, 2, 0}, 0.5f + i * 0.001f)
          .SetLoops(-1, eng::LoopType::Yoyo);
      eng::Element* badge = eng::CreateElement("Badge");
      eng::Tweens::Scale(badge->transform(), 1.2f, 0.3f).SetEase(eng::Ease::OutBack).SetLoops(-1);
      auto* icon = eng::CreateElement("Icon", true, canvas)->AddComponent<eng::ui::Image>();
      eng::Tweens::Fade(*icon, 0.f, 0.8f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
      float* v = &values[static_cast<size_t>(i)];
      eng::Tweens::Float(
          nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f)
          .SetUnscaled()
          .SetLoops(-1);
    }
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);  // past first steps and first runs
  }
};

size_t HeapInUse() {
  return mallinfo2().uordblks;
}

void BM_Tweens1000Step(benchmark::State& state) {
  TweenScene s;
  eng::TweenRunner* runner = eng::TweenRunner::CurrentIfAny();
  const uint64_t growths = runner->growths();
  const size_t heap = HeapInUse();
  uint64_t frame = 1000;
  for (auto _ : state) runner->Step(1.f / 60, 1.f / 60, ++frame);
  state.counters["tweens"] = static_cast<double>(eng::Tweens::ActiveCount());
  state.counters["store_growths"] = static_cast<double>(runner->growths() - growths);
  state.counters["heap_bytes_gained"] = static_cast<double>(HeapInUse()) - static_cast<double>(heap);
  benchmark::DoNotOptimize(s.values.data());
}
BENCHMARK(BM_Tweens1000Step)->Unit(benchmark::kMicrosecond);

// The same inside whole frames of a world that has nothing else to do.
void BM_Tweens1000Frame(benchmark::State& state) {
  TweenScene s;
  for (auto _ : state) s.world.Frame(1.0 / 60);
  state.counters["tweens"] = static_cast<double>(eng::Tweens::ActiveCount());
}
BENCHMARK(BM_Tweens1000Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
