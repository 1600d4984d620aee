#pragma once
// Shared fixtures: a world stepped at a fixed rate, a temporary folder, a log capture.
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

}  // namespace test
