// Per-frame input edges, the input service's place in the frame, key names and the key map.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyMap.h"
#include "support/TestSupport.h"

namespace input_test {

// Records what it sees of one key in each OnFrame.
class KeyWatcher : public eng::Behaviour {
 public:
  ENG_OBJECT(KeyWatcher, eng::Behaviour)
  eng::KeyCode key = eng::KeyCode::Space;
  std::vector<std::string> seen;
  void OnFrame() override {
    using eng::Input;
    // Entries read "held+down" on the press, "held" while it lasts, "-+up" on the release and "-"
    // when idle. A tap within one frame would give "-+down+up".
    seen.push_back(std::string(Input::GetKey(key) ? "held" : "-") + (Input::GetKeyDown(key) ? "+down" : "") +
                   (Input::GetKeyUp(key) ? "+up" : ""));
  }
};

}  // namespace input_test

ENG_REGISTER(input_test::KeyWatcher, "InputTest.KeyWatcher") {}

namespace input_test {
namespace {

using eng::Input;
using eng::KeyCode;
using eng::KeyMap;
using eng::Vec2;

// Input is process-wide: every test starts and ends with nothing held or pending.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    // The hook goes first: it may capture locals of a test that has ended, and StopTextInput would
    // call it. Stopping is needed as well, because Reset leaves text input switched on.
    Input::SetTextInputHook({});
    Input::StopTextInput();
    Input::Reset();
    Input::BeginFrame();  // flushes the up edges Reset leaves for held keys
  }
};

// `held` is the state after the last event of the frame, while `down` and `up` say whether such an
// edge occurred during it, so a key can have both edges whether or not it ends up held.
struct KeyState {
  bool held, down, up;
  friend bool operator==(const KeyState&, const KeyState&) = default;
};

std::ostream& operator<<(std::ostream& os, const KeyState& s) {
  return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

KeyState StateOf(KeyCode k) {
  return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
}

struct EdgeCase {
  const char* name;
  std::vector<std::vector<bool>> frames;  // presses (true) and releases queued before each frame
  std::vector<KeyState> expected;         // after each frame's BeginFrame
};

// A press counts only if the key was up, a release only if it was down: repeats give no second
// down edge and a stray release gives no up edge. A tap within one frame ends not held but with
// both edges; a release and new press in one frame ends held with both.
TEST_F(InputTest, KeyEdgesFollowTheQueuedEventsOfEachFrame) {
  const std::vector<EdgeCase> cases = {
      {"hold",
       {{true}, {}, {false}, {}},
       {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
      {"tap within one frame", {{true, false}, {}}, {{false, true, true}, {false, false, false}}},
      {"auto-repeat of a held key",
       {{true}, {true}, {true}},
       {{true, true, false}, {true, false, false}, {true, false, false}}},
      {"release of a key never pressed", {{false}}, {{false, false, false}}},
      {"release and press again in one frame",
       {{true}, {false, true}},
       {{true, true, false}, {true, true, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The auto-repeat case ends with Space still held, which would turn the stray release of the
    // next case into a real one.
    Clean();
    for (size_t f = 0; f < c.frames.size(); ++f) {
      for (bool down : c.frames[f]) Input::QueueKey(KeyCode::Space, down);
      Input::BeginFrame();
      EXPECT_EQ(StateOf(KeyCode::Space), c.expected[f]) << "frame " << f;
      EXPECT_EQ(Input::anyKeyDown(), c.expected[f].down) << "frame " << f;
      EXPECT_EQ(StateOf(KeyCode::Return), (KeyState{false, false, false})) << "frame " << f;
    }
  }
}

// Queueing changes nothing that can be read; the events take effect in BeginFrame, so code that
// runs within one frame sees the same input throughout.
TEST_F(InputTest, QueuedEventsWaitForTheNextFrame) {
  Input::QueueKey(KeyCode::A, true);
  Input::QueuePointer({5, 6}, true);
  Input::QueueText("x");
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::textInput(), "");
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::textInput(), "x");
}

TEST_F(InputTest, PointerShowsAFastClickAndFollowsTheLastEvent) {
  // Touch and position come from the last event: the move is a touch, but the mouse click after it
  // wins, giving 31, 41 and no touch. Both edges survive although the button is up again by the
  // end.
  Input::QueuePointerMove({10, 20}, true);
  Input::QueuePointer({30, 40}, true);
  Input::QueuePointer({31, 41}, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::pointerPosition(), Vec2(31, 41));
  EXPECT_FALSE(Input::pointerIsTouch());
  EXPECT_FALSE(Input::anyKeyDown());

  Input::QueuePointer({1, 2}, true, true);
  Input::BeginFrame();
  Input::QueuePointerMove({3, 4}, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), Vec2(3, 4));
  EXPECT_TRUE(Input::pointerIsTouch());

  Input::BeginFrame();
  EXPECT_EQ(Input::pointerPosition(), Vec2(3, 4)) << "the position stays where the pointer was last seen";
}

TEST_F(InputTest, TextAndWheelAddUpWithinAFrameOnly) {
  Input::QueueText("h");
  Input::QueueText("\xC3\xA9");  // é
  Input::QueueWheel(1.5f);
  Input::QueueWheel(-0.5f);
  Input::BeginFrame();
  EXPECT_EQ(Input::textInput(), "h\xC3\xA9");
  EXPECT_FLOAT_EQ(Input::wheelDelta(), 1.0f);
  // A frame with no events empties the text and zeroes the wheel; in the frame before, 1.5 - 0.5
  // added up to 1.0.
  Input::BeginFrame();
  EXPECT_EQ(Input::textInput(), "");
  EXPECT_EQ(Input::wheelDelta(), 0.0f);
}

TEST_F(InputTest, ResetReleasesHeldInputWithUpEdgesAndDropsTheQueue) {
  Input::StartTextInput();
  Input::QueueKey(KeyCode::LeftArrow, true);
  Input::QueuePointer({1, 1}, true);
  Input::BeginFrame();
  Input::QueueKey(KeyCode::B, true);  // queued before focus went away: dropped
  Input::QueueText("lost");

  // Reset works in two stages. At once, nothing is held and the queue is gone, so B and the text
  // never arrive; the up edges for the arrow and the pointer wait for the next BeginFrame and last
  // that one frame. Text input mode is left alone.
  Input::Reset();
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_TRUE(Input::textInputActive());

  Input::BeginFrame();
  EXPECT_EQ(StateOf(KeyCode::LeftArrow), (KeyState{false, false, true}));
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetKey(KeyCode::B));
  EXPECT_EQ(Input::textInput(), "");

  Input::BeginFrame();
  EXPECT_EQ(StateOf(KeyCode::LeftArrow), (KeyState{false, false, false}));
  EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(InputTest, KeysOutsideTheEnumerationAreIgnored) {
  // A raw number cast to KeyCode may lie far outside the key range, so queueing it and asking for
  // it must both come to nothing.
  for (int raw : {-5, 0, 400, 100000}) {
    Input::QueueKey(static_cast<KeyCode>(raw), true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::anyKeyDown()) << raw;
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(raw))) << raw;
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(raw))) << raw;
  }
}

TEST_F(InputTest, TextInputHookHearsOfChangesOnly) {
  std::vector<bool> calls;
  Input::SetTextInputHook([&](bool on) { calls.push_back(on); });
  Input::StartTextInput();
  Input::StartTextInput();
  EXPECT_TRUE(Input::textInputActive());
  Input::StopTextInput();
  // The second StartTextInput changes nothing and is not reported, so three calls give two
  // entries.
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));

  // A platform that comes up while a field is already typing is told so at once.
  Input::StartTextInput();
  std::vector<bool> late;
  Input::SetTextInputHook([&](bool on) { late.push_back(on); });
  EXPECT_EQ(late, (std::vector<bool>{true}));
}

TEST(KeyNames, RoundTripAndMatchTheNumbering) {
  int named = 0;
  for (int i = 0; i < static_cast<int>(KeyCode::Count_); ++i) {
    const char* name = eng::KeyName(static_cast<KeyCode>(i));
    // Codes without a key have an empty name, so gaps in the numbering are skipped; 200 is checked
    // as one such gap below.
    if (!*name) continue;
    ++named;
    KeyCode back = KeyCode::None;
    ASSERT_TRUE(eng::KeyFromName(name, back)) << name;
    EXPECT_EQ(static_cast<int>(back), i) << name;
  }
  // The sum is 85. The round trip alone would not notice a key that had lost its name, since
  // nameless codes are skipped.
  EXPECT_EQ(named, 1 + 24 + 10 + 26 + 12 + 12);  // None, single keys, digits, letters, F-keys, buttons

  // The numbers are fixed here, so renumbering keys fails the test even though the names would
  // still round-trip. Lookup ignores case, as "alpha5" and "z" show.
  const std::vector<std::pair<const char*, int>> spots = {
      {"UpArrow", 273}, {"PageDown", 281}, {"F1", 282},   {"F12", 293},
      {"LeftAlt", 308}, {"Menu", 319},     {"Raw10", 10}, {"JoystickButton3", 333},
      {"alpha5", 53},   {"z", 122},
  };
  for (auto [name, code] : spots) {
    KeyCode k = KeyCode::None;
    EXPECT_TRUE(eng::KeyFromName(name, k)) << name;
    EXPECT_EQ(static_cast<int>(k), code) << name;
  }
  // A failed lookup returns false and leaves the output as it was. "Up" fails here, although the
  // key map further down accepts it for UpArrow.
  KeyCode untouched = KeyCode::Tab;
  EXPECT_FALSE(eng::KeyFromName("Up", untouched));
  EXPECT_FALSE(eng::KeyFromName("", untouched));
  EXPECT_EQ(untouched, KeyCode::Tab);
  EXPECT_STREQ(eng::KeyName(static_cast<KeyCode>(200)), "");
}

TEST(KeyNames, TemplatesMayWriteKeysByName) {
  struct NoRefs : eng::JsonReadContext {
    eng::Object* ReadRef(const eng::Json&, const eng::TypeInfo&) override { return nullptr; }
  } ctx;
  KeyCode k = KeyCode::None;
  eng::FieldCodec<KeyCode>::FromJson("Escape", k, ctx);
  EXPECT_EQ(k, KeyCode::Escape);
  eng::FieldCodec<KeyCode>::FromJson("JoystickButton11", k, ctx);
  EXPECT_EQ(k, KeyCode::JoystickButton11);
}

// ---------------------------------------------------------------- the input service

TEST_F(InputTest, ServicePumpsAndAppliesEventsBeforeTheFrameHooks) {
  test::TestWorld w;
  int frame = 0;
  std::vector<int> pumped;
  // The pump reads `frame` by reference, so the loop below must advance this very variable. A key
  // queued in the pump of frame 0 already shows as "held+down" in that frame's OnFrame, so each
  // Step pumps first, then begins the input frame, then runs the hooks.
  eng::InputService service(w.world(), [&] {
    pumped.push_back(frame);
    if (frame == 0) Input::QueueKey(KeyCode::Space, true);
    if (frame == 2) Input::QueueKey(KeyCode::Space, false);
  });
  auto* watcher = eng::CreateElement("watcher")->AddComponent<KeyWatcher>();
  for (; frame < 4; ++frame) w.Step();
  EXPECT_EQ(pumped, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"held+down", "held", "-+up", "-"}));
}

TEST_F(InputTest, ServiceReleasesHeldKeysWhenTheAppIsBackgrounded) {
  test::TestWorld w;
  eng::InputService service(w.world());
  Input::QueueKey(KeyCode::Return, true);
  w.Step();
  ASSERT_TRUE(Input::GetKey(KeyCode::Return));
  // While the app is in the background the real key release may never arrive, so pausing has to
  // release held keys itself; the up edge shows in the next Step.
  w->SetPaused(true);
  w.Step();
  EXPECT_EQ(StateOf(KeyCode::Return), (KeyState{false, false, true}));
}

TEST_F(InputTest, ServiceMayOutliveItsWorld) {
  auto w = std::make_unique<test::TestWorld>();
  int pumps = 0;
  auto service = std::make_unique<eng::InputService>(w->world(), [&] { ++pumps; });
  w->Step();
  w.reset();
  service.reset();  // must not touch the dead world (the sanitizer would say)
  // Only the one Step pumped; taking down the world or the service must not pump again.
  EXPECT_EQ(pumps, 1);
}

// ---------------------------------------------------------------- the key map

TEST_F(InputTest, DefaultKeyMapCoversRemotesKeyboardsAndPads) {
  const KeyMap m = KeyMap::Default();
  // Several device names lead to one key: Return, Keypad Enter and a newline all give Return.
  // `nullopt` means the name is not mapped. Backspace gives Escape here because the loop below
  // passes false for typing.
  const std::vector<std::pair<const char*, std::optional<KeyCode>>> keys = {
      {"Return", KeyCode::Return},
      {"Keypad Enter", KeyCode::Return},
      {"\n", KeyCode::Return},
      {"Escape", KeyCode::Escape},
      {"Backspace", KeyCode::Escape},
      {"AC Back", KeyCode::Escape},
      {"Menu", KeyCode::Menu},
      {"Application", KeyCode::Menu},
      {"Up", KeyCode::UpArrow},
      {"Right", KeyCode::RightArrow},
      {"Right Ctrl", KeyCode::RightControl},
      {"Home", KeyCode::Home},
      {"Pause", KeyCode::Pause},
      {"F11", KeyCode::F11},
      {"A", KeyCode::A},
      {"q", KeyCode::Q},
      {"7", KeyCode::Alpha7},
      {"Space", KeyCode::Space},
      {"escape", KeyCode::Escape},
      {"Volume Up", std::nullopt},
      {"", std::nullopt},
      {"AB", std::nullopt},
  };
  for (auto [name, expected] : keys) EXPECT_EQ(m.Key(name, false), expected) << '"' << name << '"';

  // Pad buttons have a lookup of their own: "a" is JoystickButton0 here but the key A above, and
  // "Up" is unknown because the pad's name for it is "dpup".
  const std::vector<std::pair<const char*, std::optional<KeyCode>>> buttons = {
      {"a", KeyCode::JoystickButton0}, {"b", KeyCode::JoystickButton1},     {"x", KeyCode::JoystickButton2},
      {"y", KeyCode::JoystickButton3}, {"start", KeyCode::JoystickButton7}, {"dpup", KeyCode::UpArrow},
      {"dpdown", KeyCode::DownArrow},  {"dpleft", KeyCode::LeftArrow},      {"dpright", KeyCode::RightArrow},
      {"A", KeyCode::JoystickButton0}, {"paddle1", std::nullopt},           {"Up", std::nullopt},
  };
  for (auto [name, expected] : buttons) EXPECT_EQ(m.Button(name), expected) << '"' << name << '"';
}

TEST_F(InputTest, BackspaceErasesWhileTypingInsteadOfGoingBack) {
  const KeyMap m = KeyMap::Default();
  EXPECT_EQ(m.Key("Backspace", true), KeyCode::Backspace);
  EXPECT_EQ(m.Key("Escape", true), KeyCode::Escape);
  EXPECT_EQ(m.Key("Backspace"), KeyCode::Escape);
  Input::StartTextInput();
  EXPECT_EQ(m.Key("Backspace"), KeyCode::Backspace) << "the default follows the text input state";
}

TEST_F(InputTest, ShippedKeyMapMatchesTheBuiltInCopy) {
  std::ifstream in(std::filesystem::path(FK_DEFAULT_ASSETS_DIR) / "Resources/Input/KeyMap.json");
  ASSERT_TRUE(in);
  test::LogCapture log(eng::LogLevel::Warning);
  // Starts non-empty so that the check below proves a successful parse clears it.
  std::string error = "unset";
  KeyMap shipped = KeyMap::FromJson(nlohmann::json::parse(in), &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << "every name in the file is known";
  EXPECT_TRUE(shipped == KeyMap::Default());
}

TEST_F(InputTest, KeyMapRejectsUnusableDocumentsAndSkipsUnknownNames) {
  // In turn: not an object, no format, an unsupported format, keys that are not an object, and a
  // controller that is not an object.
  const std::vector<const char*> broken = {
      R"([1, 2])",
      R"({"keys": {}})",
      R"({"format": 2, "keys": {}})",
      R"({"format": 1, "keys": ["Up"]})",
      R"({"format": 1, "controller": "a"})",
  };
  for (const char* doc : broken) {
    std::string error;
    KeyMap m = KeyMap::FromJson(nlohmann::json::parse(doc), &error);
    EXPECT_NE(error, "") << doc;
    // A rejected document gives an empty map, not the built-in one; falling back is left to Load.
    EXPECT_TRUE(m == KeyMap()) << doc;
  }

  test::LogCapture log(eng::LogLevel::Warning);
  std::string error;
  // Three entries are dropped with a warning each: a misspelt key, a number where a name belongs,
  // and "None", which gives no usable key. The rest of the document still counts, and a dropped
  // entry does not fall back to the built-in mapping: Keypad Enter ends up unmapped.
  KeyMap m = KeyMap::FromJson(nlohmann::json::parse(R"({"format": 1,
      "keys": {"Keypad Enter": "Enterr", "Home": "End", "Select": 13, "Find": "None"},
      "controller": {"b": "JoystickButton5"}})"),
                              &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(m.Key("Keypad Enter", false), std::nullopt);
  EXPECT_EQ(m.Key("Select", false), std::nullopt);
  EXPECT_EQ(m.Key("Find", false), std::nullopt);
  EXPECT_EQ(m.Key("Home", false), KeyCode::End) << "the table wins over the natural name";
  EXPECT_EQ(m.Button("b"), KeyCode::JoystickButton5);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("Enterr"));
}

TEST_F(InputTest, LoadFallsBackToTheBuiltInMapWhenTheResourceIsUnusable) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // Input/KeyMap.json, or none
    std::optional<KeyCode> keypadEnter;
    bool warns;
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt, KeyCode::Return, true},
      {"not JSON", "{\"format\": 1, \"keys\": {", KeyCode::Return, true},
      {"wrong format", R"({"format": 9})", KeyCode::Return, true},
      {"custom", R"({"format": 1, "keys": {"Keypad Enter": "Space"}})", KeyCode::Space, false},
  };
  const std::filesystem::path oldRoot = eng::Resources::Root();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    if (c.file) {
      std::filesystem::create_directories(dir.path() / "Input");
      std::ofstream(dir.path() / "Input/KeyMap.json") << *c.file;
    }
    eng::Resources::SetRoot(dir.path());
    test::LogCapture log(eng::LogLevel::Warning);
    KeyMap m = KeyMap::Load();
    // The built-in map sends Keypad Enter to Return and the custom one to Space, so this one key
    // tells which map was loaded.
    EXPECT_EQ(m.Key("Keypad Enter", false), c.keypadEnter);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning) > 0, c.warns);
  }
  // The folders of the cases are gone by now, so the root must not stay on the last one.
  eng::Resources::SetRoot(oldRoot);
}

}  // namespace
}  // namespace input_test
