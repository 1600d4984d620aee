#pragma once
// Shared fixtures: a world stepped at a fixed rate, a temporary folder, a log capture, a seeded random.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"

namespace test {

constexpr double kStep = 1.0 / 60.0;

// A world with its own clock; the console log is muted while it lives.
class TestWorld {
 public:
  TestWorld();
  ~TestWorld();
  eng::World& world() { return world_; }
  eng::World* operator->() { return &world_; }
  void Step(int frames = 1, double dt = kStep);

 private:
  eng::World world_;
};

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Collects log records from the moment it is made until it is destroyed.
class LogCapture {
 public:
  explicit LogCapture(eng::LogLevel min = eng::LogLevel::Debug);
  ~LogCapture();
  const std::vector<eng::LogRecord>& records() const { return records_; }
  bool Contains(std::string_view text) const;
  int Count(eng::LogLevel level) const;
  std::vector<std::string> Messages() const;

 private:
  int id_;
  eng::LogLevel previous_;
  std::vector<eng::LogRecord> records_;
};

// The running test's own seed, made from its full name: the same on every run and in any order. The
// guard seeds eng::Random with it before each test.
uint64_t SeedForCurrentTest();

// Seeds eng::Random when made: with the running test's seed unless given another.
class SeededRandom {
 public:
  SeededRandom() : SeededRandom(SeedForCurrentTest()) {}
  explicit SeededRandom(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // Back to the start of the same stream, to replay it.
  void Reseed() const;

 private:
  uint64_t seed_;
};

// A fixture whose random numbers repeat from run to run: `random_.seed()` says which stream it drew.
class SeededTest : public ::testing::Test {
 protected:
  SeededRandom random_;
};

}  // namespace test
