/*
 * Checks a typed key-value store kept as JSON, and the two-copy file writer beneath it, by
 * writing, damaging and reloading real files in a temporary folder. The shared fixture gives each
 * of its tests a fresh folder and collects log records, so tests can check the bytes on disk as
 * well as how often a problem is reported. A typical store test sets values, flushes, perhaps
 * alters the files, then builds a second Prefs on the same path, since loading happens in the
 * constructor. The writer's tests use the same fixture under another name, and the last tests
 * cover limits on JSON nesting and on logged text.
 */
#include "engine/Prefs.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/DurableFile.h"
#include "engine/JsonGuard.h"
#include "engine/Log.h"
#include "engine/SaveData.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A missing file gives nullopt and an empty file gives "". Two missing files would compare equal,
// so a test comparing two reads must first know that one of them exists.
std::optional<std::string> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ASSERT_TRUE needs a void function and leaves only this helper: the calling test is marked failed
// but carries on.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << p;
}

// Appends to the file name itself, giving "prefs.json.bak"; the / operator would add a path
// component instead.
fs::path Suffixed(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

// NaN equals NaN and -0 differs from 0: both must come back exactly as set.
bool SameFloat(float a, float b) {
  // Any NaN matches any other, whatever its payload. If only b is NaN, the bit comparison below
  // gives false.
  if (std::isnan(a)) return std::isnan(b);
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter separates tests within one process and the process id separates test runs going
    // on side by side.
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("fk_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A leftover folder from an earlier process with the same id would otherwise be loaded as
    // existing data.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    oldLevel_ = Log::GetLevel();
    // Info has to pass, because one test counts the message logged when saving works again.
    Log::SetLevel(LogLevel::Info);
    sink_ = Log::AddSink([this](const LogRecord& r) { records_.push_back(r); });
  }

  void TearDown() override {
    // The sink captures this, so it has to go before the fixture and its records are destroyed.
    Log::RemoveSink(sink_);
    Log::SetLevel(oldLevel_);
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }

  fs::path File() const { return dir_ / "prefs.json"; }
  fs::path Backup() const { return Suffixed(File(), ".bak"); }

  // Counts one tag only. Messages from the file writer carry "DurableFile" and are missed unless
  // that tag is passed.
  int Count(LogLevel level, const std::string& tag = "Prefs") const {
    int n = 0;
    for (const auto& r : records_) n += (r.level == level && r.tag == tag);
    return n;
  }

  fs::path dir_;
  std::vector<LogRecord> records_;
  int sink_ = 0;
  LogLevel oldLevel_ = LogLevel::Info;
};

TEST_F(PrefsTest, ValuesSurviveReload) {
  const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // JSON has no number for infinity or NaN, and -0 equals 0 under ==, so these values check the
  // stored form as well as the comparison by bits.
  const std::vector<float> floats = {1.5f,
                                     0.1f,
                                     -0.f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  // The string with an embedded NUL is given its length (3 + 1 + 6 = 10), as building it from the
  // literal alone would stop after "nul".
  const std::vector<std::string> strings = {"",
                                            "text",
                                            "四个厨房：今日特价",
                                            "quote\" backslash\\ newline\n tab\t",
                                            std::string("nul\0inside", 10),
                                            "emoji 🍜"};
  {
    Prefs p(File());
    for (size_t i = 0; i < ints.size(); ++i) p.SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) p.SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) p.SetString("str" + std::to_string(i), strings[i]);
    p.SetInt("名字", 7);
    ASSERT_TRUE(p.Flush());
    EXPECT_FALSE(p.dirty());
  }
  Prefs p(File());
  // The fallbacks 123 and "x" are not among the stored values, so a lost key cannot pass as a kept
  // one.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(p.GetInt("int" + std::to_string(i), 123), ints[i]) << i;
  for (size_t i = 0; i < floats.size(); ++i) {
    float got = p.GetFloat("float" + std::to_string(i), 123.f);
    EXPECT_TRUE(SameFloat(got, floats[i])) << i << ": " << got << " vs " << floats[i];
  }
  for (size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(p.GetString("str" + std::to_string(i), "x"), strings[i]) << i;
  EXPECT_EQ(p.GetInt("名字"), 7);
  // Loading alone must not mark the store as changed, or every start would rewrite the file.
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(Count(LogLevel::Warning) + Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, FileUsesTheAgreedLayout) {
  Prefs p(File());
  p.SetInt("key", 5);
  p.SetFloat("other", 1.5f);
  p.SetFloat("big", -std::numeric_limits<float>::infinity());
  p.SetString("name", "text");
  ASSERT_TRUE(p.Flush());
  auto bytes = ReadBytes(File());
  ASSERT_TRUE(bytes);
  auto doc = nlohmann::json::parse(*bytes);
  // Comparing parsed documents ignores key order and spacing, so only the structure is fixed here.
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"format":1,"entries":{"key":["i",5],"other":["f",1.5],
                                         "big":["f","-inf"],"name":["s","text"]}})"));
  // The comparison above treats 5 and 5.0 as equal, so the integer form needs its own check.
  EXPECT_TRUE(doc["entries"]["key"][1].is_number_integer());
  EXPECT_EQ(ReadBytes(Backup()), bytes);
}

TEST_F(PrefsTest, WrongTypeOrMissingKeyGivesDefault) {
  Prefs p(File());
  p.SetInt("i", 3);
  p.SetFloat("f", 2.5f);
  p.SetString("s", "7");
  // Getters do not convert between types: the int 3 is not read as a float, nor the text "7" as an
  // int.
  EXPECT_EQ(p.GetFloat("i", -1.f), -1.f);
  EXPECT_EQ(p.GetString("i", "d"), "d");
  EXPECT_EQ(p.GetInt("f", -1), -1);
  EXPECT_EQ(p.GetString("f", "d"), "d");
  EXPECT_EQ(p.GetInt("s", -1), -1);
  EXPECT_EQ(p.GetFloat("s", -1.f), -1.f);
  EXPECT_EQ(p.GetInt("missing", 9), 9);
  EXPECT_EQ(p.GetString("missing"), "");

  // Setting another type replaces the value, not only shadows it.
  p.SetString("i", "now text");
  EXPECT_EQ(p.GetInt("i", -1), -1);
  EXPECT_EQ(p.GetString("i"), "now text");
}

TEST_F(PrefsTest, DeletesPersist) {
  {
    Prefs p(File());
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.SetString("c", "3");
    ASSERT_TRUE(p.Flush());
    EXPECT_TRUE(p.HasKey("a"));
    p.DeleteKey("a");
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_TRUE(p.dirty());
    ASSERT_TRUE(p.Flush());
  }
  {
    Prefs p(File());
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("b"), 2);
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_FALSE(p.HasKey("c"));
    // The reload below would still find "b" if clearing the store did not count as a change to
    // write.
    ASSERT_TRUE(p.Save());
  }
  Prefs p(File());
  EXPECT_FALSE(p.HasKey("b"));
  EXPECT_FALSE(p.HasKey("c"));
}

TEST_F(PrefsTest, InvalidUtf8IsReplacedAtSetTime) {
  struct Case {
    const char* name;
    std::string raw;
    std::string clean;
  };
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  // Bytes that begin a valid sequence are replaced together, others one by one. E4 B8 is a good
  // start of three bytes and gives one U+FFFD, while ED may not be followed by A0, so ED A0 80
  // gives three. In the literals, a letter right after a hex escape must not be a hex digit, or it
  // would join the escape; hence the z.
  const std::vector<Case> cases = {
      {"lone continuation", "a\x80z", "a" + r + "z"},
      {"invalid lead", "\xFF", r},
      {"overlong", "\xC0\xAF", r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"truncated at end", "ok\xE4\xB8", "ok" + r},
      {"truncated before ascii", "\xE4\xB8z", r + "z"},
      {"valid neighbours kept", "厨\xFF房", "厨" + r + "房"},
  };
  {
    Prefs p(File());
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      int before = Count(LogLevel::Warning);
      p.SetString(std::string("v:") + c.name, c.raw);
      p.SetInt("k:" + c.raw, 1);
      // One warning for the value and one for the key.
      EXPECT_EQ(Count(LogLevel::Warning), before + 2);
      EXPECT_EQ(p.GetString(std::string("v:") + c.name), c.clean);
      EXPECT_TRUE(p.HasKey("k:" + c.clean));
      EXPECT_TRUE(p.HasKey("k:" + c.raw));  // the raw key still finds its entry
    }
    ASSERT_TRUE(p.Flush());
  }
  Prefs p(File());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.GetString(std::string("v:") + c.name), c.clean);
    EXPECT_EQ(p.GetInt("k:" + c.clean), 1);
  }
}

// State A is flushed successfully; then B is set and the next flush is cut short at each possible point.
// A reload must give exactly A or exactly B, never a mix, never an empty store.
TEST_F(PrefsTest, InterruptedFlushLosesNothingFlushed) {
  auto setA = [](Prefs& p) {
    p.SetInt("coins", 5);
    p.SetFloat("speed", 1.25f);
    p.SetString("name", "厨师 Ada");
    p.SetInt("gone", 1);
  };
  // Changes two values, adds one, deletes one and leaves "speed" alone, so a mix of the two states
  // would fail at least one check.
  auto setB = [](Prefs& p) {
    p.SetInt("coins", 99);
    p.SetString("name", "Bo");
    p.SetInt("level", 3);
    p.DeleteKey("gone");
  };
  auto expectState = [](const Prefs& p, bool b) {
    EXPECT_EQ(p.GetInt("coins"), b ? 99 : 5);
    EXPECT_EQ(p.GetFloat("speed"), 1.25f);
    EXPECT_EQ(p.GetString("name"), b ? "Bo" : "厨师 Ada");
    EXPECT_EQ(p.HasKey("level"), b);
    EXPECT_EQ(p.HasKey("gone"), !b);
  };

  std::string bytesA, bytesB;
  {
    // Produces the bytes of both states with the real writer, in a folder of its own, so the rows
    // hold what a flush really leaves.
    Prefs p(dir_ / "source" / "prefs.json");
    setA(p);
    ASSERT_TRUE(p.Flush());
    bytesA = *ReadBytes(p.file());
    setB(p);
    ASSERT_TRUE(p.Flush());
    bytesB = *ReadBytes(p.file());
  }
  // Cutting the text in half leaves an unclosed document, which can never parse as complete JSON.
  const std::string halfB = bytesB.substr(0, bytesB.size() / 2);

  struct Row {
    const char* name;
    // An empty optional means the file does not exist, while "" means it exists with no bytes; the
    // rows use both.
    std::optional<std::string> main, backup, mainTmp, backupTmp;
    bool expectB;
    bool restored;  // main came from the backup and must be rewritten
  };
  // The rows follow the order of a write: main's temp, main, backup's temp, backup. In "main
  // missing" the temp holds all of B, yet A is expected, because temp files are not a source for
  // loading.
  const std::vector<Row> rows = {
      {"main.tmp partly written", bytesA, bytesA, halfB, {}, false, false},
      {"main torn in half", halfB, bytesA, {}, {}, false, true},
      {"main truncated to zero", "", bytesA, {}, {}, false, true},
      {"main missing", {}, bytesA, bytesB, {}, false, true},
      {"backup.tmp partly written", bytesB, bytesA, {}, halfB, true, false},
      {"backup torn", bytesB, halfB, {}, {}, true, false},
  };

  int i = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path file = dir_ / ("case" + std::to_string(i++)) / "prefs.json";
    fs::create_directories(file.parent_path());
    // The order must match contents below, as the loop pairs the two arrays by index.
    const fs::path paths[] = {file, Suffixed(file, ".bak"), Suffixed(file, ".tmp"),
                              Suffixed(file, ".bak.tmp")};
    const std::optional<std::string>* contents[] = {&row.main, &row.backup, &row.mainTmp, &row.backupTmp};
    for (int k = 0; k < 4; ++k) {
      if (*contents[k]) WriteBytes(paths[k], **contents[k]);
    }

    const int warningsBefore = Count(LogLevel::Warning);
    // The optional lets the store be built inside ASSERT_NO_THROW and still be in scope for the
    // checks after it.
    std::optional<Prefs> p;
    ASSERT_NO_THROW(p.emplace(file));
    expectState(*p, row.expectB);
    EXPECT_EQ(p->dirty(), row.restored);
    // Only the "Prefs" tag counts here. In the "backup torn" row the repair of the backup is
    // reported under the writer's tag, so no warning is expected.
    EXPECT_EQ(Count(LogLevel::Warning) > warningsBefore, row.restored);
    // Loading also clears temp files left by an interrupted write.
    EXPECT_FALSE(fs::exists(paths[2]));
    EXPECT_FALSE(fs::exists(paths[3]));
    if (row.restored) {
      ASSERT_TRUE(p->Flush());
      // Saving the restored state gives the same bytes as the first save, so the output depends
      // only on the content.
      EXPECT_EQ(ReadBytes(file), bytesA);
      EXPECT_EQ(ReadBytes(paths[1]), bytesA);
    }
  }
  EXPECT_EQ(Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, UnrecognisedMainFallsBackToBackup) {
  // Each of these makes the whole file unreadable, even when the fault is inside one entry's text,
  // as with the invalid byte FF. A well-formed file with an odd entry is another case: only that
  // entry is skipped.
  const std::vector<std::string> badMains = {
      "{",
      "not json",
      "null",
      "[]",
      R"({"format":2,"entries":{}})",
      R"({"format":"1","entries":{}})",
      R"({"format":1.5,"entries":{}})",
      R"({"format":1})",
      R"({"format":1,"entries":[]})",
      "{\"format\":1,\"entries\":{\"k\":[\"s\",\"\xFF\"]}}",
      R"({"format":1,"entries":{"k":["i",1]}} trailing)",
  };
  {
    Prefs p(File());
    p.SetInt("k", 42);
    ASSERT_TRUE(p.Flush());
  }
  const std::string good = *ReadBytes(Backup());
  for (const auto& bad : badMains) {
    SCOPED_TRACE(bad);
    WriteBytes(File(), bad);
    Prefs p(File());
    EXPECT_EQ(p.GetInt("k"), 42);
    // The values came from the backup, so the store counts as changed until the main file has been
    // rewritten.
    EXPECT_TRUE(p.dirty());
    ASSERT_TRUE(p.Flush());
    // The flush brings back a good pair, so each round starts from the same state with only the
    // main file damaged.
    EXPECT_EQ(ReadBytes(File()), good);
  }
  EXPECT_EQ(Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, BothFilesCorruptStartsEmptyAndKeepsThem) {
  WriteBytes(File(), R"({"format":1,"entr)");
  WriteBytes(Backup(), "garbage");
  {
    Prefs p(File());
    EXPECT_FALSE(p.HasKey("format"));
    // Staying clean is what protects the files: the flushes here have nothing to write and leave
    // both as they were.
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(Count(LogLevel::Error), 1);
    EXPECT_TRUE(p.Flush());
    p.DeleteAll();  // nothing to delete, so nothing new to save
    EXPECT_TRUE(p.Flush());
  }
  // Checked after the scope has ended, so the store's destructor must not have written either.
  EXPECT_EQ(ReadBytes(File()), R"({"format":1,"entr)");
  EXPECT_EQ(ReadBytes(Backup()), "garbage");

  // A real change replaces them, but the unreadable files are kept aside for recovery by hand.
  {
    Prefs p(File());
    p.SetInt("fresh", 1);
    ASSERT_TRUE(p.Flush());
  }
  // Takes the path by value, so += changes a copy and the caller's path stays as it is.
  auto aside = [](std::filesystem::path f) { return f += ".unreadable"; };
  EXPECT_EQ(ReadBytes(aside(File())), R"({"format":1,"entr)");
  EXPECT_EQ(ReadBytes(aside(Backup())), "garbage");
  // Drops the reports about the damaged files, so the final count covers only the reload of the
  // new one.
  records_.clear();
  Prefs p(File());
  EXPECT_EQ(p.GetInt("fresh"), 1);
  EXPECT_EQ(Count(LogLevel::Error) + Count(LogLevel::Warning), 0);
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  Prefs p(File());
  EXPECT_FALSE(p.HasKey("anything"));
  EXPECT_FALSE(p.dirty());
  EXPECT_TRUE(records_.empty());
}

TEST_F(PrefsTest, FlushWritesOnlyWhenDirty) {
  Prefs p(File());
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(fs::exists(File())) << "nothing was set";

  p.SetInt("a", 1);
  p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  p.SetFloat("zero", 0.f);
  p.SetString("s", "x");
  ASSERT_TRUE(p.Flush());
  // Remove the files: a write that should not happen would bring them back.
  fs::remove(File());
  fs::remove(Backup());

  EXPECT_TRUE(p.Flush());
  p.SetInt("a", 1);
  // NaN is not equal to itself, so a plain == in the setter would see a change each time and mark
  // the store dirty.
  p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  p.SetFloat("zero", 0.f);
  p.SetString("s", "x");
  p.DeleteKey("never-set");
  EXPECT_FALSE(p.dirty());
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(fs::exists(File()));

  p.SetFloat("zero", -0.f);  // stored differently, so a real change
  EXPECT_TRUE(p.dirty());
  ASSERT_TRUE(p.Flush());
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_TRUE(fs::exists(Backup()));
}

TEST_F(PrefsTest, FailedFlushStaysDirtyAndRetries) {
  const fs::path blocker = dir_ / "data";
  // A regular file in place of the folder makes creating it fail for any user, which removing
  // permissions would not do for root.
  WriteBytes(blocker, "a regular file where the folder should be");
  Prefs p(blocker / "prefs.json");
  p.SetInt("coins", 7);

  EXPECT_FALSE(p.Flush());
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(p.GetInt("coins"), 7);
  EXPECT_EQ(Count(LogLevel::Error), 1);
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(Count(LogLevel::Error), 1) << "a run of failures is reported once";
  // Prefs reports the failure itself, so the writer below it must stay quiet.
  EXPECT_EQ(Count(LogLevel::Error, "DurableFile"), 0) << "and only once, not again by the file";

  // With the file gone, the next flush can create the folder and write the value still held in
  // memory.
  fs::remove(blocker);
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(Count(LogLevel::Info), 1) << "the recovery is said too";
  EXPECT_FALSE(p.dirty());
  Prefs reloaded(blocker / "prefs.json");
  EXPECT_EQ(reloaded.GetInt("coins"), 7);
}

TEST_F(PrefsTest, MalformedEntriesAreSkipped) {
  // The range cases sit just outside int: 4294967296 is 2^32 and would wrap to 0 if cut to 32
  // bits, and -2147483649 is one below the minimum. 1e300 is a valid double but exceeds the float
  // maximum of about 3.4e38.
  WriteBytes(File(), R"({"format":1,"entries":{
      "good":["i",3], "goodFloatFromInt":["f",2], "goodStr":["s",""],
      "unknownTag":["x",1], "notArray":5, "short":["i"], "long":["i",1,2], "tagNotString":[1,1],
      "intAsText":["i","5"], "intFraction":["i",1.5], "intTooBig":["i",4294967296], "intTooSmall":["i",-2147483649],
      "floatWord":["f","fast"], "floatOutOfRange":["f",1e300], "strNumber":["s",5]}})");
  Prefs p(File());
  EXPECT_EQ(p.GetInt("good"), 3);
  EXPECT_EQ(p.GetFloat("goodFloatFromInt"), 2.f);
  EXPECT_TRUE(p.HasKey("goodStr"));
  for (const char* bad :
       {"unknownTag", "notArray", "short", "long", "tagNotString", "intAsText", "intFraction", "intTooBig",
        "intTooSmall", "floatWord", "floatOutOfRange", "strNumber"}) {
    EXPECT_FALSE(p.HasKey(bad)) << bad;
  }
  // One warning for each of the twelve skipped entries.
  EXPECT_EQ(Count(LogLevel::Warning), 12);
  EXPECT_FALSE(p.dirty());
}

TEST_F(PrefsTest, MainInstanceIsClearedWhenDestroyed) {
  // Starts from a known state, as the main pointer is shared by the whole process.
  Prefs::SetMain(nullptr);
  {
    Prefs p(File());
    Prefs::SetMain(&p);
    EXPECT_EQ(Prefs::Main(), &p);
    { Prefs other(dir_ / "other.json"); }
    EXPECT_EQ(Prefs::Main(), &p) << "only the main one clears it";
  }
  EXPECT_EQ(Prefs::Main(), nullptr);
}

using DurableFileTest = PrefsTest;

TEST_F(DurableFileTest, WriteCreatesFoldersAndBothCopies) {
  DurableFile f(dir_ / "a" / "b" / "save.dat");
  // The marker text shows that a successful write leaves the caller's error string alone.
  std::string error = "untouched";
  ASSERT_TRUE(f.Write("first", &error));
  ASSERT_TRUE(f.Write("second"));
  EXPECT_EQ(error, "untouched");
  EXPECT_EQ(ReadBytes(f.path()), "second");
  // The backup is a second copy of the latest write, not the version before it.
  EXPECT_EQ(ReadBytes(Suffixed(f.path(), ".bak")), "second");
  EXPECT_FALSE(fs::exists(Suffixed(f.path(), ".tmp")));
  EXPECT_FALSE(fs::exists(Suffixed(f.path(), ".bak.tmp")));
}

TEST_F(DurableFileTest, ReadPrefersValidMainThenBackup) {
  DurableFile f(dir_ / "save.dat");
  auto valid = [](std::string_view s) { return s.starts_with("ok"); };
  // Starts as true so that the check below proves Read sets it even when it finds no file.
  bool fromBackup = true;
  EXPECT_EQ(f.Read(valid, &fromBackup), std::nullopt);
  EXPECT_FALSE(fromBackup);

  ASSERT_TRUE(f.Write("ok main"));
  EXPECT_EQ(f.Read(valid, &fromBackup), "ok main");
  EXPECT_FALSE(fromBackup);

  // Validity is decided by the caller's predicate, so "torn" is rejected only because it does not
  // start with "ok".
  WriteBytes(f.path(), "torn");
  WriteBytes(Suffixed(f.path(), ".bak"), "ok backup");
  EXPECT_EQ(f.Read(valid, &fromBackup), "ok backup");
  EXPECT_TRUE(fromBackup);

  WriteBytes(Suffixed(f.path(), ".bak"), "torn too");
  EXPECT_EQ(f.Read(valid, &fromBackup), std::nullopt);
  EXPECT_FALSE(fromBackup);
  EXPECT_EQ(Count(LogLevel::Error, "DurableFile"), 0);
}

TEST_F(DurableFileTest, FailedWriteReportsWhy) {
  WriteBytes(dir_ / "blocker", "");
  DurableFile f(dir_ / "blocker" / "save.dat");
  std::string error;
  EXPECT_FALSE(f.Write("x", &error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
  // Called directly, the writer logs its own failure, unlike when Prefs makes the call.
  EXPECT_EQ(Count(LogLevel::Error, "DurableFile"), 1);
}

TEST_F(DurableFileTest, FailureAtTheBackupStepLeavesNewMainAndOldBackup) {
  DurableFile f(dir_ / "save.dat");
  ASSERT_TRUE(f.Write("old"));
  // A directory under that name blocks the temp file, so the write gets past the main file and
  // fails at the second copy.
  fs::create_directory(Suffixed(f.path(), ".bak.tmp"));  // the backup's temp cannot be created
  std::string error;
  // False means that the pair is not complete, not that nothing changed: the main file already
  // holds the new bytes.
  EXPECT_FALSE(f.Write("new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadBytes(f.path()), "new");
  EXPECT_EQ(ReadBytes(Suffixed(f.path(), ".bak")), "old");
}

// The backup is only worth something if it is whole when the main file is lost next time.
TEST_F(DurableFileTest, ReadingAGoodMainRepairsItsBackup) {
  const fs::path bak = dir_ / "save.dat.bak";
  // The "one write behind" backup would pass the validity check, so the repair has to compare it
  // with the main file's bytes.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"torn", [&] { WriteBytes(bak, "ok ma"); }},
      {"missing", [&] { fs::remove(bak); }},
      {"one write behind", [&] { WriteBytes(bak, "ok older"); }},
  };
  auto valid = [](std::string_view s) { return s.starts_with("ok"); };
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    records_.clear();
    DurableFile f(dir_ / "save.dat");
    ASSERT_TRUE(f.Write("ok main"));
    damage();
    // Read is not a pure read: when the main file is good, it rewrites a backup that differs.
    EXPECT_EQ(f.Read(valid), "ok main");
    EXPECT_EQ(ReadBytes(bak), "ok main");
    EXPECT_EQ(Count(LogLevel::Warning, "DurableFile"), 1);
    EXPECT_EQ(f.Read(valid), "ok main");
    EXPECT_EQ(Count(LogLevel::Warning, "DurableFile"), 1) << "a good pair is left alone";
  }
}

// Each unreadable episode keeps its own copy: the first one may be the player's only good save.
TEST_F(DurableFileTest, CopiesSetAsideNeverReplaceEachOther) {
  DurableFile f(dir_ / "save.dat");
  for (const char* episode : {"first", "second", "third"}) {
    WriteBytes(f.path(), std::string(episode) + " main");
    WriteBytes(f.backupPath(), std::string(episode) + " backup");
    f.MoveAside("Test");
  }
  // The first copy has no number and later ones get .1 and .2, so the oldest is the one with the
  // plain suffix.
  EXPECT_EQ(ReadBytes(Suffixed(f.path(), ".unreadable")), "first main");
  EXPECT_EQ(ReadBytes(Suffixed(f.path(), ".unreadable.1")), "second main");
  EXPECT_EQ(ReadBytes(Suffixed(f.path(), ".unreadable.2")), "third main");
  EXPECT_EQ(ReadBytes(Suffixed(f.backupPath(), ".unreadable.2")), "third backup");
  EXPECT_FALSE(fs::exists(f.path()));
  // Three episodes of two files each, logged under the tag passed to MoveAside.
  EXPECT_EQ(Count(LogLevel::Warning, "Test"), 6);
}

TEST(JsonGuardTest, NestingIsCountedOutsideStrings) {
  const std::string deep(200, '[');
  const std::pair<std::string, bool> cases[] = {
      {"[[[1]]]", true},
      {R"({"a":{"b":[]}})", true},
      {R"(["[[[[[[", "\"[[[[[["])", true},  // brackets and escaped quotes inside strings
      {"[[[[", false},
      {deep, false},
      {"]]]][[[", true},  // unbalanced text is the parser's to refuse
  };
  // With a limit of 3, three open brackets are still within it and a fourth is not.
  for (const auto& [text, within] : cases) EXPECT_EQ(JsonNestingWithin(text, 3), within) << text;
  // Depth 200 passes a limit of exactly 200, while the default limit on the next line is lower and
  // gives a discarded value rather than an exception.
  EXPECT_TRUE(ParseOutsideJson(deep + std::string(200, ']'), 200).is_array());
  EXPECT_TRUE(ParseOutsideJson(deep + std::string(200, ']')).is_discarded());

  // The three-byte character fills bytes 150 to 152, so a cut at 152 would keep two of its bytes;
  // the cut moves back to 150. The size shown is that of the full text: 150 + 3 + 5000 = 5153.
  const std::string excerpt =
      LogExcerpt(std::string(150, 'x') + "\xE5\x8E\xA8" + std::string(5000, 'y'), 152);
  EXPECT_EQ(excerpt, std::string(150, 'x') + "... (5153 bytes)") << "cut before the split character";
}

// A save nested a hundred thousand deep parses (the parser is iterative) but then overflowed the stack
// when copied or dumped, on every boot; it must count as unreadable so the backup serves.
TEST_F(PrefsTest, ADeeplyNestedFileCountsAsUnreadable) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string longKey(100000, 'k');
  // Runs the same checks against both kinds of store. Each load builds its store from the file and
  // expects coins to be 7.
  struct Store {
    const char* name;
    std::string good;
    std::function<void(const fs::path&)> load;
  };
  const Store stores[] = {
      {"prefs", R"({"format":1,"entries":{"coins":["i",7]}})",
       [](const fs::path& file) { EXPECT_EQ(Prefs(file).GetInt("coins"), 7); }},
      {"save", R"({"format":1,"entries":{"coins":["i",7]}})",
       [](const fs::path& file) { EXPECT_EQ(SaveData(file).GetInt("coins"), 7); }},
  };
  for (const auto& store : stores) {
    SCOPED_TRACE(store.name);
    const fs::path file = dir_ / (std::string(store.name) + ".json");
    // The deep value stands where the coins entry belongs, so reading 7 proves that the backup was
    // used.
    WriteBytes(file, R"({"format":1,"entries":{"coins":["i",)" + deep + "]}}");
    WriteBytes(Suffixed(file, ".bak"), store.good);
    store.load(file);

    // A malformed entry is logged, but not whole.
    records_.clear();
    // Here the file itself is acceptable and only one entry has an unknown tag. Its key is 100000
    // bytes long, so logging it in full would break the 600-byte bound below.
    WriteBytes(file, R"({"format":1,"entries":{")" + longKey + R"(":["x","long"],"coins":["i",7]}})");
    store.load(file);
    ASSERT_FALSE(records_.empty());
    for (const auto& r : records_) EXPECT_LT(r.message.size(), 600u) << r.tag;
  }
}

}  // namespace
}  // namespace eng
