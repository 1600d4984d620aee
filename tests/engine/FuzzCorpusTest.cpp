// Replays the committed fuzz corpus (fuzz/corpus/<target>/) through the fuzz targets' own bodies, so
// that the normal build keeps every seed and past finding passing without clang or libFuzzer. A seed
// that crashes takes only its own test down, since each runs in a process of its own under ctest.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FuzzEntries.h"  // the bodies the fuzzers run, compiled into this test as well
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(FK_TEST_DIR) / ".." / "fuzz" / "corpus";

struct Seed {
  fuzz::Target target;
  std::filesystem::path file;
};

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  for (const fuzz::Target& t : fuzz::Targets()) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(kCorpus / t.name, ec))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) seeds.push_back({t, std::move(f)});
  }
  return seeds;
}

std::string SeedName(const testing::TestParamInfo<Seed>& info) {
  std::string name = std::string(info.param.target.name) + "_" + info.param.file.filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class FuzzCorpus : public testing::TestWithParam<Seed> {
 protected:
  // The key map and template targets move the resources to a folder of their own.
  void SetUp() override {
    root_ = eng::Resources::Root();
    eng::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    eng::Log::SetConsoleEnabled(true);
    if (eng::Resources::Root() != root_) eng::Resources::SetRoot(root_);
  }

 private:
  std::filesystem::path root_;
};

TEST_P(FuzzCorpus, SeedRunsCleanly) {
  std::ifstream in(GetParam().file, std::ios::binary);
  ASSERT_TRUE(in) << GetParam().file;
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  GetParam().target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Committed, FuzzCorpus, testing::ValuesIn(Seeds()), SeedName);

// A target without seeds would replay nothing and pass unnoticed.
TEST(FuzzCorpusLayout, EveryTargetHasSeedsIncludingTheEmptyInput) {
  const std::vector<Seed> seeds = Seeds();
  for (const fuzz::Target& t : fuzz::Targets()) {
    SCOPED_TRACE(std::string(t.name));
    const auto n =
        std::count_if(seeds.begin(), seeds.end(), [&](const Seed& s) { return s.target.name == t.name; });
    EXPECT_GE(n, 4);
    std::error_code ec;
    EXPECT_EQ(std::filesystem::file_size(kCorpus / t.name / "empty", ec), 0u) << ec.message();
  }
}

}  // namespace
