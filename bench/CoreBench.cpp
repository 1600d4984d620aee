// The core frameworks' per-frame costs: a state-machine manager tick over a busy level's machines, and
// a frame of queued bus traffic. Both should stay well under 5 us a frame and allocate nothing once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/fsm/FsmManager.h"
#include "core/messaging/Messenger.h"

// Heap allocations are counted at malloc, beneath the counting operator new of the frame benchmark.
// Sanitizer builds own malloc themselves, so they report no count.
#if !defined(__SANITIZE_ADDRESS__)
#define FK_COUNT_MALLOC 1
namespace {
std::atomic<long long> g_mallocs{0};
}
extern "C" void* __libc_malloc(std::size_t n);
extern "C" void* malloc(std::size_t n) noexcept {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
#endif

namespace {

long long Mallocs() {
#ifdef FK_COUNT_MALLOC
  return g_mallocs.load(std::memory_order_relaxed);
#else
  return 0;
#endif
}

void ReportAllocations(benchmark::State& state, long long before) {
#ifdef FK_COUNT_MALLOC
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(Mallocs() - before) / static_cast<double>(state.iterations()));
#else
  (void)state;
  (void)before;
#endif
}

using Dunmar::Fsm::FsmManager;
using Dunmar::Fsm::FsmState;
using Dunmar::Fsm::IFsm;

struct Station {
  float cooked = 0;
  int turns = 0;
};

class Cooking : public FsmState<Station> {
 protected:
  void OnUpdate(IFsm<Station>* fsm, float elapse, float) override {
    Station* s = fsm->Owner();
    s->cooked += elapse;
    if (s->cooked > 1) {
      s->cooked = 0;
      ++s->turns;
    }
  }
};
class Empty : public FsmState<Station> {};

void BM_FsmManagerTick(benchmark::State& state) {
  const int machines = static_cast<int>(state.range(0));
  FsmManager manager;
  std::vector<Station> stations(static_cast<size_t>(machines));
  for (int i = 0; i < machines; ++i) {
    auto fsm = manager.CreateFsm<Station>(
        std::to_string(i), &stations[static_cast<size_t>(i)],
        Dunmar::Fsm::MakeStates<Station>(std::make_unique<Empty>(), std::make_unique<Cooking>()));
    fsm->Start<Cooking>();
  }
  manager.OnUpdate(1.f / 60, 1.f / 60);  // warm: the tick's list has its capacity
  long long before = Mallocs();
  for (auto _ : state) manager.OnUpdate(1.f / 60, 1.f / 60);
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(stations.data());
  manager.Shutdown();
}
BENCHMARK(BM_FsmManagerTick)->Arg(20)->Arg(40);

struct Board {
  int sum = 0;
  void OnIndex(int group, int station) { sum += group * 100 + station; }
};

// 100 queued messages over the ten station-queue ids, each heard by 4 listeners, then one delivery pass.
void BM_MessengerQueuedFrame(benchmark::State& state) {
  using game::Messenger;
  Messenger::Reset();
  Board boards[4];
  constexpr uint32_t kFirst = static_cast<uint32_t>(game::MessageId::AddComalIndex);
  for (uint32_t id = kFirst; id < kFirst + 10; ++id)
    for (Board& b : boards) Messenger::AddListener(id, game::Callback<int, int>(&b, &Board::OnIndex));
  auto frame = [] {
    for (int i = 0; i < 100; ++i)
      Messenger::Broadcast(kFirst + static_cast<uint32_t>(i % 10), 1 + (i & 1), i);
    Messenger::Update();
  };
  frame();  // warm: spare records, queue capacity
  frame();
  long long before = Mallocs();
  for (auto _ : state) frame();
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(boards[0].sum);
  Messenger::Reset();
}
BENCHMARK(BM_MessengerQueuedFrame);

}  // namespace
