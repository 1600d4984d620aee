// The writer: number texts, the pretty layout, what it refuses.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "core/json/Json.h"

namespace KelmPlugin::Data::Json {
namespace {

// Turns tokens into text and checks the exact characters, then drives the writer directly to see
// which calls it refuses. Numbers have two forms, the JSON one produced here and the plain one
// from ToString on the token. Containers also have two, compact and tab-indented, and both must
// read back as the same document. The depth limit matches the reader's, so nesting the writer
// accepts can be parsed again.
std::string Compact(const JRef<JToken>& t) {
  return JsonWriter::ToText(*t, false);
}

TEST(JsonWrite, NumberTextsTable) {
  struct Case {
    JRef<JToken> token;
    const char* json;   // as written
    const char* plain;  // ToString of the value
  };
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Whole floating values gain ".0" in JSON so that they read back as floating, not as integers.
  // Doubles keep 15 significant digits and floats 7, so 12345678 rounds to 1.234568E+07. The
  // exponent form starts once the whole part needs more digits than that, or below 0.0001. The
  // smallest int is spelled as a subtraction because 2147483648 does not fit an int literal.
  const Case cases[] = {
      {JDouble::New(2), "2.0", "2"},
      {JDouble::New(-0.0), "-0.0", "-0"},
      {JDouble::New(0.1), "0.1", "0.1"},
      {JDouble::New(1.0 / 3), "0.333333333333333", "0.333333333333333"},
      {JDouble::New(123456789012345.0), "123456789012345.0", "123456789012345"},
      {JDouble::New(1e15), "1E+15", "1E+15"},
      {JDouble::New(1e100), "1E+100", "1E+100"},
      {JDouble::New(0.0001), "0.0001", "0.0001"},
      {JDouble::New(0.00001), "1E-05", "1E-05"},
      {JDouble::New(-1.5e-300), "-1.5E-300", "-1.5E-300"},
      {JFloat::New(3), "3.0", "3"},
      {JFloat::New(0.1f), "0.1", "0.1"},
      {JFloat::New(1.0f / 3), "0.3333333", "0.3333333"},
      {JFloat::New(1234567), "1234567.0", "1234567"},
      {JFloat::New(12345678), "1.234568E+07", "1.234568E+07"},
      {JFloat::New(3.4028235e38f), "3.402823E+38", "3.402823E+38"},
      {JInt::New(-2147483647 - 1), "-2147483648", "-2147483648"},
      {JLong::New(9223372036854775807), "9223372036854775807", "9223372036854775807"},
      // JSON has no NaN or infinity: written as null, so the text stays valid JSON.
      {JFloat::New(fnan), "null", "NaN"},
      {JDouble::New(inf), "null", "Infinity"},
      {JDouble::New(-inf), "null", "-Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(Compact(c.token), c.json);
    EXPECT_EQ(c.token->ToString(), c.plain);
  }
}

TEST(JsonWrite, NumberTextIgnoresTheProcessLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied at once, since a later setlocale call may overwrite the string behind the returned
  // pointer.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  // Covers both directions: a locale-aware conversion would stop reading 1.5 at the point, or
  // write it with a comma.
  EXPECT_EQ(JArray::Parse("[1.5,2.25]")->ToString(), "[1.5,2.25]");
  // Converting a string token to a number must ignore the locale too; the fallback 0 would expose
  // a failed conversion.
  EXPECT_EQ(JToken::Parse("\"2.5\"")->OptDouble(0), 2.5);
  // The locale belongs to the whole process, so leaving it changed would affect tests that run
  // later.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(JsonWrite, PrettyLayout) {
  JRef<JObject> o = JObject::Parse(R"({"a": 1, "b": [true, {"c": null}, [], {}], "d": "x"})");
  // One tab per level and a space after each colon; empty containers stay on one line, and no
  // newline follows the last brace.
  EXPECT_EQ(o->ToFormatString(),
            "{\n"
            "\t\"a\": 1,\n"
            "\t\"b\": [\n"
            "\t\ttrue,\n"
            "\t\t{\n"
            "\t\t\t\"c\": null\n"
            "\t\t},\n"
            "\t\t[],\n"
            "\t\t{}\n"
            "\t],\n"
            "\t\"d\": \"x\"\n"
            "}");
  EXPECT_EQ(o->ToString(), R"({"a":1,"b":[true,{"c":null},[],{}],"d":"x"})");
  EXPECT_EQ(JObject::Parse(o->ToFormatString())->ToString(), o->ToString());
  EXPECT_EQ(JArray::New()->ToFormatString(), "[]");
}

TEST(JsonWrite, RefusesScalarsWhenFormattedAndRunawayNesting) {
  EXPECT_THROW(JToken::Create(true)->ToFormatString(), JsonException);
  // ToString on a scalar gives its value text, "True", not the JSON literal true.
  EXPECT_EQ(JToken::Create(true)->ToString(), "True");

  // A container that holds itself would never end: the depth limit stops it.
  JRef<JArray> loop = JArray::New();
  loop->Add(loop);
  EXPECT_THROW(loop->ToString(), JsonException);
  loop->Clear();  // break the cycle so the test does not leak

  JRef<JArray> deep = JArray::New();
  JRef<JArray> at = deep;
  // Starts at 1 because the outermost array is already the first level; 511 additions then make
  // 512.
  for (int i = 1; i < JsonWriter::kMaxDepth; ++i) {
    JRef<JArray> next = JArray::New();
    at->Add(next);
    at = next;
  }
  EXPECT_NO_THROW(deep->ToString());  // 512 levels: what the reader accepts
  // Adds level 513, the first that is refused.
  at->Add(JArray::New());
  EXPECT_THROW(deep->ToString(), JsonException);
}

TEST(JsonWrite, WriterMisuseIsRefused) {
  JsonWriter w;
  w.WriteObjectStart();
  EXPECT_THROW(w.Write(1), JsonException);  // a member value needs its name first
  EXPECT_THROW(w.WriteArrayEnd(), JsonException);
  // The refused calls above must leave the writer usable, with the object still open and nothing
  // of them in the text.
  w.WritePropertyName("a");
  w.Write("x");
  w.WriteObjectEnd();
  EXPECT_EQ(w.Text(), R"({"a":"x"})");
  EXPECT_THROW(w.Write(2), JsonException);  // one value per text
}

}  // namespace
}  // namespace KelmPlugin::Data::Json
