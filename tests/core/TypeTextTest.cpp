// Readable type names, the kind-of test, composite formatting and locale-free number and bool text.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/base/Text.h"
#include "core/base/Type.h"
#include "core/fsm/FsmManager.h"
#include "core/messaging/Callback.h"

namespace typetexttest {

// Feeds plain values to the static calls of Type and Text and compares the returned text, flag or
// exception; there is no fixture and no engine world. The three small structs give the kind-of
// test a base, a class derived from it and a stranger. The parsing checks run from tables, with
// the input added to the trace so that a failing row names itself.
struct Base {
  // A virtual member makes Base polymorphic; without one, a Base reference could not reveal the
  // Derived object behind it.
  virtual ~Base() = default;
};
struct Derived : Base {};
struct Unrelated {};

using game::Text;
using game::Type;

TEST(TypeTest, FullNamesJoinNamespacesWithDots) {
  EXPECT_EQ(game::TypeName<Dunmar::Fsm::FsmManager>(), "Dunmar.Fsm.FsmManager");
  // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
  // inside the template list.
  EXPECT_EQ((Type::Of<game::Callback<int, int>>().FullName()), "game.Callback<int, int>");
  EXPECT_EQ(Type::Of<game::Callback<std::string>>().FullName(), "game.Callback<std.string>");
  EXPECT_EQ(Type::Of<Dunmar::Fsm::FsmManager>().Name(), "FsmManager");
  EXPECT_EQ(Type::Of<game::Callback<int>>().Name(), "Callback<int>");
  Derived d;
  const Base& asBase = d;
  EXPECT_EQ(game::TypeNameOf(asBase), "typetexttest.Derived");  // the object's own type
}

TEST(TypeTest, KindOfFollowsPublicDerivation) {
  EXPECT_TRUE(Type::Of<Derived>().IsKindOf<Base>());
  EXPECT_TRUE(Type::Of<Base>().IsKindOf<Base>());
  EXPECT_FALSE(Type::Of<Base>().IsKindOf<Derived>());
  EXPECT_FALSE(Type::Of<Unrelated>().IsKindOf<Base>());
  EXPECT_TRUE(Type::Of<Derived>().IsKindOf<Base>());  // from the cache
  // A const qualifier does not make a different type.
  EXPECT_TRUE(Type::Of<const Derived>() == Type::Of<Derived>());
}

TEST(TextTest, FormatFillsNumberedPlaceholders) {
  EXPECT_EQ(Text::Format("{0}.{1}", "a", std::string("b")), "a.b");
  EXPECT_EQ(Text::Format("{1}{0}{1}", 1, 2u), "212");
  // Doubled braces stand for one literal brace, so the outer pairs frame the placeholder, and a
  // bool prints with a capital letter.
  EXPECT_EQ(Text::Format("{{{0}}}", true), "{True}");
  // The float prints in its own precision, as 0.1, not as the longer digits it would show once
  // widened to double.
  EXPECT_EQ(Text::Format("{0}|{1}|{2}", 0.1f, 2.5, int64_t{-3}), "0.1|2.5|-3");
  EXPECT_EQ(Text::Format("no placeholders"), "no placeholders");
  EXPECT_THROW(Text::Format("{1}", 1), std::invalid_argument);
  EXPECT_THROW(Text::Format("{x}", 1), std::invalid_argument);
  EXPECT_THROW(Text::Format("{0", 1), std::invalid_argument);
  EXPECT_THROW(Text::Format("0}", 1), std::invalid_argument);
}

TEST(TextTest, ParsingAcceptsWholeNumbersOnly) {
  struct IntCase {
    const char* text;
    bool ok;
    int value;
  };
  // Surrounding blanks and one sign are accepted; 2147483648 is one above the largest int and is
  // refused, not wrapped. The output reads 0 after each failure.
  for (const IntCase& c : {IntCase{"42", true, 42},
                           {"  -7 ", true, -7},
                           {"+5", true, 5},
                           {"4x", false, 0},
                           {"", false, 0},
                           {"2147483648", false, 0},
                           {"1.5", false, 0},
                           {"+-1", false, 0}}) {
    SCOPED_TRACE(c.text);
    int out = 0;
    EXPECT_EQ(Text::TryParseInt(c.text, out), c.ok);
    EXPECT_EQ(out, c.value);
  }
  // This is 2^53 + 1, which a double cannot hold, so parsing by way of floating point would end in
  // 992.
  int64_t big = 0;
  EXPECT_TRUE(Text::TryParseLong("9007199254740993", big));
  EXPECT_EQ(big, 9007199254740993LL);

  struct FloatCase {
    const char* text;
    bool ok;
    double value;
  };
  // A comma is refused as a decimal separator, and both widths must agree on each input.
  for (const FloatCase& c : {FloatCase{"1.5", true, 1.5},
                             {" -0.25", true, -0.25},
                             {"1e3", true, 1000},
                             {"+2", true, 2},
                             {"1,5", false, 0},
                             {"abc", false, 0},
                             {"", false, 0}}) {
    SCOPED_TRACE(c.text);
    double d = 0;
    float f = 0;
    EXPECT_EQ(Text::TryParseDouble(c.text, d), c.ok);
    EXPECT_EQ(Text::TryParseFloat(c.text, f), c.ok);
    EXPECT_DOUBLE_EQ(d, c.value);
    EXPECT_FLOAT_EQ(f, static_cast<float>(c.value));
  }

  bool b = false;
  EXPECT_TRUE(Text::TryParseBool(" TRUE ", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(Text::TryParseBool("false", b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(Text::TryParseBool("1", b));
}

}  // namespace typetexttest
