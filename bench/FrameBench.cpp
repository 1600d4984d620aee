// One frame of a busy scene: ~2,000 elements, 500 per-frame behaviours and 200 live routines.
// Reports time per frame and heap allocations per frame (steady state should allocate nothing).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {
std::atomic<long long> g_allocs{0};
}

// The counting operators below pair malloc with free on purpose; g++ cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

struct Spinner : eng::Behaviour {
  float angle = 0;
  void OnFrame() override { angle += 90.f * eng::Time::delta(); }
};

struct Idle : eng::Behaviour {};

eng::Routine Ticker(int* n) {
  for (;;) {
    ++*n;
    co_await eng::NextFrame{};
  }
}

eng::Routine Sleeper(int* n) {
  for (;;) {
    co_await eng::Seconds{0.5f};
    ++*n;
  }
}

struct Scene {
  eng::World world;
  int ticks = 0;
  int sleeps = 0;

  Scene() {
    eng::Log::SetConsoleEnabled(false);
    std::vector<eng::Element*> all;
    for (int r = 0; r < 20; ++r) {
      eng::Element* root = eng::CreateElement("Root", true);
      all.push_back(root);
      for (int c = 0; c < 9; ++c) {
        eng::Element* child = eng::CreateElement("Child", true, root);
        all.push_back(child);
        for (int g = 0; g < 10; ++g) all.push_back(eng::CreateElement("Leaf", true, child));
      }
    }
    for (size_t i = 0; i < 500; ++i) all[i * all.size() / 500]->AddComponent<Spinner>();
    for (size_t i = 0; i < 300; ++i) all[(i * 7 + 3) % all.size()]->AddComponent<Idle>();
    for (int i = 0; i < 200; ++i) {
      auto* host = all[static_cast<size_t>(i) * 9]->AddComponent<Idle>();
      host->StartRoutine(i % 2 ? Ticker(&ticks) : Sleeper(&sleeps));
    }
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);  // past first runs and growth of the lists
  }
};

void BM_BusyFrame(benchmark::State& state) {
  Scene s;
  long long allocs = 0;
  for (auto _ : state) {
    long long before = g_allocs.load(std::memory_order_relaxed);
    s.world.Frame(1.0 / 60);
    allocs += g_allocs.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["elements"] = 20 + 20 * 9 + 20 * 9 * 10;
  benchmark::DoNotOptimize(s.ticks);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// Baseline for ratios: the same number of virtual per-frame calls with no engine around them.
struct Base {
  virtual ~Base() = default;
  virtual void Tick(float dt) = 0;
};
struct Impl : Base {
  float a = 0;
  void Tick(float dt) override { a += 90.f * dt; }
};

void BM_BaselineVirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Base>> v;
  for (int i = 0; i < 1000; ++i) v.push_back(std::make_unique<Impl>());
  for (auto _ : state)
    for (auto& b : v) b->Tick(1.f / 60);
  benchmark::DoNotOptimize(v.data());
}
BENCHMARK(BM_BaselineVirtualCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
