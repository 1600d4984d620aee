// The boot cost of the design sheets: DataController.OnInit over the shipped assets (about 1,175 rows).
// Goal: well under 5 ms, since the boot runs it before the first frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/DataController.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace {

void BM_DataControllerOnInit(benchmark::State& state) {
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  auto dc = std::make_unique<game::DataController>();
  dc->LoadAssets();  // parsing happens when the component is created, not in OnInit
  for (auto _ : state) {
    bool ok = dc->OnInit();
    benchmark::DoNotOptimize(ok);
  }
  state.counters["levels"] = static_cast<double>(dc->LevelOutSidesMap.size());
}
BENCHMARK(BM_DataControllerOnInit)->Unit(benchmark::kMillisecond);

void BM_DataControllerParseAndInit(benchmark::State& state) {
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  auto dc = std::make_unique<game::DataController>();
  for (auto _ : state) {
    dc->LoadAssets();
    bool ok = dc->OnInit();
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_DataControllerParseAndInit)->Unit(benchmark::kMillisecond);

}  // namespace
