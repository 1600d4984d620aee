// The table store over a document of named tables, and the level-list JSON shapes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "core/json/ExtensionMethods.h"
#include "core/json/Json.h"
#include "core/json/JsonLiteDB.h"

namespace KelmPlugin::Data::JsonLiteDB {
namespace {

using Json::JInvalidTypeException;
using Json::JsonException;

// Loads a document of named tables into a store, then reads cells by position or walks rows with a
// reader, and finally checks helpers that turn sets, maps and lists into fixed JSON shapes. A load
// comes first, then a table is fetched by name, and its cells or a reader come from that table.
// Lookups that miss give null or -1, whereas a badly shaped document makes the load itself throw.
// This document is shared by the store tests, and its rows of three, two and zero cells exercise
// the short-row paths.
constexpr const char* kDoc = R"({
  "items": {"Columes": ["id", "name", "price"], "Values": [[1, "a", 10], [2, "b"], []]},
  "empty": {"Columes": [], "Values": []}
})";

TEST(JsonTableStore, LookupsNeverThrow) {
  JsonLiteDB db;
  EXPECT_EQ(db["items"], nullptr);  // before any load
  db.Load(std::string_view(kDoc));
  ASSERT_TRUE(db.Inited());
  auto items = db["items"];
  ASSERT_TRUE(items);
  EXPECT_EQ(db["other"], nullptr);
  // The empty third row counts, so valid row numbers are 0 to 2 and row 3 below is the first one
  // out of range.
  EXPECT_EQ(items->RowsCount(), 3);
  EXPECT_EQ(items->GetColumeOrdinal("price"), 2);
  EXPECT_EQ(items->GetColumeOrdinal("weight"), -1);
  EXPECT_EQ(items->GetValue(0, 1)->AsString(), "a");
  EXPECT_EQ(items->GetValue(1, 2), nullptr);  // a row shorter than the columns
  EXPECT_EQ(items->GetValue(3, 0), nullptr);
  EXPECT_EQ(items->GetValue(-1, 0), nullptr);
  EXPECT_EQ(items->GetValue(0, -1), nullptr);
  EXPECT_EQ(items->GetRow(1)->ToString(), R"([2,"b"])");
  EXPECT_EQ(items->GetRow(5), nullptr);

  db.Reset();
  EXPECT_FALSE(db.Inited());
  EXPECT_EQ(db["items"], nullptr);
  EXPECT_EQ(items->RowsCount(), 3);  // a table taken out stays usable
}

TEST(JsonTableStore, ReaderWalksRows) {
  JsonLiteDB db;
  // Load takes an already parsed object as well as text.
  db.Load(Json::JObject::Parse(kDoc));
  // A new reader stands before the first row, so Read must succeed once before columns give
  // values.
  auto reader = db["items"]->GetReader();
  EXPECT_EQ(reader.ToString(), "");  // not on a row yet
  EXPECT_EQ(reader["id"], nullptr);
  std::vector<int> ids;
  while (reader.Read()) {
    // The third row is empty, so its id is null and is recorded as -1; the row is still visited,
    // not skipped.
    ids.push_back(reader["id"] ? reader["id"]->AsInt() : -1);
    EXPECT_EQ(reader["weight"], nullptr);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, -1}));
  EXPECT_FALSE(reader.Read());  // keeps advancing, stays false
  // The index starts at -1 and each Read adds one, even past the end: three rows bring it to 2,
  // the Read that ends the loop to 3, and the extra one to 4.
  EXPECT_EQ(reader.Index(), 4);

  // Each reader keeps its own position, so this one begins before the first row although the other
  // has run out.
  auto onFirst = db["items"]->GetReader();
  ASSERT_TRUE(onFirst.Read());
  EXPECT_EQ(onFirst.ToString(), R"([1,"a",10])");
  EXPECT_FALSE(db["empty"]->GetReader().Read());
}

TEST(JsonTableStore, BadTablesFailTheLoad) {
  struct Case {
    const char* json;
    bool typeError;
  };
  // A wrong JSON type or a missing member raises the type exception; a repeated column name has
  // the right types and raises JsonException. The first case puts a valid table ahead of the bad
  // one, to show that a failing load keeps no part of the new document.
  const Case cases[] = {
      {R"({"ok": {"Columes": [], "Values": []}, "t": 5})", true},
      {R"({"t": {"Values": []}})", true},
      {R"({"t": {"Columes": [], "Values": {}}})", true},
      {R"({"t": {"Columes": [1], "Values": []}})", true},
      {R"({"t": {"Columes": [], "Values": [1]}})", true},
      {R"({"t": {"Columes": ["a", "a"], "Values": []}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    JsonLiteDB db;
    // A good load comes first, so that the failing one has earlier tables to discard.
    db.Load(std::string_view(kDoc));
    if (c.typeError) {
      EXPECT_THROW(db.Load(std::string_view(c.json)), JInvalidTypeException);
    } else {
      EXPECT_THROW(db.Load(std::string_view(c.json)), JsonException);
    }
    // A failed load leaves the store uninitialised; it does not fall back to the earlier document,
    // so callers must load again.
    EXPECT_FALSE(db.Inited());
    EXPECT_EQ(db["ok"], nullptr);
    EXPECT_EQ(db["items"], nullptr);  // the earlier load is gone too
  }
}

}  // namespace
}  // namespace KelmPlugin::Data::JsonLiteDB

namespace game {
namespace {

// Smallest element ListToJson can take; it supplies its own object, and the list helper places the
// results in an array in order.
struct Entry : KelmPlugin::Data::Json::IToJson {
  KelmPlugin::Data::Json::JRef<KelmPlugin::Data::Json::JObject> ToJson() const override {
    auto o = KelmPlugin::Data::Json::JObject::New();
    o->Set("e", 1);
    return o;
  }
};

TEST(JsonExtensionMethods, ShapesTable) {
  struct Case {
    std::string written;
    const char* expected;
  };
  // Sets come out in ascending order because std::set iterates that way. A map becomes an array
  // with one object per entry, and its value type selects the member names. ToJsonDic and
  // DicToJson take the same map types as ToJson but write other names, which overloading alone
  // could not tell apart. The colour's fourth component is not written.
  const Case cases[] = {
      {ExtensionMethods::ToJson(std::set<int>{3, 1})->ToString(), "[1,3]"},
      {ExtensionMethods::ToJson(std::set<std::string>{"b", "a"})->ToString(), R"(["a","b"])"},
      {ExtensionMethods::ToJson(std::map<int, bool>{{101, true}})->ToString(),
       R"([{"levelId":101,"isLocked":true}])"},
      {ExtensionMethods::ToJson(std::map<int, int>{{1, 20}})->ToString(),
       R"([{"gameDiff":1,"maxLevel":20}])"},
      {ExtensionMethods::ToJsonDic(std::map<int, int>{{1, 5}})->ToString(),
       R"([{"gameDiff":1,"lastInIn":5}])"},
      {ExtensionMethods::ToJson(std::map<int, std::vector<int>>{{2, {4, 5}}})->ToString(),
       R"([{"gameDiff":2,"levelList":[4,5]}])"},
      {ExtensionMethods::DicToJson(std::map<int, std::vector<int>>{{2, {}}})->ToString(),
       R"([{"GameDiff":2,"lastInAndMaxIndex":[]}])"},
      {ExtensionMethods::ToJson(glm::ivec2(3, -4))->ToString(), "[3,-4]"},
      {ExtensionMethods::ToJson(eng::Color{1.f, 0.5f, 0.25f, 0.5f})->ToString(), "[1.0,0.5,0.25]"},
      {ExtensionMethods::ListToJson({std::make_shared<Entry>(), std::make_shared<Entry>()})->ToString(),
       R"([{"e":1},{"e":1}])"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(JsonExtensionMethods, GetCutSeqIndex) {
  struct Case {
    std::vector<int> slots;
    int result;
    std::vector<int> after;
  };
  // The first zero among the first four slots is filled with its one-based position, which is also
  // returned: in {1, 0, 0, 0} index 1 is free, so it becomes 2. With no free slot the result is 0
  // and the slots stay unchanged.
  const Case cases[] = {
      {{1, 0, 0, 0}, 2, {1, 2, 0, 0}},
      {{0, 0, 0, 0}, 1, {1, 0, 0, 0}},
      {{1, 2, 3, 4}, 0, {1, 2, 3, 4}},
      {{1, 2, 3, 4, 0}, 0, {1, 2, 3, 4, 0}},  // only the first four slots count
      {{7, 0}, 2, {7, 2}},                    // shorter arrays are bounds-checked
      {{7}, 0, {7}},
      {{}, 0, {}},
  };
  // Copied by value because the call modifies the slots and the table is const.
  for (Case c : cases) {
    EXPECT_EQ(ExtensionMethods::GetCutSeqIndex(c.slots), c.result);
    EXPECT_EQ(c.slots, c.after);
  }
}

}  // namespace
}  // namespace game
