/*
 * Small scoped helpers over state that the whole process shares: a world stepped by hand, a
 * temporary folder, a log recorder and a repeatable random seed. The log recorder restores the
 * level it found, while the world helper simply turns console output back on.
 */
#include "support/TestSupport.h"

#include <atomic>
#include <random>

#include <unistd.h>

#include "engine/Random.h"

namespace test {

TestWorld::TestWorld() {
  eng::Log::SetConsoleEnabled(false);
}

TestWorld::~TestWorld() {
  eng::Log::SetConsoleEnabled(true);
}

void TestWorld::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) world_.Frame(dt);
}

TempDir::TempDir() {
  // The counter keeps folders apart within one process; the process id and random number do so
  // between test binaries running at once.
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("fk-test-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(counter++) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed delete is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture(eng::LogLevel min) : previous_(eng::Log::GetLevel()) {
  eng::Log::SetLevel(min);
  // The sink holds `this`, so the destructor has to remove it before records_ goes away.
  id_ = eng::Log::AddSink([this](const eng::LogRecord& r) { records_.push_back(r); });
}

LogCapture::~LogCapture() {
  eng::Log::RemoveSink(id_);
  eng::Log::SetLevel(previous_);
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& r : records_)
    if (r.message.find(text) != std::string::npos || eng::Log::Format(r).find(text) != std::string::npos)
      return true;
  return false;
}

int LogCapture::Count(eng::LogLevel level) const {
  int n = 0;
  for (auto& r : records_)
    if (r.level == level) ++n;
  return n;
}

std::vector<std::string> LogCapture::Messages() const {
  std::vector<std::string> out;
  for (auto& r : records_) out.push_back(r.message);
  return out;
}

uint64_t SeedForCurrentTest() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "";
  // FNV-1a: stable across platforms and runs, unlike std::hash.
  uint64_t h = 14695981039346656037ull;
  // Overflow is intended: unsigned arithmetic wraps modulo 2^64. Reading bytes as unsigned char
  // keeps values above 127 from being sign-extended into the hash.
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

SeededRandom::SeededRandom(uint64_t seed) : seed_(seed) {
  Reseed();
}

void SeededRandom::Reseed() const {
  eng::Random::Seed(seed_);
}

}  // namespace test
