/*
 * Checks that typed values survive a round trip through the save file and that damaged files cost
 * as little as possible. Each test has its own temporary directory and usually opens a second
 * SaveData on the same path, so the values checked come from disk. The last tests attach a
 * SaveDataFlushService to a test world and check when it writes.
 */
#include "engine/SaveData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparisons; a file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST(SaveDataTest, TypedKeysRoundTripThroughTheFile) {
  test::TempDir dir;
  const fs::path file = dir.path() / "save.json";
  {
    SaveData s(file);
    s.SetInt("coins", -7);
    s.SetIntArray("original", {3, 1, 2});
    s.SetObject("levelCellInfo", {{"101", 3}, {"102", -1}});
    ASSERT_TRUE(s.Flush());
    EXPECT_FALSE(s.dirty());
  }
  SaveData s(file);
  EXPECT_EQ(s.GetInt("coins"), -7);
  EXPECT_EQ(s.GetIntArray("original"), (SaveData::IntArray{3, 1, 2}));
  EXPECT_EQ(s.GetObject("levelCellInfo")->at("101"), 3);
  // Asking for the wrong type or a missing key gives nothing, never another key's value.
  EXPECT_FALSE(s.GetIntArray("coins"));
  EXPECT_FALSE(s.GetInt("original"));
  EXPECT_EQ(s.GetInt("missing", 42), 42);
  EXPECT_FALSE(s.loadedFromBackup());
}

TEST(SaveDataTest, SameValueDoesNotDirtyAndNonObjectIsRefused) {
  test::TempDir dir;
  test::LogCapture log;
  SaveData s(dir.path() / "save.json");
  s.SetIntArray("a", {1});
  ASSERT_TRUE(s.Flush());
  s.SetIntArray("a", {1});
  EXPECT_FALSE(s.dirty());
  // SetObject takes JSON objects only: an array is logged as an error and the key is not created.
  s.SetObject("o", nlohmann::json::array({1, 2}));
  EXPECT_FALSE(s.HasKey("o"));
  EXPECT_GE(log.Count(LogLevel::Error), 1);
}

TEST(SaveDataTest, TornMainFileFallsBackToBackupAndSaysSo) {
  test::TempDir dir;
  const fs::path file = dir.path() / "save.json";
  {
    SaveData s(file);
    s.SetInt("coins", 120);
    ASSERT_TRUE(s.Flush());
  }
  const std::string whole = ReadBytes(file);
  // Half of the text is no longer valid JSON, as after an interrupted write.
  WriteBytes(file, whole.substr(0, whole.size() / 2));
  test::LogCapture log;
  SaveData s(file);
  EXPECT_TRUE(s.loadedFromBackup());
  // There was a single flush, so the backup must already hold the first saved state.
  EXPECT_EQ(s.GetInt("coins"), 120);
  EXPECT_TRUE(log.Contains("loaded its backup"));
  // The next flush repairs the main file.
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(ReadBytes(file), whole);
}

TEST(SaveDataTest, BothFilesUnreadableStartEmptyAndAreKeptAside) {
  test::TempDir dir;
  const fs::path file = dir.path() / "save.json";
  WriteBytes(file, "{\"format\":1,\"entr");
  WriteBytes(fs::path(file.string() + ".bak"), "garbage");
  test::LogCapture log;
  SaveData s(file);
  EXPECT_FALSE(s.HasKey("coins"));
  EXPECT_TRUE(log.Contains("starting with defaults"));
  s.SetInt("coins", 1);
  ASSERT_TRUE(s.Flush());
  // The damaged text is kept under another name, so saving new values does not destroy it.
  EXPECT_EQ(ReadBytes(fs::path(file.string() + ".unreadable")), "{\"format\":1,\"entr");
}

TEST(SaveDataTest, ForeignEntriesGiveDefaultsAndKeepTheRest) {
  test::TempDir dir;
  const fs::path file = dir.path() / "save.json";
  WriteBytes(file, R"({"format":1,"entries":{"good":["i",5],"big":["i",99999999999],"arr":["ia",[1,"x"]],)"
                   R"("obj":["o",[1]],"odd":7,"fine":["ia",[4,5]]}})");
  test::LogCapture log;
  SaveData s(file);
  EXPECT_EQ(s.GetInt("good"), 5);
  EXPECT_EQ(s.GetIntArray("fine"), (SaveData::IntArray{4, 5}));
  // The number exceeds a 32-bit int, the array contains text, the object entry holds an array, and
  // the last has no type tag. Each is dropped alone with one error.
  for (const char* bad : {"big", "arr", "obj", "odd"}) EXPECT_FALSE(s.HasKey(bad)) << bad;
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST(SaveDataTest, FlushServiceWritesOncePerFrameAtPauseAndQuit) {
  test::TempDir dir;
  const fs::path file = dir.path() / "save.json";
  test::TestWorld w;
  SaveData s(file);
  SaveDataFlushService flusher(w.world(), s);
  s.SetInt("a", 1);
  s.SetInt("a", 2);
  s.SetInt("b", 3);
  // Three changes within one frame lead to a single write.
  w.Step();
  EXPECT_EQ(flusher.flushCount(), 1);
  w.Step(5);  // nothing changed: no writes
  EXPECT_EQ(flusher.flushCount(), 1);
  s.SetInt("a", 4);
  w->SetPaused(true);
  // Pausing writes at once, without waiting for a frame to end.
  EXPECT_EQ(flusher.flushCount(), 2);
  w->SetPaused(false);
  s.SetInt("a", 5);
  w->Shutdown();
  EXPECT_EQ(flusher.flushCount(), 3);
  EXPECT_EQ(SaveData(file).GetInt("a"), 5);
}

TEST(SaveDataTest, KillBeforeTheNextFlushLosesAtMostThatFrame) {
  test::TempDir dir;
  const fs::path file = dir.path() / "save.json";
  test::TestWorld w;
  {
    SaveData s(file);
    SaveDataFlushService flusher(w.world(), s);
    s.SetInt("coins", 10);
    w.Step();
    // No step follows, so this also requires that destroying the service and the store writes
    // nothing.
    s.SetInt("coins", 20);  // the process dies before this frame ends
  }
  EXPECT_EQ(SaveData(file).GetInt("coins"), 10);
}

}  // namespace
}  // namespace eng
