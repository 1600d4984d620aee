// Show arguments: read by position, bound to a typed "OnUIShowArgs" handler, and what happens when they do
// not fit the handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "support/TestSupport.h"
#include "ui/stack/UIBehaviour.h"
#include "ui/stack/UIShowArgs.h"
#include "ui/stack/UIStack.h"

namespace uistack_args_test {

// Shared log that the behaviours below append to from their handlers, so a single comparison
// checks both the arguments received and the order across several objects. SetUp empties it before
// each test, and a test that shows more than once and compares each show separately must clear it
// in between.
std::vector<std::string> g_calls;

class ScoreDialog : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(ScoreDialog, KelmUI::UIBehaviour)
  void OnUIShow(const KelmUI::UIArgs& args) override {
    // The fallback -1 lets this line work with no arguments at all, so in the "none at all" case
    // the error comes from binding OnUIShowArgs and not from here.
    g_calls.push_back("show score " + std::to_string(KelmUI::UIShowArgs::At<int>(args, 0, -1)));
  }
  // The three parameters are what the "takes 3 argument(s)" messages count. `from` may be null and
  // is then logged as "null", while `player` is a reference to a string and has no null form.
  void OnUIShowArgs(int score, const std::string& player, eng::Element* from) {
    g_calls.push_back("args " + std::to_string(score) + " " + player + " " + (from ? from->name() : "null"));
  }
};
ENG_REGISTER(ScoreDialog, "UIStackArgsTest.ScoreDialog") {}
KELMUI_SHOW_ARGS(ScoreDialog);

// Declares no handler of its own.
class BigScoreDialog : public ScoreDialog {
 public:
  ENG_OBJECT(BigScoreDialog, ScoreDialog)
};
// No KELMUI_SHOW_ARGS for this type: the first test expects the handler declared for ScoreDialog
// to run for the subclass as well.
ENG_REGISTER(BigScoreDialog, "UIStackArgsTest.BigScoreDialog") {}

// A private handler taking the lenient kinds of parameter.
class LenientDialog : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(LenientDialog, KelmUI::UIBehaviour)

 private:
  // Lets KelmUI::UIShowArgs reach the handler although it is private.
  friend class KelmUI::UIShowArgs;
  void OnUIShowArgs(float scale, double ratio, int64_t big, eng::Callback<> done, std::function<void()> then,
                    eng::Ref<eng::Element> target, const std::string& title) {
    // std::to_string prints floating-point values with six decimals, which is why an int 2 passed
    // for `scale` is expected as "2.000000".
    g_calls.push_back("lenient " + std::to_string(scale) + " " + std::to_string(ratio) + " " +
                      std::to_string(big) + " " + (done ? "cb" : "no-cb") + " " + (then ? "fn" : "no-fn") +
                      " " + (target ? target->name() : "null") + " " + title);
  }
};
ENG_REGISTER(LenientDialog, "UIStackArgsTest.LenientDialog") {}
KELMUI_SHOW_ARGS(LenientDialog);

class Plain : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(Plain, KelmUI::UIBehaviour)
  std::string tag = "plain";
  // Logs only the argument count. With no typed handler on this class, any number and type of
  // arguments is accepted.
  void OnUIShow(const KelmUI::UIArgs& args) override {
    g_calls.push_back(tag + " show " + std::to_string(args.size()));
  }
};
ENG_REGISTER(Plain, "UIStackArgsTest.Plain") {
  t.Field("tag", &Plain::tag);
}

namespace {

// Builds a one-element screen with a component per type name, in the order given. That order
// matters: the tests rely on behaviours of one element being told in it.
eng::Template MakeScreen(std::vector<std::string> types) {
  nlohmann::json comps = nlohmann::json::array();
  for (auto& t : types) comps.push_back({{"type", t}});
  return eng::Template(nlohmann::json{{"format", 1}, {"root", {{"name", "Screen"}, {"components", comps}}}});
}

class UIStackShowArgsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    eng::Element* e = eng::CreateElement("Stack", true);
    e->AddComponent<eng::ui::Canvas>();
    stack = e->AddComponent<KelmUI::UIStack>();
  }
  test::TestWorld w;
  KelmUI::UIStack* stack = nullptr;
  eng::Template score = MakeScreen({"UIStackArgsTest.ScoreDialog", "UIStackArgsTest.Plain"});
  eng::Template plain = MakeScreen({"UIStackArgsTest.Plain"});
};

TEST_F(UIStackShowArgsTest, TheHandlerGetsTheArgumentsByPositionRightAfterOnUIShow) {
  eng::Element* from = eng::CreateElement("Caller");
  eng::Template big = MakeScreen({"UIStackArgsTest.BigScoreDialog"});
  stack->Overlay({&score, &big}, KelmUI::Args(123, "args", from));
  // In "args 123 args Caller" the first "args" is the log's prefix and the second is the player
  // argument. Plain sits on the same element after ScoreDialog and is logged after the handler, so
  // each behaviour gets OnUIShow and its typed handler before the next one hears anything.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"show score 123", "args 123 args Caller", "plain show 3",
                                               "show score 123", "args 123 args Caller"}));
  g_calls.clear();
  stack->Overlay({&plain}, {});  // a screen without a handler takes anything
  EXPECT_EQ(g_calls, std::vector<std::string>{"plain show 0"});
}

TEST_F(UIStackShowArgsTest, IntegersWidenAndNullFillsReferencesAndCallbacks) {
  eng::Template lenient = MakeScreen({"UIStackArgsTest.LenientDialog"});
  eng::Element* target = eng::CreateElement("Target");
  // An int fills the float, a float the double and an int the int64_t; the two nulls become an
  // empty callback and an empty function.
  stack->Cover({&lenient}, false, KelmUI::Args(2, 0.5f, 7, nullptr, nullptr, target, "title"));
  // Built without KelmUI::Args to pass exact types: a short widens to int64_t, and an empty
  // std::any counts as null for the std::function.
  stack->Cover({&lenient}, false,
               KelmUI::UIArgs{1.5f, 3, short{120}, eng::Callback<>([] {}), std::any(),
                              eng::Ref<eng::Element>(target), std::string("y")});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"lenient 2.000000 0.500000 7 no-cb no-fn Target title",
                                               "lenient 1.500000 3.000000 120 cb no-fn Target y"}));
}

TEST_F(UIStackShowArgsTest, ArgumentsThatDoNotFitRaiseToTheCallerAfterTheGroupIsPlaced) {
  struct Case {
    const char* name;
    KelmUI::UIArgs args;
    const char* message;
  };
  // Positions in the messages count from 1, whereas At counts from 0. A null is accepted for the
  // element pointer but not for the text, so in the last case argument 2 is the one reported.
  const std::vector<Case> cases = {
      {"too few", KelmUI::Args(5), "takes 3 argument(s), shown with 1"},
      {"none at all", {}, "takes 3 argument(s), shown with 0"},
      {"wrong type", KelmUI::Args(1.5, "Ann", nullptr), "argument 1 of 3 is double, the parameter takes int"},
      {"text for an element", KelmUI::Args(1, "Ann", "Bob"),
       "argument 3 of 3 is std::string, the parameter takes eng::Element*"},
      {"null for a text", KelmUI::Args(1, nullptr, nullptr), "argument 2 of 3 is null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_calls.clear();
    try {
      stack->Overlay({&score, &plain}, c.args);
      // Reached only when Overlay returns normally, which would mean that the mismatch went
      // unnoticed.
      ADD_FAILURE() << "no error raised";
    } catch (const eng::ArgumentMismatch& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("OnUIShowArgs of UIStackArgsTest.ScoreDialog"), std::string::npos);
    }
    // The failing screen had OnUIShow; the behaviour after it on its element and the next item nothing.
    ASSERT_EQ(g_calls.size(), 1u);
    // rfind with position 0 checks just the prefix, since the number after it depends on the case:
    // 5 for "too few", -1 for "none at all".
    EXPECT_EQ(g_calls[0].rfind("show score", 0), 0u);
    // The error leaves the group on the stack with both items in place and ordered, the second one
    // 20 above the first, even though the second was never told it is shown.
    std::shared_ptr<KelmUI::UIGroup> top = stack->TopGroup();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ((*top)[1].InstanceCanvas->sortingOrder, (*top)[0].InstanceCanvas->sortingOrder + 20);
    // Removes the group left by the failed show, so the next case starts from an empty stack.
    stack->Back(true);
  }

  // Shown from a button, the engine's guard logs it and the frame goes on.
  test::LogCapture logs;
  // The guard catches the mismatch, so the test goes on to look for its text in the log.
  eng::GuardedCall([] { return "onClick"; }, [&] { stack->Overlay({&score}, KelmUI::Args(5)); });
  EXPECT_TRUE(logs.Contains("takes 3 argument(s), shown with 1"));
}

TEST_F(UIStackShowArgsTest, ArgumentsReadByPositionFollowTheSameRules) {
  const KelmUI::UIArgs args = KelmUI::Args(3, "text", 2.5f, nullptr);
  using KelmUI::UIShowArgs;
  EXPECT_EQ(UIShowArgs::At<int>(args, 0), 3);
  EXPECT_EQ(UIShowArgs::At<double>(args, 0), 3.0);
  EXPECT_EQ(UIShowArgs::At<std::string>(args, 1), "text");
  EXPECT_EQ(UIShowArgs::At<int>(args, 2), std::nullopt);  // a float never narrows to an int
  EXPECT_EQ(UIShowArgs::At<double>(args, 2), 2.5);
  // An optional holding a null pointer means that the argument fits and is null; std::nullopt
  // would mean that it does not fit.
  EXPECT_EQ(UIShowArgs::At<eng::Element*>(args, 3), std::optional<eng::Element*>(nullptr));
  EXPECT_EQ(UIShowArgs::At<int>(args, 9, -1), -1);
  // 300 is above 255, the largest unsigned char, and is refused instead of wrapping to 44.
  EXPECT_EQ(UIShowArgs::At<unsigned char>(KelmUI::Args(300), 0), std::nullopt);  // out of range
}

}  // namespace
}  // namespace uistack_args_test
