// Stored callbacks bound by name, their lists, and property references.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"
#include "ui/tween/EventDelegate.h"
#include "ui/tween/PropertyReference.h"

namespace event_delegate_test {

// Target of the bindings in these tests. Its methods append to calls, so a test can check both
// that a method ran and which argument arrived, in order.
class PauseDialog : public eng::Behaviour {
 public:
  ENG_OBJECT(PauseDialog, eng::Behaviour)
  std::vector<std::string> calls;
  int amount = 3;
  float ratio = 0.5f;
  std::string label = "x";
  int doubled() const { return amount * 2; }
  void OnCloseBtnClick() { calls.push_back("close"); }
  void TakeInt(int n) { calls.push_back("int " + std::to_string(n)); }
  void TakeText(std::string s) { calls.push_back("text " + s); }
  int Count() { return static_cast<int>(calls.size()); }
  // The two overloads leave no trace in calls. They exist for the name lookup, and only the one
  // without parameters is registered for this class.
  void Twice() {}
  void Twice(int) {}
};

// Registers two methods of its own under the name Twice, so a lookup by that name in this class
// alone has no single answer.
class SubDialog : public PauseDialog {
 public:
  ENG_OBJECT(SubDialog, PauseDialog)
  void Twice(int) {}
  void Twice(float) {}
};

ENG_REGISTER(PauseDialog, "event_delegate_test.PauseDialog") {
  t.Field("amount", &PauseDialog::amount);
  t.Field("ratio", &PauseDialog::ratio);
  t.Field("label", &PauseDialog::label);
  // Made from a getter alone, so it can be read by name but not written.
  t.Property("doubled", &PauseDialog::doubled);
  t.Method("OnCloseBtnClick", &PauseDialog::OnCloseBtnClick);
  t.Method("TakeInt", &PauseDialog::TakeInt);
  t.Method("TakeText", &PauseDialog::TakeText);
  // Returns an int, which a delegate refuses to bind; BindingFailuresAreLoggedOnce depends on this
  // registration.
  t.Method("Count", &PauseDialog::Count);
  // The cast picks one overload; the plain address of an overloaded method would not compile here.
  t.Method("Twice", static_cast<void (PauseDialog::*)()>(&PauseDialog::Twice));
}

ENG_REGISTER(SubDialog, "event_delegate_test.SubDialog") {
  t.Method("Twice", static_cast<void (SubDialog::*)(int)>(&SubDialog::Twice));
  t.Method("Twice", static_cast<void (SubDialog::*)(float)>(&SubDialog::Twice));
}

namespace {

using game::EventDelegate;
using game::EventDelegateList;
using game::PropertyReference;

// A and C are one-shot, B is not. The first run calls them in the order added and leaves B alone
// in the list, so the second run adds one more B.
TEST(EventDelegateTest, OneShotEntriesDropOutAfterTheyRan) {
  std::string log;
  EventDelegateList list;
  EventDelegate::Add(
      &list, [&] { log += "A"; }, true);
  EventDelegate::Add(&list, [&] { log += "B"; });
  EventDelegate::Add(
      &list, [&] { log += "C"; }, true);
  EventDelegate::Execute(&list);
  EXPECT_EQ(log, "ABC");
  ASSERT_EQ(list.size(), 1u);
  EventDelegate::Execute(&list);
  EXPECT_EQ(log, "ABCB");
  EventDelegate::Execute(nullptr);  // an absent list
}

TEST(EventDelegateTest, ACallbackRemovingItselfDoesNotSkipTheNext) {
  std::string log;
  EventDelegateList list;
  // Declared before it is assigned because the lambda has to name its own callback to remove it.
  // It is captured by reference, so it must outlive the run of the list.
  EventDelegate::Callback self;
  self = EventDelegate::Callback([&] {
    log += "A";
    EventDelegate::Remove(&list, self);
  });
  EventDelegate::Add(&list, self);
  EventDelegate::Add(&list, [&] { log += "B"; });
  EventDelegate::Execute(&list);
  // When A removes itself, B moves from index 0 + 1 down to index 0. A loop that simply went on to
  // index 1 would miss B and log only "A".
  EXPECT_EQ(log, "AB");
  EXPECT_EQ(list.size(), 1u);
}

TEST(EventDelegateTest, AddingAnEqualCallbackReturnsTheEntryThatIsThere) {
  test::TestWorld w;
  auto* d = eng::CreateElement("Pause")->AddComponent<PauseDialog>();
  EventDelegateList list;
  auto first = EventDelegate::Add(&list, EventDelegate::Callback::Named(d, "OnCloseBtnClick"), true);
  auto again = EventDelegate::Add(&list, EventDelegate::Callback::Named(d, "OnCloseBtnClick"), false);
  EXPECT_EQ(first, again);
  // The second Add passed false, yet the entry keeps the one-shot flag it was first given.
  EXPECT_TRUE(again->oneShot);
  EXPECT_EQ(list.size(), 1u);
  // An entry naming the same method on the same component is the same callback.
  EXPECT_TRUE(first->Equals(EventDelegate(d, "OnCloseBtnClick")));
  auto lambda = EventDelegate::Add(&list, [] {});
  EventDelegate::Add(&list, [] {});  // another lambda: another entry
  // One named entry and two lambdas. The lambdas do the same nothing, but they have no target and
  // name to compare, so they count as different.
  EXPECT_EQ(list.size(), 3u);
  EXPECT_TRUE(EventDelegate::Remove(&list, EventDelegate(d, "OnCloseBtnClick")));
  EXPECT_TRUE(EventDelegate::Remove(&list, *lambda));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_FALSE(EventDelegate::Remove(nullptr, *lambda));
  // Made only now, so the records come from the null list alone.
  test::LogCapture log;
  EXPECT_EQ(EventDelegate::Add(nullptr, [] {}), nullptr);
  EXPECT_TRUE(log.Contains("Attempting to add a callback to a list that's null"));
}

TEST(EventDelegateTest, BindsByNameAndCallsWithParameters) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Pause", true);
  auto* d = e->AddComponent<PauseDialog>();
  auto* label = e->AddComponent<eng::ui::Text>();
  label->text = "hello";

  EventDelegate close(d, "OnCloseBtnClick");
  EXPECT_TRUE(close.isValid());
  EXPECT_TRUE(close.Execute());
  EventDelegate takeInt(d, "TakeInt");
  // Binding by name also builds the parameter list, one slot for each argument of the method, with
  // the type it expects. The assertion guards the indexing below.
  ASSERT_EQ(takeInt.parameters().size(), 1u);
  EXPECT_EQ(takeInt.parameters()[0]->expectedType, std::type_index(typeid(int)));
  // A parameter is a source, not a value: an object and the name of a member to read from it.
  takeInt.parameters()[0]->obj = d;
  takeInt.parameters()[0]->field = "doubled";  // a property first
  EXPECT_TRUE(takeInt.Execute());
  d->amount = 5;
  // doubled is amount * 2, so the first call passes 6 and this one 10. A value kept from the first
  // call would give 6 twice.
  EXPECT_TRUE(takeInt.Execute());  // read again at every call
  EventDelegate takeText(d, "TakeText");
  takeText.parameters()[0]->obj = label;
  takeText.parameters()[0]->field = "text";
  EXPECT_TRUE(takeText.Execute());
  EXPECT_EQ(d->calls, (std::vector<std::string>{"close", "int 6", "int 10", "text hello"}));
  EXPECT_EQ(close.ToString(), "PauseDialog/OnCloseBtnClick");
  close.set_methodName("");
  EXPECT_EQ(close.ToString(), "PauseDialog/[delegate]");
  EXPECT_FALSE(close.isValid());
  EXPECT_EQ(EventDelegate([] {}).ToString(), "[delegate]");
  EXPECT_EQ(EventDelegate().ToString(), "");
}

TEST(EventDelegateTest, MismatchedArgumentsAreLoggedAndCountAsCalled) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Pause", true);
  auto* d = e->AddComponent<PauseDialog>();
  auto* label = e->AddComponent<eng::ui::Text>();
  label->text = "abc";
  EventDelegate takeInt(d, "TakeInt");
  takeInt.parameters()[0]->obj = label;
  takeInt.parameters()[0]->field = "text";
  test::LogCapture log;
  // "abc" cannot become an int, so TakeInt is not entered and calls stays empty. Execute still
  // returns true: it reports that a bound method was found, not that it ran.
  EXPECT_TRUE(takeInt.Execute());
  EXPECT_TRUE(d->calls.empty());
  // Asserted, because back() on an empty list of records is undefined.
  ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
  const std::string& m = log.records().back().message;
  // rfind with position 0 tests for a prefix: it gives 0 only if the message starts with this
  // text.
  EXPECT_EQ(m.rfind("Error calling event_delegate_test.PauseDialog.TakeInt: ", 0), 0u) << m;
  EXPECT_NE(m.find("\n  Expected: int\n  Received: Text\n"), std::string::npos) << m;
}

TEST(EventDelegateTest, BindingFailuresAreLoggedOnce) {
  test::TestWorld w;
  auto* d = eng::CreateElement("Pause")->AddComponent<SubDialog>();
  test::LogCapture log;
  EventDelegate count(d, "Count");
  EXPECT_FALSE(count.Execute());
  // The failed binding is remembered, so the second call fails again without a second error. A
  // delegate run every frame would otherwise flood the log.
  EXPECT_FALSE(count.Execute());
  EXPECT_TRUE(d->calls.empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("event_delegate_test.SubDialog.Count must have a 'void' return type."));
  EventDelegate missing(d, "Nope");
  EXPECT_FALSE(missing.Execute());
  EXPECT_TRUE(log.Contains("Could not find method 'Nope' on event_delegate_test.SubDialog"));
  // Ambiguous in the class itself: the base's one method of that name is taken.
  EventDelegate twice(d, "Twice");
  EXPECT_TRUE(twice.Execute());
  // No parameters means that the base's overload without arguments was bound, not one of the two
  // in SubDialog.
  EXPECT_TRUE(twice.parameters().empty());
  // Renaming binds again.
  count.set_methodName("OnCloseBtnClick");
  // The new name clears the remembered failure. The single call recorded is this one, since Twice
  // records nothing.
  EXPECT_TRUE(count.Execute());
  EXPECT_EQ(d->calls.size(), 1u);
}

TEST(EventDelegateTest, ADestroyedTargetIsNoLongerCalled) {
  test::TestWorld w;
  auto* d = eng::CreateElement("Pause")->AddComponent<PauseDialog>();
  EventDelegate close(d, "OnCloseBtnClick");
  EventDelegate takeInt(d, "TakeInt");
  EXPECT_TRUE(close.isValid());
  // Makes takeInt bind while its target is alive, so the test covers a binding that was already
  // made when the target goes.
  takeInt.parameters();
  // From here on d dangles and must not be used; the delegates have to notice the loss by
  // themselves.
  eng::DestroyImmediate(&d->element());
  // The result is left open; the call only has to return without touching the destroyed component.
  close.Execute();
  EXPECT_FALSE(takeInt.Execute());
  EXPECT_FALSE(close.isValid());
}

TEST(PropertyReferenceTest, Conversions) {
  struct Case {
    std::any value;
    std::type_index to;
    bool ok;
    std::any expected;
  };
  // A float turns into the nearest int with halves going to the even one, so 2.5 gives 2 and 3.5
  // gives 4. 3e10 is beyond the largest int, 2147483647, and is refused. An int does not turn into
  // a float, though the text "1.5" does.
  const Case cases[] = {
      {std::string("12"), typeid(int), true, 12},
      {2.5f, typeid(int), true, 2},
      {3.5f, typeid(int), true, 4},
      {std::string("abc"), typeid(int), false, {}},
      {std::string("1.5"), typeid(float), true, 1.5f},
      {7, typeid(float), false, {}},
      {7, typeid(std::string), true, std::string("7")},
      {3e10f, typeid(int), false, {}},
  };
  for (const Case& c : cases) {
    // Convert replaces the value in place, so each case works on a copy of the constant table.
    std::any v = c.value;
    EXPECT_EQ(PropertyReference::Convert(v, c.to), c.ok) << c.to.name();
    if (!c.ok) continue;
    // Has to hold before the casts below, because any_cast to another type throws.
    ASSERT_EQ(v.type(), c.expected.type()) << c.to.name();
    if (c.to == typeid(int)) {
      EXPECT_EQ(std::any_cast<int>(v), std::any_cast<int>(c.expected));
    } else if (c.to == typeid(float)) {
      EXPECT_EQ(std::any_cast<float>(v), std::any_cast<float>(c.expected));
    } else {
      EXPECT_EQ(std::any_cast<std::string>(v), std::any_cast<std::string>(c.expected));
    }
  }
  std::any none;
  EXPECT_TRUE(PropertyReference::Convert(none, typeid(int)));  // nothing converts to anything...
  EXPECT_FALSE(none.has_value());
  // The value is still empty after the first conversion, so it can be used again. With text as the
  // goal the empty value is replaced.
  EXPECT_TRUE(PropertyReference::Convert(none, typeid(float), typeid(std::string)));  // ...or reads "null"
  EXPECT_EQ(std::any_cast<std::string>(none), "null");
  EXPECT_TRUE(PropertyReference::Convert(typeid(float), typeid(std::string)));
  // Asked about types alone, float to int is refused, although a float value such as 2.5 converts
  // in the table above.
  EXPECT_FALSE(PropertyReference::Convert(typeid(float), typeid(int)));
}

TEST(PropertyReferenceTest, ReadsAndWritesMembersByName) {
  test::TestWorld w;
  auto* d = eng::CreateElement("Pause")->AddComponent<PauseDialog>();
  PropertyReference amount(d, "amount");
  EXPECT_EQ(amount.GetPropertyType(), std::type_index(typeid(int)));
  // Set converts to the member's type first, so the text "42" is stored as the int 42.
  EXPECT_TRUE(amount.Set(std::string("42")));
  EXPECT_EQ(d->amount, 42);
  EXPECT_EQ(std::any_cast<int>(amount.Get()), 42);
  EXPECT_TRUE(amount.Set(std::any()));  // none writes the default
  EXPECT_EQ(d->amount, 0);
  PropertyReference label(d, "label");
  EXPECT_TRUE(label.Set(2.5f));
  EXPECT_EQ(d->label, "2.5");
  test::LogCapture log;
  PropertyReference ratio(d, "ratio");
  // The same refusal of int to float as in the conversion table, here with the reason logged.
  EXPECT_FALSE(ratio.Set(3));
  EXPECT_TRUE(log.Contains("Unable to convert int to float"));
  PropertyReference doubled(d, "doubled");
  EXPECT_FALSE(doubled.Set(4));  // read-only
  EXPECT_EQ(doubled.ToString(), "PauseDialog.doubled");
  EXPECT_EQ(PropertyReference(d, "").ToString(), "PauseDialog.[property]");
  EXPECT_TRUE(PropertyReference().Equals(nullptr));
  // Two references are equal when they have the same target and member name, even as separate
  // objects.
  EXPECT_TRUE(amount.Equals(PropertyReference(d, "amount")));
  EXPECT_FALSE(PropertyReference(d, "nothing").Cache());
}

}  // namespace
}  // namespace event_delegate_test
