// The document model: missing members, typed reads, indexers, paths, equality and Create.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/json/Json.h"

namespace KelmPlugin::Data::Json {
namespace {

// Two values, so that 7 in the enum test lies outside the named ones.
enum class Kind { A = 0, B = 1 };

// Returns the message of the JsonException that the call throws, or a marker that matches no real
// message if it throws nothing. Derived exceptions, such as the one for a wrong type, are caught
// as well.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const JsonException& e) {
    return e.what();
  }
  return "<no exception>";
}

TEST(JsonModel, MissingMemberIsANamedNoneThatIsNotNull) {
  JRef<JObject> o = JObject::Parse(R"({"a": {"b": 1}})");
  JRef<JToken> missing = o["missing"];
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->IsNone());
  EXPECT_FALSE(missing->IsValid());
  EXPECT_EQ(missing->Name(), "missing");
  // Comparing with nullptr tests the reference and not the token's content, so a missing member
  // does not equal null. IsAbsent covers both cases.
  EXPECT_FALSE(missing == nullptr);
  EXPECT_TRUE(missing != nullptr);
  EXPECT_TRUE(IsAbsent(missing));
  EXPECT_TRUE(IsAbsent(JRef<JToken>()));
  EXPECT_FALSE(IsAbsent(JToken::Create(nullptr)));  // a JSON null is present
  // Three ways to read what is missing: the Opt calls return the default, the Get calls an empty
  // result, and the As calls throw.
  EXPECT_EQ(missing->OptInt(5), 5);
  EXPECT_EQ(missing->OptString(), "");
  EXPECT_EQ(missing->GetInt(), std::nullopt);
  EXPECT_EQ(missing->GetObject(), nullptr);
  EXPECT_EQ(missing->ToString(), "null");
  // The token carries the key that was looked up, so the error can say which member was missing.
  EXPECT_EQ(ErrorOf([&] { missing->AsInt(); }), "Try to do AsInt() on None token! (name=\"missing\")");
  EXPECT_EQ(ErrorOf([&] { missing["b"]; }), "Try to do Get[string]() on None token! (name=\"missing\")");
  EXPECT_EQ(ErrorOf([&] { missing->Count(); }), "Try to do Count() on None token! (name=\"missing\")");
  EXPECT_THROW(missing->AsInt(), JInvalidTypeException);
}

TEST(JsonModel, PathWalkTable) {
  // The member with an empty key holds an object with an empty key of its own. That gives the path
  // "." a target, since it splits into two empty names.
  JRef<JToken> doc = JToken::Parse(R"({"a": {"b": 1, "list": [10, {"x": true}]}, "": {"": 7}})");
  struct Case {
    const char* path;
    const char* text;      // ToString of the result
    const char* noneName;  // set when the result is a JNone
  };
  // A path goes on past a missing step, and its last name labels the result: q.r gives r, although
  // q was already missing. The string indexer on a missing token throws instead.
  const Case cases[] = {
      {"a.b", "1", nullptr},
      {"a.c", "null", "c"},
      {"q.r", "null", "r"},
      {"missing.b", "null", "b"},
      {"a.list.1.x", "True", nullptr},
      {"a.b.deeper", "null", "deeper"},
      {".", "7", nullptr},
      {"a.list.0", "10", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    JRef<JToken> t = doc->Get(c.path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ToString(), c.text);
    if (c.noneName) {
      EXPECT_TRUE(t->IsNone());
      EXPECT_EQ(t->Name(), c.noneName);
    }
  }
  // Arrays are stricter than objects within a path: a name that is not an integer and a position
  // past the end both throw, where an unknown object key gives a JNone.
  EXPECT_THROW(doc->Get("a.list.x"), JInvalidTypeException);
  EXPECT_THROW(doc->Get("a.list.5"), JIndexOutOfRangeException);
  // On a scalar the whole path names the JNone.
  EXPECT_EQ(JToken::Create(3)->Get("a.b")->Name(), "a.b");
}

TEST(JsonModel, NumberConversionsTable) {
  struct Case {
    JRef<JToken> token;
    int32_t i;
    int64_t l;
    float f;
    double d;
  };
  // Whole numbers wrap when narrowed: 3000000000 - 4294967296 = -1294967296. Floating values drop
  // their fraction toward zero, so -2.9 gives -2, and those out of range stop at the limits of the
  // target type.
  const Case cases[] = {
      {JToken::Create(int64_t{3000000000}), -1294967296, 3000000000, 3e9f, 3e9},
      {JToken::Create(-2.9), -2, -2, -2.9f, -2.9},
      {JToken::Create(2.9f), 2, 2, 2.9f, static_cast<double>(2.9f)},
      {JToken::Create(1e300), INT32_MAX, INT64_MAX, INFINITY, 1e300},  // saturates, never UB
      {JToken::Create(int32_t{-7}), -7, -7, -7.f, -7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token->ToString());
    EXPECT_EQ(c.token->AsInt(), c.i);
    EXPECT_EQ(c.token->OptInt(99), c.i);  // the default is ignored
    EXPECT_EQ(c.token->GetInt(), c.i);
    EXPECT_EQ(c.token->AsLong(), c.l);
    EXPECT_EQ(c.token->AsFloat(), c.f);
    EXPECT_EQ(c.token->AsDouble(), c.d);
    EXPECT_THROW(c.token->AsBool(), JInvalidTypeException);
    // Numbers are not turned into booleans: AsBool throws, while OptBool returns the default it
    // was given, here true.
    EXPECT_TRUE(c.token->OptBool(true));
    EXPECT_THROW(c.token->AsString(), JInvalidTypeException);
  }
  // Not a number has no nearest limit to stop at, and reads as 0.
  EXPECT_EQ(JToken::Create(std::nan(""))->AsInt(), 0);
  // 0.1 arrives single precision.
  EXPECT_EQ(JToken::Parse("0.1")->AsDouble(), static_cast<double>(0.1f));
}

TEST(JsonModel, StringAndBoolReadsTable) {
  struct Case {
    const char* json;
    int32_t optInt;
    bool optBool;
    double optDouble;
  };
  // The Opt calls parse text, allowing outer spaces, a plus sign and letters of either case in
  // booleans. Text that does not fit gives the default: "3000000000" is too large for 32 bits, so
  // it reads as 0 instead of wrapping, yet it is a good double.
  const Case cases[] = {
      {R"("12")", 12, false, 12},         {R"(" -12 ")", -12, false, -12}, {R"("+5")", 5, false, 5},
      {R"("TRUE")", 0, true, 0},          {R"("False")", 0, false, 0},     {R"("1.5")", 0, false, 1.5},
      {R"("3000000000")", 0, false, 3e9}, {R"("abc")", 0, false, 0},       {R"("")", 0, false, 0},
      {R"("inf")", 0, false, 0},          {R"("0x10")", 0, false, 0},      {R"("1e3")", 0, false, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    JRef<JToken> t = JToken::Parse(c.json);
    EXPECT_EQ(t->OptInt(0), c.optInt);
    EXPECT_EQ(t->OptBool(false), c.optBool);
    EXPECT_EQ(t->OptDouble(0), c.optDouble);
    // The As and Get calls do not parse, so even "12" is not an integer to them.
    EXPECT_THROW(t->AsInt(), JInvalidTypeException);
    EXPECT_EQ(t->GetInt(), std::nullopt);
  }
  JRef<JToken> b = JToken::Create(true);
  // The text form is capitalised, unlike the JSON that the writer produces for the same token,
  // which is true in lower case.
  EXPECT_EQ(b->ToString(), "True");
  EXPECT_EQ(b->OptString(), "True");
  EXPECT_EQ(JToken::Create(false)->OptString("x"), "False");
  // The default 4 is neither 0 nor 1, so the result shows that the boolean was not converted.
  EXPECT_EQ(b->OptInt(4), 4);
  EXPECT_THROW(b->AsInt(), JInvalidTypeException);
  EXPECT_EQ(JToken::Create(1.5)->OptString(), "1.5");
  EXPECT_EQ(JToken::Create(int32_t{3})->OptString("x"), "3");
}

TEST(JsonModel, ReferenceReadsAndDefaults) {
  JRef<JObject> o = JObject::Parse(R"({"o": {}, "a": [1], "s": "t", "n": 1})");
  EXPECT_EQ(o["o"]->AsObject()->Count(), 0);
  EXPECT_EQ(o["a"]->GetArray()->Count(), 1);
  EXPECT_EQ(o["a"]->AsCollection()->Count(), 1);
  EXPECT_EQ(o["s"]->GetString(), "t");
  EXPECT_EQ(o["n"]->GetString(), std::nullopt);
  EXPECT_EQ(o["s"]->GetObject(), nullptr);
  // The variant holds the exact number type. A small parsed integer is an int32_t, and std::get
  // with another type would throw.
  EXPECT_EQ(std::get<int32_t>(o["n"]->AsValue()), 1);
  EXPECT_THROW(o["o"]->AsValue(), JInvalidTypeException);

  // No-argument forms give new empty containers; with a default, the default.
  JRef<JObject> fresh = o["n"]->OptObject();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->Count(), 0);
  EXPECT_EQ(o["n"]->OptArray()->Count(), 0);
  // With neither a collection nor a default at hand, the new empty collection is an array.
  EXPECT_TRUE(o["n"]->OptCollection()->IsArray());
  JRef<JArray> def = JArray::New();
  EXPECT_EQ(o["missing"]->OptArray(def), def);
  // An explicit null default comes back as null, unlike the form without an argument, which
  // creates an empty array.
  EXPECT_EQ(o["missing"]->OptArray(nullptr), nullptr);
  EXPECT_EQ(o["o"]->OptObject(), o["o"]);  // the member itself, not a copy

  EXPECT_EQ(JToken::Create(1)->AsEnum<Kind>(), Kind::B);
  EXPECT_EQ(JToken::Create(7)->AsEnum<Kind>(), static_cast<Kind>(7));  // no range check
  EXPECT_EQ(o["missing"]->OptEnum(Kind::B), Kind::B);
}

TEST(JsonModel, ObjectStoresKeepOrderAndNames) {
  JRef<JObject> o = JObject::New();
  o->Set("b", 1);
  o->Set("a", 2);
  o->Set("b", 3);  // replacing keeps the place
  // A null value is stored as a JSON null, so the key exists and is listed by Keys, in contrast to
  // a missing member.
  o->Add("c", nullptr);
  EXPECT_EQ(o->Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(o->ToString(), R"({"b":3,"a":2,"c":null})");
  EXPECT_TRUE(o["c"]->IsNull());
  // IsValid is false for a JSON null as well as for a missing member; telling them apart takes
  // IsNull or IsNone.
  EXPECT_FALSE(o["c"]->IsValid());
  EXPECT_EQ(o["b"]->Name(), "b");

  o->Set(3, "three");  // positions are decimal keys
  EXPECT_EQ(o[3]->AsString(), "three");
  EXPECT_EQ(o["3"]->AsString(), "three");

  EXPECT_TRUE(o->Remove("a"));
  EXPECT_FALSE(o->Remove("a"));
  EXPECT_EQ(o->ToString(), R"({"b":3,"c":null,"3":"three"})");

  // Enough members to switch to the key index, then removals in the middle.
  JRef<JObject> big = JObject::New();
  for (int i = 0; i < 40; ++i) big->Set("k" + std::to_string(i), i);
  // Moves the later members down by one place, so the lookups of k10 and k39 below fail if the
  // index keeps the old positions.
  big->Remove("k3");
  big->Set("k10", -10);
  // 40 - 1 = 39: storing k10 again replaced its value and added no member.
  EXPECT_EQ(big->Count(), 39);
  EXPECT_EQ(big["k10"]->AsInt(), -10);
  EXPECT_EQ(big["k39"]->AsInt(), 39);
  EXPECT_TRUE(big["k3"]->IsNone());
  EXPECT_EQ(big->Keys()[3], "k4");
  big->Clear();
  EXPECT_EQ(big->Count(), 0);
  EXPECT_TRUE(big["k4"]->IsNone());
}

// One token may sit in several objects, but it has a single name, set by the latest store. Each
// object therefore has to write its own key, or the first would come out as y.
TEST(JsonModel, SharedTokenIsWrittenUnderEachObjectsKey) {
  JRef<JToken> shared = JToken::Create(5);
  JRef<JObject> first = JObject::New();
  JRef<JObject> second = JObject::New();
  first->Set("x", shared);
  second->Set("y", shared);
  EXPECT_EQ(shared->Name(), "y");  // the latest store
  EXPECT_EQ(first->ToString(), R"({"x":5})");
  EXPECT_EQ(second->ToString(), R"({"y":5})");
  EXPECT_TRUE(first["x"] == second["y"]);
}

TEST(JsonModel, ArrayOperations) {
  JRef<JArray> a = JArray::New();
  EXPECT_EQ(a->First(), nullptr);
  EXPECT_EQ(a->Last(), nullptr);
  a->Add(1);
  a->Add("two");
  a->Add(JRef<JToken>());  // becomes a JNull
  a->Insert(0, 0.5);
  EXPECT_EQ(a->ToString(), R"([0.5,1,"two",null])");
  // Insert, RemoveAt and CopyTo throw the standard out_of_range, while the indexers and Set use
  // the JSON exception, so the two need different handlers.
  EXPECT_THROW(a->Insert(9, 1), std::out_of_range);
  EXPECT_FALSE(a->IsReadOnly());

  EXPECT_EQ(a["1"]->AsInt(), 1);  // a name that is an integer reads the position
  EXPECT_EQ(ErrorOf([&] { a["x"]; }), "Try to do Get[string]() on Array token! (name=\"\")");
  EXPECT_THROW(a->Set("x", 1), JInvalidTypeException);
  // The name appears in the range error below and helps to find the array within a document.
  a->SetName("rows");
  EXPECT_EQ(ErrorOf([&] { a[4]; }), "Index 4 out of array range! (count=4,name=\"rows\")");
  EXPECT_THROW(a[-1], JIndexOutOfRangeException);
  EXPECT_THROW(a->Set(4, 1), JIndexOutOfRangeException);
  a->Set(3, 9);
  EXPECT_EQ(a[3]->AsInt(), 9);
  a->Set(3, nullptr);
  EXPECT_TRUE(a[3]->IsNull());

  // Value equality for values, identity for containers.
  EXPECT_EQ(a->IndexOf(JToken::Create(1)), 1);
  // A 64-bit 1 does not match the stored 32-bit 1, because the number type is part of equality.
  EXPECT_EQ(a->IndexOf(JToken::Create(int64_t{1})), -1);
  EXPECT_TRUE(a->Contains(JToken::Create(nullptr)));
  EXPECT_TRUE(a->Remove(JToken::Create("two")));
  EXPECT_FALSE(a->Remove(JToken::Create("two")));
  // The array is [0.5,1,null] here, since "two" was removed above, and loses its first element.
  a->RemoveAt(0);
  EXPECT_THROW(a->RemoveAt(5), std::out_of_range);
  EXPECT_EQ(a->ToString(), "[1,null]");

  std::vector<JRef<JToken>> target(3);
  // The second argument is the first slot to fill: two elements from slot 1 just fit into three,
  // while from slot 2 a fourth would be needed.
  a->CopyTo(target, 1);
  EXPECT_EQ(target[1]->AsInt(), 1);
  EXPECT_THROW(a->CopyTo(target, 2), std::out_of_range);

  // The number of elements to copy has to be settled before the first is added, or the array would
  // grow ahead of its own loop. Two elements become four.
  a->AddRange(a);  // its own elements, once
  EXPECT_EQ(a->Count(), 4);
  a->AddRange(JRef<JArray>());  // ignored
  a->AddRange(std::vector<int>{7, 8});
  EXPECT_EQ(a->ToString(), "[1,null,1,null,7,8]");

  EXPECT_EQ(a->ToArray<int>().size(), 6u);
  EXPECT_TRUE(a->ToList<int>().empty());
  // The converter decides what happens to an element of the wrong type; here the nulls fall back
  // to -1.
  EXPECT_EQ(a->ToList<int>([](const JRef<JToken>& t) { return t->OptInt(-1); }),
            (std::vector<int>{1, -1, 1, -1, 7, 8}));
  JRef<JArray> squares = JArray::From(std::vector<int>{1, 2, 3}, [](int v) { return v * v; });
  EXPECT_EQ(squares->ToString(), "[1,4,9]");
}

// Reaches JSON through ToJson. JArray::From accepts shared pointers to it as elements, while
// JToken::Create refuses the plain object.
struct Record : IToJson {
  int id;
  explicit Record(int i) : id(i) {}
  JRef<JObject> ToJson() const override {
    JRef<JObject> o = JObject::New();
    o->Set("id", id);
    return o;
  }
};

TEST(JsonModel, CreateTable) {
  struct Case {
    JRef<JToken> token;
    const char* json;
  };
  JRef<JObject> obj = JObject::New();
  // Covers the accepted types, including null text, an empty optional and nested vectors. Whole
  // floating values keep their ".0", so the output still shows that they are not integers.
  const Case cases[] = {
      {JToken::Create(nullptr), "null"},
      {JToken::Create(static_cast<const char*>(nullptr)), "null"},
      {JToken::Create(std::optional<int>()), "null"},
      {JToken::Create(std::optional<int>(4)), "4"},
      {JToken::Create(true), "true"},
      {JToken::Create(int32_t{-3}), "-3"},
      {JToken::Create(int64_t{-3}), "-3"},
      {JToken::Create(3.0f), "3.0"},
      {JToken::Create(3.0), "3.0"},
      {JToken::Create("text"), "\"text\""},
      {JToken::Create(std::string("text")), "\"text\""},
      {JToken::Create(std::vector<std::vector<int>>{{1, 2}, {}}), "[[1,2],[]]"},
      {JToken::Create(JScalar(int64_t{9})), "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(JsonWriter::ToText(*c.token, false), c.json);
  }
  EXPECT_TRUE(JToken::Create(int64_t{1})->Equals(*JLong::New(1)));
  EXPECT_EQ(JToken::Create(obj), obj);  // a token is itself
  // A short is refused, not widened to int, and the message names the type. Callers have to
  // convert to a supported type first.
  EXPECT_EQ(ErrorOf([] { JToken::Create(short{1}); }),
            "Can not cast from short to KelmPlugin.Data.Json.JToken!");
  EXPECT_EQ(ErrorOf([] { JToken::Create(1u); }),
            "Can not cast from unsigned int to KelmPlugin.Data.Json.JToken!");
  EXPECT_THROW(JToken::Create(Kind::A), JInvalidTypeException);
  EXPECT_THROW(JToken::Create(Record(1)), JInvalidTypeException);

  std::vector<std::shared_ptr<Record>> records{std::make_shared<Record>(1), std::make_shared<Record>(2)};
  // Elements are converted through their ToJson in the order of the vector.
  EXPECT_EQ(JArray::From(records)->ToString(), R"([{"id":1},{"id":2}])");
  EXPECT_EQ(obj->ToJson(), obj);

  // The value conversions build a textless string from an absent text.
  JRef<JValue> absent = JValue::Of(static_cast<const char*>(nullptr));
  // The token counts as a string although it has no text: GetString is empty, the writer gives
  // null and Value holds a nullptr.
  EXPECT_TRUE(absent->IsString());
  EXPECT_EQ(absent->GetString(), std::nullopt);
  EXPECT_EQ(JsonWriter::ToText(*absent, false), "null");
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(absent->Value()));
}

TEST(JsonModel, EqualityRules) {
  EXPECT_TRUE(JNone::New("a")->Equals(*JNone::New("b")));
  EXPECT_FALSE(JNone::New()->Equals(*JNull::New()));
  EXPECT_TRUE(JNull::New()->Equals(*JNull::New()));
  EXPECT_FALSE(JInt::New(1)->Equals(*JLong::New(1)));
  EXPECT_FALSE(JInt::New(1)->Equals(*JDouble::New(1.0)));
  // Two NaN values are equal here, unlike with the language's own comparison, so a stored NaN can
  // be found again by value.
  EXPECT_TRUE(JDouble::New(std::nan(""))->Equals(*JDouble::New(std::nan(""))));
  // The two zeros compare equal as numbers, and equal values have to give equal hashes.
  EXPECT_EQ(JDouble::New(0.0)->GetHashCode(), JDouble::New(-0.0)->GetHashCode());
  EXPECT_TRUE(JString::New("é")->Equals(*JString::New("é")));
  EXPECT_FALSE(JString::New("a")->Equals(*JString::New("A")));
  // Containers are equal by identity: the same text parsed twice gives two different objects.
  EXPECT_FALSE(JObject::Parse("{\"a\":1}")->Equals(*JObject::Parse("{\"a\":1}")));
  EXPECT_FALSE(JArray::New() == JArray::New());

  JRef<JToken> none = JNone::New();
  JRef<JToken> null;
  EXPECT_TRUE(none == JNone::New());
  // A JNone equals any other JNone but not a null reference, whichever side the null stands on.
  EXPECT_FALSE(none == null);
  EXPECT_FALSE(null == none);
  EXPECT_TRUE(null == JRef<JToken>());
}

TEST(JsonModel, IndexersOnValuesThrowWithTheirOperation) {
  JRef<JToken> v = JToken::Create(1);
  // The name in the message is empty because this token was not stored in an object and has no
  // name.
  EXPECT_EQ(ErrorOf([&] { v[0]; }), "Try to do Get[int]() on Number token! (name=\"\")");
  EXPECT_EQ(ErrorOf([&] { v->Set("a", 1); }), "Try to do Set[string]() on Number token! (name=\"\")");
  EXPECT_EQ(ErrorOf([&] { v->Set(0, 1); }), "Try to do Set[int]() on Number token! (name=\"\")");
  EXPECT_THROW(JRef<JToken>()["a"], JsonException);  // a null reference throws instead of crashing
}

// A reader thread may build a tree and hand it over whole; its tokens are then freed (and their blocks
// reused) on the receiving thread.
TEST(JsonModel, TreeHandedOverBetweenThreads) {
  JRef<JToken> tree;
  std::thread reader([&tree] { tree = JToken::Parse(R"({"rows": [[1, "a"], [2, "b"]], "n": 1.5})"); });
  // Joining before the first read is what makes the hand-over valid: the tree is complete, and the
  // two threads do not touch it at the same time.
  reader.join();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->Get("rows.1.1")->AsString(), "b");
  // Drops the test's last reference, so tokens made on the reader thread are freed on this one.
  tree.reset();
  // Parsing right after the release gives the freed blocks a chance to be used again; a block
  // damaged by the hand-over could show up as wrong text.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(JToken::Parse("[[1],[2]]")->ToString(), "[[1],[2]]");
}

}  // namespace
}  // namespace KelmPlugin::Data::Json
