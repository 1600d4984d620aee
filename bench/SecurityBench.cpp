// Assigning a save-backed value: digest of the key, AES of the value text, Base64, the plain store's
// write. Goal: under 10 us per assignment. Reads are measured beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/security/PrefsStoreAES.h"
#include "core/values/ESInt.h"
#include "engine/Prefs.h"

namespace {

// A store in a throw-away folder, never flushed; the shipped AESKey asset gives the key.
class BenchStore {
 public:
  BenchStore()
      : dir_(std::filesystem::temp_directory_path() / ("fk-security-bench-" + std::to_string(::getpid()))),
        prefs_(dir_ / "prefs.json") {
    eng::Prefs::SetMain(&prefs_);
  }
  ~BenchStore() {
    eng::Prefs::SetMain(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
  eng::Prefs prefs_;
};

void BM_ESIntAssign(benchmark::State& state) {
  BenchStore store;
  game::ESInt coins("bench.coins", 0, true);
  int v = 0;
  for (auto _ : state) coins.SetValue(++v);
  benchmark::DoNotOptimize(coins.Value());
}
BENCHMARK(BM_ESIntAssign);

void BM_PrefsStoreGetInt(benchmark::State& state) {
  BenchStore store;
  KelmPlugin::Security::PrefsStoreAES::SetInt("bench.coins", 123456);
  for (auto _ : state) benchmark::DoNotOptimize(KelmPlugin::Security::PrefsStoreAES::GetInt("bench.coins"));
}
BENCHMARK(BM_PrefsStoreGetInt);

}  // namespace
