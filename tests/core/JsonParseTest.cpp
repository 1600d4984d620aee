// The reader through JToken::Parse: number kinds, accepted and rejected texts, the leniencies, positions,
// truncation, depth, and text round trips.
#include <gtest/gtest.h>

#include <string>

#include "core/json/Json.h"

namespace KelmPlugin::Data::Json {
namespace {

// Feeds literal texts to the parser and checks the token kind, the value or the error position
// that comes back. The tests share no state, and most run a local table of cases in a loop, with a
// trace naming the failing one. Parsing has three results that the tests keep apart: a token, a
// null reference when the text holds no value or the root is the wrong kind, and an exception for
// malformed text. The later tests also write the parsed tokens out again, so they depend on the
// writer's compact form.
template <class T>
bool IsA(const JRef<JToken>& t) {
  // A failed cast gives null, so a token of another class yields false instead of throwing.
  return dynamic_cast<const T*>(t.get()) != nullptr;
}

TEST(JsonParse, NumberKindsFollowTheirText) {
  enum Kind { Int, Long, Float, Double };
  struct Case {
    const char* text;
    Kind kind;
    double value;
  };
  // Without a fraction or exponent the text takes the narrowest of Int, Long and Double that holds
  // it: 2147483647 is Int, one more is Long. With either, it is Float unless the value leaves
  // float's range: 1e39 exceeds the float maximum and 1e-50 would become zero, so both are Double.
  const Case cases[] = {
      {"0", Int, 0},
      {"-0", Int, 0},
      {"2147483647", Int, 2147483647.0},
      {"-2147483648", Int, -2147483648.0},
      {"2147483648", Long, 2147483648.0},
      {"3000000000", Long, 3000000000.0},
      {"-9223372036854775808", Long, -9223372036854775808.0},
      {"123456789012345678", Long, 123456789012345678.0},
      {"9223372036854775808", Double, 9223372036854775808.0},  // beyond 64 bits: nearest double
      {"1.5", Float, 1.5},
      {"1.0", Float, 1.0},
      {"1e2", Float, 100},
      {"1E2", Float, 100},
      {"-0.0", Float, -0.0},
      {"3.4028235e38", Float, static_cast<double>(3.4028235e38f)},
      {"1e39", Double, 1e39},
      {"1e-40", Float, static_cast<double>(1e-40f)},  // subnormal, still a float
      {"1e-50", Double, 1e-50},
      {"1e-400", Double, 0},  // below every double: zero
      {"-1e-400", Double, -0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JRef<JToken> t = JToken::Parse(c.text);
    // Ends the test on a null reference, because the checks below dereference the token.
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->IsNumber());
    switch (c.kind) {
      case Int:
        EXPECT_TRUE(IsA<JInt>(t));
        break;
      case Long:
        EXPECT_TRUE(IsA<JLong>(t));
        break;
      case Float:
        EXPECT_TRUE(IsA<JFloat>(t));
        break;
      case Double:
        EXPECT_TRUE(IsA<JDouble>(t));
        break;
    }
    // The comparison is exact, so the table writes inexact Float cases as a float widened to
    // double; the double nearest to 1e-40 is a different number.
    EXPECT_EQ(t->AsDouble(), c.value);
    // Zero and minus zero compare equal, so only the sign bit separates "-0.0", which keeps its
    // sign, from "-0", an Int that has none.
    EXPECT_EQ(std::signbit(t->AsDouble()), std::signbit(c.value));
  }
  // Reading a Long as int keeps the low 32 bits: 3000000000 - 4294967296 = -1294967296.
  EXPECT_EQ(JToken::Parse("3000000000")->AsInt(), -1294967296);
  EXPECT_THROW(JToken::Parse("1e400"), JsonException);  // no double holds it
}

TEST(JsonParse, RootKindsAndEmptyText) {
  EXPECT_EQ(JToken::Parse(""), nullptr);
  EXPECT_EQ(JToken::Parse("  \n\t"), nullptr);
  EXPECT_EQ(JToken::Parse("// nothing\n/* at all */"), nullptr);
  EXPECT_EQ(JToken::Parse("\xEF\xBB\xBF"), nullptr);
  // The literal null yields a real token, unlike the texts above, which yield no token.
  EXPECT_TRUE(JToken::Parse("null")->IsNull());
  EXPECT_TRUE(JToken::Parse("true")->AsBool());
  EXPECT_EQ(JToken::Parse("\"s\"")->AsString(), "s");
  EXPECT_TRUE(JToken::Parse("\xEF\xBB\xBF{}")->IsObject());
  // A null pointer is an error, while an empty string is merely a text without a value.
  EXPECT_THROW(JToken::Parse(static_cast<const char*>(nullptr)), JsonException);

  // Valid JSON with the wrong root kind gives null here, whereas malformed text still throws, as
  // the last check of this test shows. OptParse turns both into the default, or into an empty
  // container when none is passed.
  EXPECT_EQ(JObject::Parse("[1]"), nullptr);
  EXPECT_EQ(JObject::OptParse("[1]")->Count(), 0);
  EXPECT_EQ(JObject::OptParse("{\"a\":1}")->Count(), 1);
  JRef<JObject> def = JObject::New();
  EXPECT_EQ(JObject::OptParse("{", def), def);
  EXPECT_EQ(JObject::OptParse(static_cast<const char*>(nullptr), def), def);
  EXPECT_EQ(JArray::OptParse("not json")->Count(), 0);
  EXPECT_EQ(JArray::OptParse("")->Count(), 0);
  EXPECT_EQ(JArray::Parse("{}"), nullptr);
  EXPECT_EQ(JArray::Parse("[1,2]")->Count(), 2);
  EXPECT_EQ(JToken::OptParse("[", JToken::Create(1))->AsInt(), 1);
  EXPECT_THROW(JObject::Parse("{\"a\":}"), JsonException);
}

TEST(JsonParse, LenienciesCommentsAndSingleQuotes) {
  // Comments stand before the root, before a key, after a comma, between array items and after the
  // root. The last one has no newline, so the end of the text must close it.
  const char* text = R"(// leading comment
{
  /* block
     comment */ 'name': 'it\'s "quoted"', // trailing
  "list": [1, /* inside */ 2],
  'k"ey': "v"
} /* after */ // end)";
  JRef<JObject> o = JObject::Parse(text);
  ASSERT_TRUE(o);
  EXPECT_EQ(o["name"]->AsString(), "it's \"quoted\"");
  EXPECT_EQ(o["list"]->ToString(), "[1,2]");
  EXPECT_EQ(o["k\"ey"]->AsString(), "v");
  // \' is only an escape inside single quotes.
  EXPECT_THROW(JToken::Parse(R"("it\'s")"), JsonException);
}

TEST(JsonParse, DuplicateKeyKeepsFirstPlaceAndLastValue) {
  JRef<JObject> o = JObject::Parse(R"({"a": 1, "b": 2, "a": 3})");
  EXPECT_EQ(o->ToString(), R"({"a":3,"b":2})");
  // The token that replaced the first value must carry the key as well.
  EXPECT_EQ(o["a"]->Name(), "a");
}

TEST(JsonParse, MalformedTextRaisesWithPosition) {
  struct Case {
    const char* text;
    int line;
    int column;
  };
  const Case cases[] = {
      {"[1,2", 1, 5},  // truncated: a torn save never reads as a partial document
      {"{\"a\":1", 1, 7},   {"{\"a\"", 1, 5},     {"\"abc", 1, 1},     {"[1,]", 1, 4},
      {"[1 2]", 1, 4},      {"{a:1}", 1, 2},      {"[01]", 1, 3},      {"[1.]", 1, 4},
      {"[.5]", 1, 2},       {"[+1]", 1, 2},       {"[1]x", 1, 4},      {"[1][2]", 1, 4},
      {"[tru]", 1, 2},      {"[NaN]", 1, 2},      {"[\"\\x\"]", 1, 3}, {"[\"\\u12\"]", 1, 7},
      {"[\"a\tb\"]", 1, 4}, {"[1,\n  ?]", 2, 3},  {"/* open", 1, 1},   {"[1] /", 1, 5},
      {"{\"a\" 1}", 1, 6},  {"{\"a\":1,}", 1, 8}, {"[\f]", 1, 2},      {"[1}", 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      JToken::Parse(c.text);
      // Reached only when Parse returns, so an accepted text fails the case instead of passing
      // silently.
      ADD_FAILURE() << "accepted";
    } catch (const JsonException& e) {
      EXPECT_TRUE(e.HasPosition());
      EXPECT_EQ(e.Line(), c.line) << e.what();
      EXPECT_EQ(e.Column(), c.column) << e.what();
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos);
    }
  }
}

TEST(JsonParse, NestingLimit) {
  // Builds balanced brackets, so nested(2) is [[]] and depth is the only reason a text can be
  // refused.
  auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  // 512 is the deepest nesting accepted; one level more throws.
  EXPECT_TRUE(JToken::Parse(nested(512)));
  EXPECT_THROW(JToken::Parse(nested(513)), JsonException);
  // Far deeper than any stack could recurse.
  EXPECT_THROW(JToken::Parse(std::string(1000000, '[')), JsonException);
  std::string objects;
  for (int i = 0; i < 600; ++i) objects += "{\"a\":";
  EXPECT_THROW(JToken::Parse(objects), JsonException);
}

TEST(JsonParse, TextRoundTrips) {
  struct Case {
    const char* name;
    // A std::string rather than a char pointer, because the "nul" case contains a zero byte and
    // needs an explicit length.
    std::string text;  // UTF-8
    const char* written;
  };
  // The writer emits pure ASCII with upper-case hex and leaves the slash alone. Characters above
  // U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose top ten bits give D83D
  // and low ten bits DE00.
  const Case cases[] = {
      {"ascii", "plain / text", "\"plain / text\""},
      {"chinese", "奖励已经领取过啦", "\"\\u5956\\u52B1\\u5DF2\\u7ECF\\u9886\\u53D6\\u8FC7\\u5566\""},
      {"latin", "caf\xC3\xA9", "\"caf\\u00E9\""},
      {"non-BMP", "\xF0\x9F\x98\x80 \xF0\x9D\x84\x9E", "\"\\uD83D\\uDE00 \\uD834\\uDD1E\""},
      {"controls", std::string("a\"\\\b\f\n\r\t\x01\x1F\x7F"), R"("a\"\\\b\f\n\r\t\u0001\u001F\u007F")"},
      {"nul", std::string("a\0b", 3), R"("a\u0000b")"},
      {"lone surrogate", "\xED\xA0\x80", R"("\uD800")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JRef<JObject> o = JObject::New();
    o->Set("s", c.text);
    const std::string json = o->ToString();
    EXPECT_EQ(json, std::string("{\"s\":") + c.written + "}");
    JRef<JObject> back = JObject::Parse(json);
    ASSERT_TRUE(back);
    // The tokens belong to two separately built objects, so this relies on == comparing their
    // strings, not their identity.
    EXPECT_TRUE(back["s"] == o["s"]);
    EXPECT_EQ(back->ToString(), json);
  }
  // Escapes of either case and raw UTF-8 read the same.
  EXPECT_EQ(JToken::Parse(R"("\u00e9\u00E9é")")->AsString(), "ééé");
  // A lone low surrogate, and a high one followed by a non-surrogate escape, stay as they were.
  EXPECT_EQ(JToken::Parse(R"(["\uDC00", "\uD800\u0041"])")->ToString(), R"(["\uDC00","\uD800A"])");
  // Raw bytes that are not UTF-8 read as U+FFFD (once per ill-formed sequence).
  EXPECT_EQ(JToken::Parse("\"a\xFF"
                          "b\xE4\xB8"
                          "c\"")
                ->AsString(),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD"
            "c");
}

}  // namespace
}  // namespace KelmPlugin::Data::Json
