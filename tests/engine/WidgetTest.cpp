// Callbacks, widget events and the widgets: buttons, toggles, sliders, text inputs.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Callback.h"
#include "engine/Element.h"
#include "engine/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "support/TestSupport.h"

namespace widget_test {

using namespace eng;
using namespace eng::ui;

// Exercises callbacks and events directly, then drives widgets as a player would, by queuing
// pointer, key and text input and stepping a world. Kitchen records each call it receives in its
// own list and in this shared journal, which keeps the order across objects and can still be read
// after a kitchen is destroyed. The journal lives as long as the process, so tests clear it before
// the part they check. WidgetWorld supplies the canvas, the event system and the input helpers,
// and Field adds a wired text input on top of it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// A target for event calls; Secret is deliberately not registered.
class Kitchen : public Behaviour {
 public:
  ENG_OBJECT(Kitchen, Behaviour)
  std::vector<std::string> heard;
  void Close(int door) { Hear("close " + std::to_string(door)); }
  void Rename(std::string n) { Hear("rename " + n); }
  // Keeps three characters of the six-decimal text, so 1 is recorded as 1.0. That reads well for
  // values below 10 only.
  void SetVolume(float v) { Hear("volume " + std::to_string(v).substr(0, 3)); }
  void SetOpen(bool open) { Hear(open ? "open" : "shut"); }
  void Ping() { Hear("ping"); }
  void Secret() { Hear("secret"); }

 private:
  // Both lists get the same text: heard tells which kitchen was called, the journal in what order.
  void Hear(const std::string& s) {
    heard.push_back(s);
    Journal().push_back(s);
  }
};

}  // namespace widget_test

// The quoted name is the one a template gives as a component's type, and the method names below
// are those that Named and template calls look up. A method added to Kitchen stays out of their
// reach until it is listed here.
ENG_REGISTER(widget_test::Kitchen, "WidgetTest.Kitchen") {
  using K = widget_test::Kitchen;
  t.Method("Close", &K::Close)
      .Method("Rename", &K::Rename)
      .Method("SetVolume", &K::SetVolume)
      .Method("SetOpen", &K::SetOpen)
      .Method("Ping", &K::Ping);
}

namespace widget_test {
namespace {

using V = std::vector<std::string>;

// ---- callbacks and events ----

TEST(UIEventCallback, EqualityFollowsTargetAndMethodOrTheLambdaItself) {
  test::TestWorld w;
  auto* k1 = CreateElement("K1")->AddComponent<Kitchen>();
  auto* k2 = CreateElement("K2")->AddComponent<Kitchen>();
  using C = Callback<>;
  EXPECT_EQ(C(k1, &Kitchen::Ping), C(k1, &Kitchen::Ping));
  // Secret can be used here because a member pointer needs no registration. That matters only for
  // lookup by name.
  EXPECT_NE(C(k1, &Kitchen::Ping), C(k1, &Kitchen::Secret));
  EXPECT_NE(C(k1, &Kitchen::Ping), C(k2, &Kitchen::Ping));
  EXPECT_EQ(C::Named(k1, "Ping"), C::Named(k1, "Ping"));
  EXPECT_NE(C::Named(k1, "Ping"), C::Named(k2, "Ping"));
  EXPECT_FALSE(C::Named(k1, "Secret"));              // not registered
  EXPECT_FALSE(Callback<int>::Named(k1, "Rename"));  // wrong parameter type
  auto lambda = [] {};
  C first(lambda);
  // A copy shares the identity of the callback it was made from, while wrapping the same lambda
  // again makes a new one. Whoever wants to remove a lambda later must keep the callback.
  C copy = first;
  EXPECT_EQ(first, copy);
  EXPECT_NE(first, C(lambda));
  // With a key the lambdas are not compared at all: these two have different types and are equal
  // because both keys are 7.
  EXPECT_EQ(C::Keyed(7, [] {}), C::Keyed(7, [] {}));
  EXPECT_NE(C::Keyed(7, [] {}), C::Keyed(8, [] {}));

  Callback<int> close(k1, &Kitchen::Close);
  Callback<int> named = Callback<int>::Named(k1, "Close");
  close(1);
  named(2);
  EXPECT_EQ(k1->heard, (V{"close 1", "close 2"}));
  // From here the journal is the witness, since k1's own list goes away with k1.
  Journal().clear();
  // Destroyed at once rather than at the end of a frame, so the very next calls meet a missing
  // target.
  DestroyImmediate(&k1->element());
  close(3);  // the target is gone: nothing happens
  named(4);
  EXPECT_TRUE(Journal().empty());
}

TEST(UIEvent, RemoveListenerMatchesByIdentity) {
  test::TestWorld w;
  auto* k = CreateElement("K")->AddComponent<Kitchen>();
  UIEvent<> ev;
  int lambdaCalls = 0;
  auto count = [&] { ++lambdaCalls; };
  Callback<> counter(count);
  // Target and method make up the identity, so the separate callback built for the removal below
  // still matches this one.
  ev.AddListener({k, &Kitchen::Ping});
  ev.AddListener(counter);
  ev.RemoveListener(Callback<>(count));  // an equal-looking lambda is another listener
  ev.RemoveListener({k, &Kitchen::Ping});
  ev.Invoke();
  // One call shows that the first removal matched nothing and that counter was still listening.
  EXPECT_EQ(lambdaCalls, 1);
  EXPECT_TRUE(k->heard.empty());
  ev.RemoveListener(counter);
  ev.Invoke();
  EXPECT_EQ(lambdaCalls, 1);
}

TEST(UIEvent, ListenersChangedDuringInvokeTakeEffectNextTime) {
  UIEvent<int> ev;
  V calls;
  Callback<int> late([&](int n) { calls.push_back("late " + std::to_string(n)); });
  Callback<int> doomed([&](int n) { calls.push_back("doomed " + std::to_string(n)); });
  bool changed = false;
  // The listener changes the list it is being called from. In the first round doomed still runs
  // and late does not, in the second it is the other way round.
  ev.AddListener([&](int n) {
    calls.push_back("first " + std::to_string(n));
    // Returns the old value while setting the flag, so the list is changed in the first round
    // alone. Otherwise late would be added again in the second.
    if (std::exchange(changed, true)) return;
    ev.AddListener(late);
    ev.RemoveListener(doomed);
  });
  ev.AddListener(doomed);
  ev.Invoke(1);
  ev.Invoke(2);
  EXPECT_EQ(calls, (V{"first 1", "doomed 1", "first 2", "late 2"}));
}

// The panel's kitchen is the target of every call on its close button.
constexpr const char* kPanel = R"({"format": 1, "root": {
  "id": 1, "name": "Panel", "components": [{"type": "WidgetTest.Kitchen", "id": 2}],
  "children": [{"id": 3, "name": "CloseBtn", "components": [{"type": "Button", "id": 4, "fields": {
    "onClick": {"calls": [
      {"target": {"ref": 2}, "method": "Close", "arg": 5},
      {"target": {"ref": 2}, "method": "Secret"},
      {"target": {"ref": 2}, "method": "Rename", "arg": "pantry"},
      {"target": {"ref": 2}, "method": "SetVolume", "arg": 1},
      {"target": {"ref": 2}, "method": "Close", "arg": "five"},
      {"target": {"ref": 2}, "method": "Ping"}]}}}]}]}})";

TEST(UIEvent, TemplateCallsReachOnlyRegisteredMethods) {
  test::TestWorld w;
  // Captures from the warning level up, because the refused calls are counted below.
  test::LogCapture log(LogLevel::Warning);
  Element* panel = InstantiateJson(nlohmann::json::parse(kPanel));
  auto* kitchen = panel->GetComponent<Kitchen>();
  auto* button = panel->Find("CloseBtn")->GetComponent<Button>();
  // Added in code after the template was loaded, and expected to run after the template's own
  // calls on each press.
  button->onClick.AddListener([] { Journal().push_back("listener"); });
  Journal().clear();
  // Pressed twice to show that the calls repeat while the warnings do not: two bad calls give two
  // warnings, not four.
  button->Press();
  button->Press();
  // Four of the six calls get through. The whole number 1 is accepted for a float parameter, but
  // the text five is not accepted for an int, and a refused call does not stop those after it.
  const V calls{"close 5", "rename pantry", "volume 1.0", "ping"};
  V expected;
  for (int i = 0; i < 2; ++i) {
    expected.insert(expected.end(), calls.begin(), calls.end());
    expected.push_back("listener");  // after the template's calls
  }
  EXPECT_EQ(Journal(), expected);
  // The unregistered method and the argument that does not fit are refused, each said once.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("Secret"));

  // A copy's calls point at the copy's kitchen.
  Element* copy = Instantiate(*panel);
  Journal().clear();
  copy->Find("CloseBtn")->GetComponent<Button>()->Press();
  // The copy's list holds this one press, so what the original had heard was not copied along with
  // it.
  EXPECT_EQ(copy->GetComponent<Kitchen>()->heard, calls);
  // Still the eight entries from the first two presses: pressing the copy's button did not reach
  // the original.
  EXPECT_EQ(kitchen->heard.size(), 2 * calls.size());

  // Without a constant, a method whose parameters match the event's gets the event's values.
  UIEvent<bool> changed;
  // No argument is given, so SetOpen receives the bool the event was invoked with.
  changed.AddPersistentCall(kitchen, "SetOpen");
  changed.Invoke(true);
  EXPECT_EQ(kitchen->heard.back(), "open");
}

// ---- widgets on a canvas ----

// A full-screen canvas (720 x 1560, centre at 360, 780) with an event system.
class WidgetWorld {
 public:
  // Runs after the members below are built, so the world, the UI system and the input service
  // exist before the first element does. Input is static and keeps its state between tests, hence
  // the reset and the pointer parked away from the boxes.
  WidgetWorld() {
    Screen::Set(720, 1560);
    Input::Reset();
    Input::BeginFrame();
    Input::StopTextInput();
    Input::QueuePointerMove(kAway);
    Journal().clear();
    canvas = CreateElement("Canvas", true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<PointerHitTester>();
    events = CreateElement("Events")->AddComponent<EventSystem>();
  }
  // Text input mode is static too, so a test that ends while a field is being edited must not
  // leave it on.
  ~WidgetWorld() { Input::StopTextInput(); }

  // A hittable box centred at (x, y) from the canvas centre.
  Element* Box(const char* name, float x, float y, float width, float height, Element* parent = nullptr) {
    Element* e = CreateElement(name, true, parent ? parent : canvas);
    e->rectTransform()->anchoredPosition = {x, y};
    e->rectTransform()->sizeDelta = {width, height};
    // The image is what a raycast finds. Without a graphic the box could not be clicked.
    e->AddComponent<Image>();
    return e;
  }
  // Turns an offset from the canvas centre into screen pixels. This holds because the canvas has
  // no scaler, and y grows upwards.
  static Vec2 At(float x, float y) { return {360 + x, 780 + y}; }
  // Press and release are queued together and handled within one frame. The target must have been
  // drawn by an earlier step, or there is nothing to hit.
  void Click(Vec2 p) {
    Input::QueuePointer(p, true);
    Input::QueuePointer(p, false);
    w.Step();
  }
  // Down and up get a frame each, so pressing the same key again counts as a new press.
  void Key(KeyCode k) {
    Input::Inject(k, true);
    w.Step();
    Input::Inject(k, false);
    w.Step();
  }
  void Type(std::string s) {
    Input::QueueText(std::move(s));
    w.Step();
  }

  // A point near the corner, outside every box the tests place around the centre.
  static constexpr Vec2 kAway{5, 5};
  // Must stay ahead of ui and input, which are both built from it.
  test::TestWorld w;
  UISystem ui{w.world(), nullptr};
  InputService input{w.world()};
  Element* canvas = nullptr;
  EventSystem* events = nullptr;
};

// Interactable flags combine along the parents: one false blocks the click, unless a group in
// between ignores the groups above it, as in the last case.
TEST(WidgetButton, ClickNeedsItAndEveryGroupAboveInteractable) {
  struct Case {
    const char* name;
    bool own, parentGroup, ownGroupIgnoresParents;
    bool clicked;
  };
  const Case cases[] = {
      {"interactable", true, true, false, true},
      {"own flag off", false, true, false, false},
      {"parent group off", true, false, false, false},
      {"own group ignores the parent's", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so neither elements nor pointer state carry over.
    WidgetWorld ww;
    Element* panel = ww.Box("Panel", 0, 0, 400, 400);
    panel->AddComponent<CanvasGroup>()->interactable = c.parentGroup;
    Element* e = ww.Box("Btn", 0, 0, 100, 100, panel);
    if (c.ownGroupIgnoresParents) e->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    auto* b = e->AddComponent<Button>();
    b->interactable = c.own;
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Lays out and draws the button once, so that the click has something to land on.
    ww.w.Step();
    ww.Click(WidgetWorld::At(0, 0));
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
  }
}

TEST(WidgetButton, TintMultipliesTheOwnColourPerState) {
  WidgetWorld ww;
  Element* e = ww.Box("Btn", 0, 0, 100, 100);
  Image* img = e->GetComponent<Image>();
  // This is the own colour that the state tints multiply: under the highlight, green becomes 0.5 *
  // 0.5 = 0.25.
  img->color = {0.5f, 0.5f, 1, 1};
  auto* b = e->AddComponent<Button>();
  b->targetGraphic = img;
  b->highlightedColor = {1, 0.5f, 1, 1};
  b->pressedColor = {0.5f, 1, 0.5f, 1};
  b->disabledColor = {1, 1, 1, 0.5f};
  ww.w.Step();
  EXPECT_EQ(img->color, (Color{0.5f, 0.5f, 1, 1}));
  Input::QueuePointerMove(WidgetWorld::At(0, 0));
  ww.w.Step();
  EXPECT_EQ(img->color, (Color{0.5f, 0.25f, 1, 1}));
  Input::QueuePointer(WidgetWorld::At(0, 0), true);
  ww.w.Step();
  // Computed from the own colour again, not from the highlighted one: green is 0.5 * 1 = 0.5,
  // where stacking the tints would give 0.25.
  EXPECT_EQ(img->color, (Color{0.25f, 0.5f, 0.5f, 1}));
  Input::QueuePointer(WidgetWorld::At(0, 0), false);
  ww.w.Step();
  // Released with the pointer still over the button, so it returns to the highlighted colour, not
  // the normal one.
  EXPECT_EQ(img->color, (Color{0.5f, 0.25f, 1, 1}));
  // Game code recolours it: that is its own colour from now on.
  img->color = {1, 1, 0, 1};
  b->interactable = false;
  ww.w.Step();
  // The tint applies to the new colour and touches alpha alone: 1 * 0.5.
  EXPECT_EQ(img->color, (Color{1, 1, 0, 0.5f}));
  b->set_enabled(false);
  // Disabling the component takes the tint off at once, without a step.
  EXPECT_EQ(img->color, (Color{1, 1, 0, 1}));
}

TEST(WidgetToggle, GroupKeepsOneOnAndSendsOffBeforeOn) {
  WidgetWorld ww;
  auto* group = CreateElement("Tabs")->AddComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "T" + std::to_string(i);
    // Boxes 100 high and 200 apart do not overlap, so each click can reach one toggle only.
    Element* e = ww.Box(name.c_str(), 0, 200.f * i, 100, 100);
    auto* toggle = e->AddComponent<Toggle>();
    toggle->group = group;
    toggle->graphic = ww.Box("Check", 0, 0, 20, 20, e)->GetComponent<Image>();
    // The name is captured by value because the loop's string is gone by the time an event
    // arrives.
    toggle->onValueChanged.AddListener(
        [name](bool on) { Journal().push_back(name + (on ? " on" : " off")); });
    t.push_back(toggle);
  }
  auto onStates = [&] {
    std::vector<bool> s;
    for (Toggle* x : t) s.push_back(x->isOn());
    return s;
  };
  using B = std::vector<bool>;
  ww.w.Step();
  EXPECT_EQ(onStates(), (B{true, false, false}));  // settled silently on the first frame
  EXPECT_TRUE(Journal().empty());

  ww.Click(WidgetWorld::At(0, 200));
  EXPECT_EQ(onStates(), (B{false, true, false}));
  // The old toggle reports off before the new one reports on, so a listener never hears of two
  // tabs being on.
  EXPECT_EQ(Journal(), (V{"T0 off", "T1 on"}));
  EXPECT_FALSE(t[0]->graphic->enabled());
  EXPECT_TRUE(t[1]->graphic->enabled());

  Journal().clear();
  ww.Click(WidgetWorld::At(0, 200));  // the last one on cannot be switched off
  EXPECT_EQ(onStates(), (B{false, true, false}));
  // The group rule holds here as well: T1 goes off when T2 goes on, but neither sends an event.
  t[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(onStates(), (B{false, false, true}));
  EXPECT_TRUE(Journal().empty());

  group->allowSwitchOff = true;
  ww.Click(WidgetWorld::At(0, 400));
  EXPECT_EQ(onStates(), (B{false, false, false}));
  // Once switching off is allowed, a click on the toggle that is on leaves the group with none,
  // and a single event is sent.
  EXPECT_EQ(Journal(), (V{"T2 off"}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

// Events follow the stored value, not the value asked for. Setting 2 and then 5 on a 0 to 1 slider
// stores 1 both times and notifies once, and 3.6 followed by 4.2 both round to 4.
TEST(WidgetSlider, ValueIsClampedRoundedAndNotifiedOnlyOnChange) {
  struct Case {
    const char* name;
    float min, max;
    bool whole;
    std::vector<float> sets;
    std::vector<float> values;    // after each set
    std::vector<float> notified;  // the events sent, in order
  };
  const Case cases[] = {
      {"clamped", 0, 1, false, {0.5f, 0.5f, 2, 5, -1}, {0.5f, 0.5f, 1, 1, 0}, {0.5f, 1, 0}},
      {"whole numbers", 0, 10, true, {3.4f, 3.6f, 4.2f, 12}, {3, 4, 4, 10}, {3, 4, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A bare world is enough, as set_value clamps, rounds and notifies at once, without a canvas
    // or a frame.
    test::TestWorld w;
    auto* s = CreateElement("Slider", true)->AddComponent<Slider>();
    s->minValue = c.min;
    s->maxValue = c.max;
    s->wholeNumbers = c.whole;
    std::vector<float> notified, values;
    s->onValueChanged.AddListener([&](float v) { notified.push_back(v); });
    for (float v : c.sets) {
      s->set_value(v);
      values.push_back(s->value());
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(notified, c.notified);
  }
}

TEST(WidgetSlider, PointerSetsValueAlongItsDirectionAndMovesFillAndHandle) {
  struct Case {
    Slider::Direction dir;
    Vec2 along;  // screen direction of +50 px from the centre
    float pressed, dragged;
  };
  using D = Slider::Direction;
  const Case cases[] = {
      {D::LeftToRight, {1, 0}, 0.75f, 1},
      {D::RightToLeft, {1, 0}, 0.25f, 0},
      {D::BottomToTop, {0, 1}, 0.75f, 1},
      {D::TopToBottom, {0, 1}, 0.25f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir));
    WidgetWorld ww;
    Element* e = ww.Box("Slider", 0, 0, 200, 200);
    auto* s = e->AddComponent<Slider>();
    s->direction = c.dir;
    // Fill and handle carry no image, so the press lands on the slider's own box.
    Element* fill = CreateElement("Fill", true, e);
    Element* handle = CreateElement("Handle", true, e);
    s->fillRect = fill;
    s->handleRect = handle;
    ww.w.Step();
    // Picks the anchor component to check: 0 for x, 1 for y.
    const int a = c.along.x != 0 ? 0 : 1;
    // The box is 200 pixels long, so 50 past the centre is (100 + 50) / 200 = 0.75 of the way. A
    // reversed slider reads that as 0.25.
    const Vec2 press = WidgetWorld::At(0, 0) + c.along * 50.f;
    Input::QueuePointer(press, true);
    ww.w.Step();
    // The value is set by the press itself, the button still being down.
    EXPECT_FLOAT_EQ(s->value(), c.pressed);
    // The pointer is three quarters along the rect either way, and so are the fill's far edge and the handle.
    const bool reversed = c.pressed < 0.5f;
    EXPECT_FLOAT_EQ(reversed ? fill->rectTransform()->anchorMin[a] : fill->rectTransform()->anchorMax[a],
                    0.75f);
    // The fill's near edge stays at the end where the value is the minimum. For a reversed slider
    // that is 1, so its fill spans 0.75 to 1.
    EXPECT_FLOAT_EQ(reversed ? fill->rectTransform()->anchorMax[a] : fill->rectTransform()->anchorMin[a],
                    reversed ? 1.f : 0.f);
    EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMin[a], 0.75f);
    EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMax[a], 0.75f);
    // Goes well past the end of the rect, where the value must stop at its limit. The move gets
    // its own frame before the release, so it is handled as a drag.
    Input::QueuePointerMove(press + c.along * 300.f);
    ww.w.Step();
    Input::QueuePointer(press + c.along * 300.f, false);
    ww.w.Step();
    EXPECT_FLOAT_EQ(s->value(), c.dragged);
  }
}

// A field with a label and a placeholder, centred on the canvas.
struct Field {
  explicit Field(WidgetWorld& ww) {
    Element* e = ww.Box("Name", 0, 0, 300, 80);
    input = e->AddComponent<TextInput>();
    Element* labelEl = CreateElement("Label", true, e);
    label = labelEl->AddComponent<Text>();
    // Label and hint ignore the pointer, so a click goes to the field's own box.
    label->raycastTarget = false;
    input->textComponent = label;
    hint = ww.Box("Hint", 0, 0, 10, 10, e)->GetComponent<Image>();
    hint->raycastTarget = false;
    input->placeholder = hint;
    // Both listeners hold this object's address, so a Field must stay where it was built, and the
    // destructor has to remove them.
    input->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
    input->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
    // The field has to be drawn once before a test can click on it.
    ww.w.Step();
  }
  // The world outlives this, and a field still editing ends its edit when the world goes.
  ~Field() {
    input->onValueChanged.RemoveAllListeners();
    input->onEndEdit.RemoveAllListeners();
  }
  TextInput* input = nullptr;
  Text* label = nullptr;
  Image* hint = nullptr;
  V changes, ends;
};

TEST(WidgetTextInput, TypesBackspacesAndLimitsInCodePoints) {
  WidgetWorld ww;
  Field f(ww);
  EXPECT_TRUE(f.hint->enabled());
  ww.Click(WidgetWorld::At(0, 0));
  EXPECT_TRUE(f.input->isFocused());
  EXPECT_TRUE(Input::textInputActive());

  // The whole string arrives in one frame and counts as one change.
  ww.Type("héllo");
  EXPECT_EQ(f.input->text(), "héllo");
  EXPECT_EQ(f.label->text, "héllo");
  EXPECT_FALSE(f.hint->enabled());
  ww.Key(KeyCode::Backspace);
  ww.Key(KeyCode::Backspace);
  EXPECT_EQ(f.input->text(), "hél");
  ww.Key(KeyCode::Backspace);  // a two-byte character goes at once
  EXPECT_EQ(f.input->text(), "hé");

  f.input->characterLimit = 4;
  // Two characters are there and the limit is 4, so the first two of the three typed are taken and
  // the rest dropped.
  ww.Type("日本語");
  EXPECT_EQ(f.input->text(), "hé日本");
  ww.Type("x");
  EXPECT_EQ(f.input->text(), "hé日本");
  // One entry for the typing, three for the backspaces and one for the shortened text. The x that
  // found no room changed nothing and sent nothing.
  EXPECT_EQ(f.changes, (V{"héllo", "héll", "hél", "hé", "hé日本"}));

  ww.Key(KeyCode::Return);
  EXPECT_FALSE(f.input->isFocused());
  EXPECT_FALSE(Input::textInputActive());
  EXPECT_EQ(f.ends, (V{"hé日本"}));
  // Text that arrives while no field is being edited is ignored.
  ww.Type("z");
  EXPECT_EQ(f.input->text(), "hé日本");

  // Still selected after Return: a click starts editing again.
  ww.Click(WidgetWorld::At(0, 0));
  EXPECT_TRUE(f.input->isFocused());
}

TEST(WidgetTextInput, PasswordShowsOneStarPerCharacter) {
  WidgetWorld ww;
  Field f(ww);
  f.input->contentType = TextInput::ContentType::Password;
  ww.Click(WidgetWorld::At(0, 0));
  ww.Type("pâté!");
  EXPECT_EQ(f.input->text(), "pâté!");
  // Five characters in seven bytes show five stars, while the text itself stays readable to code.
  EXPECT_EQ(f.label->text, "*****");
}

TEST(WidgetTextInput, LosingTheSelectionEndsEditing) {
  WidgetWorld ww;
  Field f(ww);
  ww.Click(WidgetWorld::At(0, 0));
  ww.Type("ab");
  // A click on empty screen clears the selection, and losing it ends the edit just as Return does.
  ww.Click(WidgetWorld::kAway);  // nothing there
  EXPECT_FALSE(f.input->isFocused());
  EXPECT_FALSE(Input::textInputActive());
  EXPECT_EQ(f.ends, (V{"ab"}));

  ww.Click(WidgetWorld::At(0, 0));
  // Selecting something else from code ends the edit too, immediately and without a step.
  ww.events->SetSelected(ww.canvas);
  EXPECT_FALSE(f.input->isFocused());
  // The end event comes with every finished edit, even though the text did not change in the
  // second one.
  EXPECT_EQ(f.ends, (V{"ab", "ab"}));
}

}  // namespace
}  // namespace widget_test
