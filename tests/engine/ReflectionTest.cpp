/*
 * Registers a handful of small component types and checks that they can be found, read, written
 * and called by name. Values travel as std::any, which must hold exactly the declared type, or as
 * JSON, which allows a few conversions; in both forms a rejected value has to leave the object as
 * it was. The registrations feed the type descriptions that the tests look up through StaticType,
 * the Registry or typeInfo, with base types searched after the type itself. The fixture supplies a
 * fresh world with one element and one Gauge for each test.
 */
#include "engine/Reflection.h"

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "support/TestSupport.h"

namespace {

// The numbers have gaps, so an index into the list of names cannot pass for a value. Umami is left
// out when the enum is registered, which gives the tests a value without a name.
enum class Flavour { Sweet = 0, Sour = 1, Bitter = 5, Umami = 9 };

// Holds members that Gauge only inherits. Who is not virtual, so the text left in last tells which
// of the two registered functions a lookup by name has picked.
class GaugeBase : public eng::Behaviour {
 public:
  ENG_OBJECT(GaugeBase, eng::Behaviour)
  int pings = 0;
  std::string last;
  void Ping() { ++pings; }
  void Who() { last = "base"; }
};

class Gauge : public GaugeBase {
 public:
  ENG_OBJECT(Gauge, GaugeBase)
  int count = 0;
  float speed = 0;
  std::string label;
  Flavour flavour = Flavour::Sweet;
  eng::Ref<eng::Element> target;
  void Hit(int n) { count += n; }
  void Reset() { count = 0; }
  void Tag(const std::string& s) { label = s; }
  void Who() { last = "derived"; }
  int level() const { return level_; }
  // Negative input is clamped, so set_level(-3) stores 0. A write that went round the setter would
  // leave -3 and show up in the tests.
  void set_level(int v) { level_ = v < 0 ? 0 : v; }

 private:
  int level_ = 0;
};

// Shares the method name with a different signature, so a by-name message can mismatch here only.
class Scale : public eng::Behaviour {
 public:
  ENG_OBJECT(Scale, eng::Behaviour)
  std::string got;
  void Hit(const std::string& s) { got = s; }
};

// Takes the same argument as Gauge::Hit but throws, to show that one failing receiver does not
// keep a message from the components after it.
class Faulty : public eng::Behaviour {
 public:
  ENG_OBJECT(Faulty, eng::Behaviour)
  void Hit(int) { throw std::runtime_error("pan on fire"); }
};

// Registers no fields or methods, so SendMessage has to pass over it without counting it or
// logging an error.
class Mute : public eng::Behaviour {
 public:
  ENG_OBJECT(Mute, eng::Behaviour)
};

namespace east {
// Shares its short name with west::Twin; the two differ only in the full name they are registered
// under.
class Twin : public eng::Component {
 public:
  ENG_OBJECT(Twin, eng::Component)
};
}  // namespace east
namespace west {
class Twin : public eng::Component {
 public:
  ENG_OBJECT(Twin, eng::Component)
};
}  // namespace west

}  // namespace

ENG_REGISTER(GaugeBase, "ReflectionTest.GaugeBase") {
  t.Field("pings", &GaugeBase::pings).Method("Ping", &GaugeBase::Ping).Method("Who", &GaugeBase::Who);
}
// The order of these calls matters: AllFields is expected to give the fields in this order, after
// the ones of GaugeBase.
ENG_REGISTER(Gauge, "ReflectionTest.Gauge") {
  t.Field("count", &Gauge::count)
      .Field("speed", &Gauge::speed)
      .Field("label", &Gauge::label)
      .Field("flavour", &Gauge::flavour)
      .Field("target", &Gauge::target)
      .Property("level", &Gauge::level, &Gauge::set_level)
      .Method("Hit", &Gauge::Hit)
      .Method("Reset", &Gauge::Reset)
      .Method("Tag", &Gauge::Tag)
      .Method("Who", &Gauge::Who);
}
ENG_REGISTER(Scale, "ReflectionTest.Scale") {
  t.Method("Hit", &Scale::Hit);
}
ENG_REGISTER(Faulty, "ReflectionTest.Faulty") {
  t.Method("Hit", &Faulty::Hit);
}
ENG_REGISTER(Mute, "ReflectionTest.Mute") {}
ENG_REGISTER(east::Twin, "ReflectionTest.East.Twin") {}
ENG_REGISTER(west::Twin, "ReflectionTest.West.Twin") {}

namespace {

using eng::ArgumentMismatch;
using eng::Json;
using ::testing::HasSubstr;

// Stands in where the JSON calls demand a context. Every reference becomes null, which does no
// harm because the fields tested through it are numbers, strings and an enum.
class NoRefs : public eng::JsonReadContext, public eng::JsonWriteContext {
 public:
  eng::Object* ReadRef(const Json&, const eng::TypeInfo&) override { return nullptr; }
  Json WriteRef(const eng::Object*) override { return nullptr; }
};

// Looks the name up from Gauge, so inherited fields such as "pings" are found too. A misspelt name
// throws std::logic_error, which fails a test with a clear message instead of dereferencing null.
const eng::FieldInfo& FieldOf(const char* name) {
  const eng::FieldInfo* f = Gauge::StaticType().FindField(name);
  if (!f) throw std::logic_error(std::string("no field ") + name);
  return *f;
}

// A short name works only while it is unique, matching is case-sensitive, and an unknown or empty
// name gives null rather than an exception.
TEST(RegistryTest, FindsTypesByFullAndUniqueShortName) {
  struct Case {
    const char* name;
    const eng::TypeInfo* expected;
  };
  const Case cases[] = {
      {"ReflectionTest.Gauge", &Gauge::StaticType()},
      {"Gauge", &Gauge::StaticType()},
      {"ReflectionTest.East.Twin", &east::Twin::StaticType()},
      {"ReflectionTest.West.Twin", &west::Twin::StaticType()},
      {"Twin", nullptr},  // two types share it, so only the full name may be used
      {"reflectiontest.gauge", nullptr},
      {"ReflectionTest.Nothing", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::Registry::ByName(c.name), c.expected) << c.name;
  EXPECT_EQ(eng::Registry::ByCppType(typeid(Gauge)), &Gauge::StaticType());
  EXPECT_TRUE(Gauge::StaticType().IsA(eng::Behaviour::StaticType()));
  EXPECT_FALSE(GaugeBase::StaticType().IsA(Gauge::StaticType()));
}

class ReflectionTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the world is there before the
  // element is created in it. It has to stay first.
  test::TestWorld world_;
  eng::Element* element_ = eng::CreateElement("Bench");
  Gauge* gauge_ = element_->AddComponent<Gauge>();
};

// Values go in through the descriptors and are checked on the object itself, then read back
// through the descriptors, so a setter and getter that were wrong in the same way could not hide
// each other.
TEST_F(ReflectionTest, FieldsReadAndWriteThroughAny) {
  eng::Element* other = eng::CreateElement("Shelf");
  FieldOf("count").set(*gauge_, std::any(42));
  FieldOf("speed").set(*gauge_, std::any(2.5f));
  FieldOf("label").set(*gauge_, std::any(std::string("soup")));
  FieldOf("target").set(*gauge_, std::any(eng::Ref<eng::Element>(other)));
  FieldOf("level").set(*gauge_, std::any(-3));  // a property goes through its setter
  FieldOf("pings").set(*gauge_, std::any(4));   // declared on the base type

  EXPECT_EQ(gauge_->count, 42);
  EXPECT_EQ(gauge_->speed, 2.5f);
  EXPECT_EQ(gauge_->label, "soup");
  EXPECT_EQ(gauge_->target.get(), other);
  EXPECT_EQ(gauge_->level(), 0);
  EXPECT_EQ(gauge_->pings, 4);

  EXPECT_EQ(std::any_cast<int>(FieldOf("count").get(*gauge_)), 42);
  EXPECT_EQ(std::any_cast<std::string>(FieldOf("label").get(*gauge_)), "soup");
  EXPECT_EQ(std::any_cast<eng::Ref<eng::Element>>(FieldOf("target").get(*gauge_)).get(), other);
  EXPECT_EQ(std::any_cast<int>(FieldOf("level").get(*gauge_)), 0);
}

// std::any_cast matches the exact type held, so even close relatives fail: 1.5 is a double and not
// a float, 3u is unsigned, and an empty any holds nothing. The values set first show that a
// refused write changes nothing.
TEST_F(ReflectionTest, FieldGivenWrongTypeThrowsAndKeepsValue) {
  gauge_->count = 7;
  gauge_->speed = 1.5f;
  gauge_->label = "kept";
  gauge_->set_level(3);
  eng::Element* other = eng::CreateElement("Shelf");
  // Plain C++ converts the raw pointer to a Ref here, whereas the same pointer inside an any is
  // refused below.
  gauge_->target = other;
  struct Case {
    const char* field;
    std::any value;
  };
  const Case cases[] = {
      {"count", std::any(7.0f)},  // no numeric conversion
      {"count", std::any(int64_t{7})}, {"speed", std::any(1.5)},
      {"label", std::any("kept")},  // a const char*, not a std::string
      {"target", std::any(other)},  // a raw pointer, not a Ref
      {"level", std::any(3u)},         {"count", std::any()},
  };
  for (const Case& c : cases)
    EXPECT_THROW(FieldOf(c.field).set(*gauge_, c.value), ArgumentMismatch) << c.field;
  EXPECT_EQ(gauge_->count, 7);
  EXPECT_EQ(gauge_->speed, 1.5f);
  EXPECT_EQ(gauge_->label, "kept");
  EXPECT_EQ(gauge_->target.get(), other);
  EXPECT_EQ(gauge_->level(), 3);
}

TEST_F(ReflectionTest, MethodsInvokedByName) {
  const eng::TypeInfo& t = gauge_->typeInfo();
  const std::any three[] = {std::any(3)};
  // Hit adds to count, so two calls with 3 give 6; a call that was lost or made twice would give
  // another total.
  t.FindMethod("Hit")->invoke(*gauge_, three);
  t.FindMethod("Hit")->invoke(*gauge_, three);
  EXPECT_EQ(gauge_->count, 6);
  t.FindMethod("Reset")->invoke(*gauge_, {});
  EXPECT_EQ(gauge_->count, 0);
  const std::any word[] = {std::any(std::string("ladle"))};
  t.FindMethod("Tag")->invoke(*gauge_, word);
  EXPECT_EQ(gauge_->label, "ladle");
}

// Both the number of arguments and their exact types are checked before the call. Had any case got
// through, it would show: Hit(1) would make count 6, Reset would make it 0 and Tag would replace
// the label.
TEST_F(ReflectionTest, MethodArgumentMismatchThrowsWithoutCalling) {
  gauge_->count = 5;
  gauge_->label = "kept";
  struct Case {
    const char* method;
    std::vector<std::any> args;
  };
  const Case cases[] = {
      {"Hit", {}},
      {"Hit", {std::any(1), std::any(2)}},
      {"Hit", {std::any(1.0f)}},
      {"Hit", {std::any(std::string("1"))}},
      {"Reset", {std::any(1)}},
      {"Tag", {std::any("ladle")}},  // const char*
  };
  for (const Case& c : cases) {
    const eng::MethodInfo* m = gauge_->typeInfo().FindMethod(c.method);
    ASSERT_NE(m, nullptr) << c.method;
    EXPECT_THROW(m->invoke(*gauge_, c.args), ArgumentMismatch) << c.method << " with " << c.args.size();
  }
  EXPECT_EQ(gauge_->count, 5);
  EXPECT_EQ(gauge_->label, "kept");
}

TEST_F(ReflectionTest, FindMethodWalksBaseTypesNearestFirst) {
  const eng::TypeInfo& t = Gauge::StaticType();
  // FindOwnMethod looks at the type alone, while FindMethod goes on to the bases and returns the
  // very same MethodInfo the base holds, not a copy.
  EXPECT_EQ(t.FindOwnMethod("Ping"), nullptr);
  const eng::MethodInfo* ping = t.FindMethod("Ping");
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping, GaugeBase::StaticType().FindOwnMethod("Ping"));
  ping->invoke(*gauge_, {});
  EXPECT_EQ(gauge_->pings, 1);

  // Both types register "Who"; the search starts at the most derived type, so Gauge's version
  // wins. The search never goes downwards, which is why GaugeBase does not find "Hit".
  t.FindMethod("Who")->invoke(*gauge_, {});
  EXPECT_EQ(gauge_->last, "derived");
  EXPECT_EQ(GaugeBase::StaticType().FindMethod("Hit"), nullptr);
  EXPECT_EQ(t.FindMethod("OnCreated"), nullptr);  // hooks are not reachable from data

  std::vector<std::string> names;
  // Unlike the method search, the field list runs from base to derived, so "pings" comes first.
  for (const eng::FieldInfo* f : t.AllFields()) names.push_back(f->name);
  EXPECT_THAT(names,
              ::testing::ElementsAre("pings", "count", "speed", "label", "flavour", "target", "level"));
}

// The returned number counts the components that have the method, including those whose call
// failed. Faulty comes before the second Gauge, so that Gauge's count of 2 proves delivery went on
// after the exception.
TEST_F(ReflectionTest, SendMessageReachesEveryComponentWithTheMethod) {
  element_->AddComponent<Mute>();
  element_->AddComponent<Faulty>();
  auto* second = element_->AddComponent<Gauge>();
  auto* scale = element_->AddComponent<Scale>();
  auto* doomed = element_->AddComponent<Gauge>();
  eng::Destroy(doomed);  // pending destruction: no longer addressed
  test::LogCapture log;

  const std::any two[] = {std::any(2)};
  // Gauge, Faulty, second Gauge and Scale have "Hit"; Faulty throws, Scale takes a string.
  EXPECT_EQ(element_->SendMessage("Hit", two), 4);

  EXPECT_EQ(gauge_->count, 2);
  EXPECT_EQ(second->count, 2);
  EXPECT_EQ(doomed->count, 0);
  EXPECT_EQ(scale->got, "");
  // One error for the exception out of Faulty and one for Scale, whose Hit wants a string; Mute
  // adds none. Each message must name the type concerned.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("pan on fire"));
  EXPECT_TRUE(log.Contains("ReflectionTest.Faulty"));
  EXPECT_TRUE(log.Contains("ReflectionTest.Scale"));

  // Just the two live Gauges have "Reset". The destroyed one is left out again, and a name nobody
  // knows gives 0.
  EXPECT_EQ(element_->SendMessage("Reset"), 2);
  EXPECT_EQ(gauge_->count, 0);
  EXPECT_EQ(element_->SendMessage("Nobody"), 0);
}

TEST_F(ReflectionTest, EnumFieldsByNameAndNumber) {
  eng::RegisterEnum<Flavour>({{"Sweet", 0}, {"Sour", 1}, {"Bitter", 5}});
  NoRefs ctx;
  const eng::FieldInfo& f = FieldOf("flavour");
  struct Case {
    Json in;
    Flavour expected;
  };
  const Case good[] = {
      {"Bitter", Flavour::Bitter}, {"Sour", Flavour::Sour}, {5, Flavour::Bitter}, {9, Flavour::Umami}};
  for (const Case& c : good) {
    // Starting each round from Sweet, which no case expects, proves that the value came from this
    // read and not from the round before.
    gauge_->flavour = Flavour::Sweet;
    f.fromJson(*gauge_, c.in, ctx);
    EXPECT_EQ(gauge_->flavour, c.expected) << c.in;
  }
  gauge_->flavour = Flavour::Sour;
  // The name must match in case and be registered, so "Umami" fails although the number 9 is
  // accepted. Fractions, booleans and arrays are not taken as numbers.
  for (const Json& bad : {Json("bitter"), Json("Umami"), Json(1.5), Json(true), Json::array({1})}) {
    EXPECT_THROW(f.fromJson(*gauge_, bad, ctx), eng::FieldError) << bad;
    EXPECT_EQ(gauge_->flavour, Flavour::Sour) << bad;
  }

  // Written by name where one is registered, so data files stay readable.
  gauge_->flavour = Flavour::Bitter;
  EXPECT_EQ(f.toJson(*gauge_, ctx), Json("Bitter"));
  // With no registered name the number is written, and since 9 is also accepted on reading, such a
  // value survives a round trip.
  gauge_->flavour = Flavour::Umami;
  EXPECT_EQ(f.toJson(*gauge_, ctx), Json(9));
}

// Null is an error and does not mean zero or an empty string, and true is not taken as 1. Each
// refused read has to leave the field alone.
TEST_F(ReflectionTest, FieldJsonRejectsWrongTypesAndKeepsValue) {
  NoRefs ctx;
  gauge_->count = 3;
  gauge_->speed = 0.5f;
  gauge_->label = "kept";
  struct Case {
    const char* field;
    Json in;
  };
  const Case cases[] = {{"count", 1.5},  {"count", "3"}, {"count", nullptr}, {"speed", "fast"},
                        {"speed", true}, {"label", 3},   {"label", nullptr}, {"level", "high"}};
  for (const Case& c : cases)
    EXPECT_THROW(FieldOf(c.field).fromJson(*gauge_, c.in, ctx), eng::FieldError) << c.in;
  EXPECT_EQ(gauge_->count, 3);
  EXPECT_EQ(gauge_->speed, 0.5f);
  EXPECT_EQ(gauge_->label, "kept");

  FieldOf("speed").fromJson(*gauge_, 4, ctx);  // integers are fine for a float
  EXPECT_EQ(gauge_->speed, 4.0f);
  // JSON writes pass through the property's setter as well, so -8 is clamped to 0.
  FieldOf("level").fromJson(*gauge_, -8, ctx);
  EXPECT_EQ(gauge_->level(), 0);
}

}  // namespace
