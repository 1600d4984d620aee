// JSON reader and writer on a 100 KB configuration sheet, side by side with nlohmann-json; and the
// slowest file of the public conformance suite (which must stay far below a second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json/Json.h"

namespace {

using namespace KelmPlugin::Data::Json;

// Shaped like the game's sheet assets: an object of sheets, each {"Columes": [...], "Values": [rows]},
// one positional row per line; mostly integers, some texts (pictures, order strings, Chinese content).
std::string MakeSheet(std::size_t targetBytes) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t mod) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % mod;
  };
  const char* chinese[] = {"完成关卡", "收集金币", "连击奖励", "奖励已经领取过啦", "每日任务"};
  std::string s = "{\n";
  auto num = [&s](uint32_t v) { s.append(std::to_string(v)); };
  int sheet = 0;
  while (s.size() < targetBytes) {
    const int kind = sheet % 4;
    s.append("\"sheet_");
    num(static_cast<uint32_t>(sheet));
    s.append("\": {\"Columes\": [\"id\", \"a\", \"b\", \"c\", \"d\"], \"Values\": [\n");
    for (uint32_t row = 0; row < 60; ++row) {
      s.append("[");
      num(10101 + row);
      switch (kind) {
        case 0:  // level table: integers
          for (int c = 0; c < 8; ++c) {
            s.append(", ");
            num(next(c == 1 ? 3000 : 100));
          }
          break;
        case 1:  // orders: integers and order strings
          for (int c = 0; c < 4; ++c) {
            s.append(", ");
            num(next(10));
          }
          s.append(", \"");
          num(next(9));
          s.append(",");
          num(next(9));
          s.append("|");
          num(next(9));
          s.append("\", \"1,2,3\", \"");
          num(next(5) + 1);
          s.append(".5,2,3\", ");
          num(next(2));
          break;
        case 2:  // pictures
          for (uint32_t c = 0; c < 4; ++c) {
            s.append(", \"food_");
            num(next(40));
            s.append("_lv");
            num(c);
            s.append("\"");
          }
          break;
        default:  // content with Chinese texts and a few fractions
          s.append(", \"");
          s.append(chinese[next(5)]);
          s.append("\", \"");
          s.append(chinese[next(5)]);
          s.append("\", ");
          num(next(100));
          s.append(".");
          num(next(100));
          s.append(", true");
          break;
      }
      s.append(row == 59 ? "]\n" : "],\n");
    }
    s.append("]},\n");
    ++sheet;
  }
  s.append("\"end\": null\n}\n");
  return s;
}

const std::string& Sheet() {
  static const std::string sheet = MakeSheet(100 * 1024);
  return sheet;
}

// Parsing only: each tree is freed with the clock stopped, for both readers alike.
void BM_JsonParseSheet(benchmark::State& state) {
  const std::string& text = Sheet();
  for (auto _ : state) {
    JRef<JToken> doc = JToken::Parse(text);
    benchmark::DoNotOptimize(doc.get());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseSheet);

void BM_JsonParseSheetNlohmann(benchmark::State& state) {
  const std::string& text = Sheet();
  for (auto _ : state) {
    nlohmann::json doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
    state.PauseTiming();
    doc = nullptr;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseSheetNlohmann);

// Parse and free the tree again, the whole cost of reading a sheet once.
void BM_JsonParseAndFreeSheet(benchmark::State& state) {
  const std::string& text = Sheet();
  for (auto _ : state) benchmark::DoNotOptimize(JToken::Parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseAndFreeSheet);

void BM_JsonParseAndFreeSheetNlohmann(benchmark::State& state) {
  const std::string& text = Sheet();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseAndFreeSheetNlohmann);

// Both readers in one loop, so the ratio comes from the same conditions (parsing timed, freeing not).
void BM_JsonParseSheetRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& text = Sheet();
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    JRef<JToken> a = JToken::Parse(text);
    const auto t1 = Clock::now();
    nlohmann::json b = nlohmann::json::parse(text);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(a.get());
    benchmark::DoNotOptimize(b);
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
  }
  const double mb = static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6;
  state.counters["ours_MB/s"] = mb / ours;
  state.counters["nlohmann_MB/s"] = mb / theirs;
  state.counters["ratio"] = theirs / ours;
}
BENCHMARK(BM_JsonParseSheetRatio);

void BM_JsonWriteSheet(benchmark::State& state) {
  JRef<JToken> doc = JToken::Parse(Sheet());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = doc->ToString();
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonWriteSheet);

void BM_JsonWriteSheetPretty(benchmark::State& state) {
  JRef<JToken> doc = JToken::Parse(Sheet());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = doc->ToFormatString();
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonWriteSheetPretty);

void BM_JsonWriteSheetNlohmann(benchmark::State& state) {
  const nlohmann::json doc = nlohmann::json::parse(Sheet());
  std::size_t bytes = 0;
  for (auto _ : state) {
    // ensure_ascii, as our writer escapes everything outside ASCII
    std::string text = doc.dump(-1, ' ', true);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonWriteSheetNlohmann);

// The shared test data beside the repository (FK_SHARED_TESTDATA in the environment overrides it).
std::filesystem::path SharedTestData() {
  if (const char* env = std::getenv("FK_SHARED_TESTDATA")) return env;
#ifdef FK_SHARED_TESTDATA
  return FK_SHARED_TESTDATA;
#else
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "shared" / "testdata";
#endif
}

// Every file of the conformance suite through the reader; `slowest_ms` is the worst single file.
void BM_JsonSuiteSlowestFile(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = SharedTestData() / "JSONTestSuite" / "test_parsing";
  std::vector<std::string> texts;
  if (fs::is_directory(dir)) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (texts.empty()) {
    state.SkipWithError("JSONTestSuite not found");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double slowest = 0;
  for (auto _ : state) {
    for (const std::string& text : texts) {
      const auto t0 = Clock::now();
      benchmark::DoNotOptimize(JToken::OptParse(text, nullptr));
      slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  state.counters["files"] = static_cast<double>(texts.size());
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_JsonSuiteSlowestFile);

}  // namespace
