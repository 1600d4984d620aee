// The public JSON conformance suite (nst/JSONTestSuite, test_parsing), read in place: every y_ file
// parses, every n_ file is rejected except the few that only our deliberate leniencies accept, and no
// file (i_ ones included) crashes the reader. Run under the sanitizers in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonCompare.h"

namespace KelmPlugin::Data::Json {
namespace {

namespace fs = std::filesystem;

// n_ files that are valid under the reader's leniencies, with the leniency that admits them.
const std::map<std::string, std::string> kLenient = {
    {"n_object_single_quote.json", "single-quoted strings: {'a':0}"},
    {"n_string_single_quote.json", "single-quoted strings: ['single quote']"},
    {"n_structure_object_with_comment.json", "block comments: {\"a\":/*comment*/\"b\"}"},
    {"n_object_trailing_comment.json", "block comments after the value: {\"a\":\"b\"}/**/"},
    {"n_object_trailing_comment_slash_open.json", "line comments after the value: {\"a\":\"b\"}//"},
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Outcome { Accepted, Rejected };

// Rejected: the reader raised a JSON-format error, or the text holds no value at all (the empty and
// blank texts, for which Parse gives a null reference rather than a document).
Outcome ParseOutcome(const std::string& text, std::string& detail) {
  try {
    JRef<JToken> root = JToken::Parse(text);
    if (!root) {
      detail = "no value";
      return Outcome::Rejected;
    }
    // What was accepted must write back to text that reads as the same document.
    if (root->IsObject() || root->IsArray()) {
      const std::string written = root->ToString();
      JRef<JToken> again = JToken::OptParse(written, nullptr);
      if (!again || !SameDocument(*root, *again)) detail = "round trip changed: " + written;
    }
    return Outcome::Accepted;
  } catch (const JsonException& e) {
    detail = e.what();
    return Outcome::Rejected;
  }
}

TEST(JsonSuite, TestParsingFolder) {
  const fs::path dir = fs::path(FK_SHARED_TESTDATA) / "JSONTestSuite" / "test_parsing";
  if (!fs::is_directory(dir)) GTEST_SKIP() << "JSONTestSuite not found at " << dir;

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_GT(files.size(), 300u) << "the suite looks incomplete";

  int lenientSeen = 0;
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    std::string detail;
    const Outcome outcome = ParseOutcome(ReadAll(file), detail);
    switch (name[0]) {
      case 'y':
        EXPECT_EQ(outcome, Outcome::Accepted) << detail;
        EXPECT_TRUE(detail.empty()) << detail;
        break;
      case 'n':
        if (kLenient.count(name)) {
          ++lenientSeen;
          EXPECT_EQ(outcome, Outcome::Accepted) << "listed as lenient (" << kLenient.at(name) << ")";
        } else {
          EXPECT_EQ(outcome, Outcome::Rejected) << "accepted";
        }
        break;
      default:  // i_: either way, without a crash; what is accepted still round-trips
        if (outcome == Outcome::Accepted) {
          EXPECT_TRUE(detail.empty()) << detail;
        }
        break;
    }
  }
  EXPECT_EQ(lenientSeen, static_cast<int>(kLenient.size()));
}

}  // namespace
}  // namespace KelmPlugin::Data::Json
