/*
 * Turns raw key, pointer, text and wheel events into one consistent snapshot per frame. The Queue
 * functions append to a list under a mutex; BeginFrame swaps that list out, clears the last
 * frame's edges and applies the events in order, after which the getters simply read the shared
 * state. Reset discards what is queued and converts held inputs into up edges for the following
 * BeginFrame. InputService hooks this into a World's input phase. The getters take no lock, so
 * they belong on the thread that runs BeginFrame.
 */
#include "engine/input/Input.h"

#include <array>
#include <bitset>
#include <cctype>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Reflection.h"

namespace eng {

namespace {

// Sizes the key bitsets; usable indexes run from 1 to 399, as 0 is None.
constexpr int kKeyCount = static_cast<int>(KeyCode::Count_);

struct NamedKey {
  KeyCode code;
  const char* name;
};

std::vector<NamedKey> BuildNames() {
  std::vector<NamedKey> v = {
      {KeyCode::None, "None"},
      {KeyCode::Backspace, "Backspace"},
      {KeyCode::Tab, "Tab"},
      {KeyCode::Raw10, "Raw10"},
      {KeyCode::Return, "Return"},
      {KeyCode::Pause, "Pause"},
      {KeyCode::Escape, "Escape"},
      {KeyCode::Space, "Space"},
      {KeyCode::Delete, "Delete"},
      {KeyCode::UpArrow, "UpArrow"},
      {KeyCode::DownArrow, "DownArrow"},
      {KeyCode::RightArrow, "RightArrow"},
      {KeyCode::LeftArrow, "LeftArrow"},
      {KeyCode::Insert, "Insert"},
      {KeyCode::Home, "Home"},
      {KeyCode::End, "End"},
      {KeyCode::PageUp, "PageUp"},
      {KeyCode::PageDown, "PageDown"},
      {KeyCode::RightShift, "RightShift"},
      {KeyCode::LeftShift, "LeftShift"},
      {KeyCode::RightControl, "RightControl"},
      {KeyCode::LeftControl, "LeftControl"},
      {KeyCode::RightAlt, "RightAlt"},
      {KeyCode::LeftAlt, "LeftAlt"},
      {KeyCode::Menu, "Menu"},
  };
  // The names of the numbered runs have to outlive the table, so they are kept in statics.
  static const std::array<std::string, 10> alpha = [] {
    std::array<std::string, 10> a;
    for (int i = 0; i < 10; ++i) a[i] = "Alpha" + std::to_string(i);
    return a;
  }();
  static const std::array<std::string, 26> letters = [] {
    std::array<std::string, 26> a;
    for (int i = 0; i < 26; ++i) a[i] = std::string(1, static_cast<char>('A' + i));
    return a;
  }();
  static const std::array<std::string, 12> fkeys = [] {
    std::array<std::string, 12> a;
    for (int i = 0; i < 12; ++i) a[i] = "F" + std::to_string(i + 1);
    return a;
  }();
  static const std::array<std::string, 12> buttons = [] {
    std::array<std::string, 12> a;
    for (int i = 0; i < 12; ++i) a[i] = "JoystickButton" + std::to_string(i);
    return a;
  }();
  // Pairs names[i] with first + i, so the enumerators of a run must stay consecutive: Alpha0 is
  // 48, and i = 3 gives 51 with "Alpha3".
  auto run = [&v](KeyCode first, const auto& names) {
    for (size_t i = 0; i < names.size(); ++i)
      v.push_back({static_cast<KeyCode>(static_cast<int>(first) + static_cast<int>(i)), names[i].c_str()});
  };
  run(KeyCode::Alpha0, alpha);
  run(KeyCode::A, letters);
  run(KeyCode::F1, fkeys);
  run(KeyCode::JoystickButton0, buttons);
  return v;
}

// Built on first call, so the static initialiser that registers the enum names can already use it.
const std::vector<NamedKey>& Names() {
  static const std::vector<NamedKey> names = BuildNames();
  return names;
}

// The casts matter because std::tolower is undefined for negative char values, which UTF-8 bytes
// can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Templates may write key fields by name.
[[maybe_unused]] const bool g_keyNamesRegistered = [] {
  std::vector<std::pair<std::string, int64_t>> names;
  for (const auto& n : Names()) names.emplace_back(n.name, static_cast<int64_t>(n.code));
  RegisterEnum<KeyCode>(std::move(names));
  return true;
}();

// One struct for all kinds; `kind` decides which fields Apply reads, and the others keep their
// defaults.
struct Event {
  enum class Kind { Key, Pointer, Move, Text, Wheel } kind = Kind::Key;
  KeyCode key = KeyCode::None;
  bool down = false;
  bool touch = false;
  Vec2 pos{0, 0};
  float wheel = 0;
  std::string text{};
};

struct InputState {
  // Backends may queue from an event-watch thread; everything else is main-thread frame state.
  std::mutex queueMutex;
  std::vector<Event> queue;
  std::vector<Event> applying;  // reused so a frame does not allocate

  // `held` lasts across frames, `down` and `up` for one frame, and `pendingUp` carries releases
  // from Reset to the next BeginFrame.
  std::bitset<kKeyCount> held, down, up, pendingUp;
  bool anyDown = false;

  Vec2 pointer{0, 0};
  bool pointerHeld = false, pointerDown = false, pointerUp = false, pointerPendingUp = false;
  bool touch = false;
  float wheel = 0;
  std::string text;

  bool textActive = false;
  std::function<void(bool)> textHook;
};

InputState& State() {
  static InputState s;
  return s;
}

// Gives -1 for None and out-of-range codes. Callers must test for it, since bitset's operator[]
// does no bounds check.
int Index(KeyCode k) {
  int i = static_cast<int>(k);
  return (i > 0 && i < kKeyCount) ? i : -1;
}

void Push(Event e) {
  InputState& s = State();
  std::lock_guard lock(s.queueMutex);
  s.queue.push_back(std::move(e));
}

// Edges are set only when the held state really changes. A press and release in one frame leave
// held false with down and up both true, and a repeated press of a held key changes nothing.
void Apply(InputState& s, const Event& e) {
  switch (e.kind) {
    case Event::Kind::Key: {
      int i = Index(e.key);
      if (i < 0) return;
      if (e.down && !s.held[i]) {
        s.held[i] = true;
        s.down[i] = true;
        s.anyDown = true;
      } else if (!e.down && s.held[i]) {
        s.held[i] = false;
        s.up[i] = true;
      }
      return;
    }
    // Position and touch flag are taken even when the button state does not change, so an edge is
    // always seen together with the position it happened at.
    case Event::Kind::Pointer:
      s.pointer = e.pos;
      s.touch = e.touch;
      if (e.down && !s.pointerHeld) {
        s.pointerHeld = true;
        s.pointerDown = true;
      } else if (!e.down && s.pointerHeld) {
        s.pointerHeld = false;
        s.pointerUp = true;
      }
      return;
    case Event::Kind::Move:
      s.pointer = e.pos;
      s.touch = e.touch;
      return;
    case Event::Kind::Text:
      s.text += e.text;
      return;
    case Event::Kind::Wheel:
      // Several wheel events in a frame add up: 1, 1 and -0.5 read as 1.5.
      s.wheel += e.wheel;
      return;
  }
}

// The hook hears only real changes, and the flag is set first, so a hook that asks textInputActive
// gets the new value.
void SetTextActive(bool active) {
  InputState& s = State();
  if (s.textActive == active) return;
  s.textActive = active;
  if (s.textHook) s.textHook(active);
}

}  // namespace

// Searches the static table in order; the returned pointer stays valid until static destruction.
const char* KeyName(KeyCode k) {
  for (const auto& n : Names())
    if (n.code == k) return n.name;
  return "";
}

bool KeyFromName(std::string_view name, KeyCode& out) {
  for (const auto& n : Names())
    if (SameIgnoringCase(name, n.name)) {
      out = n.code;
      return true;
    }
  return false;
}

bool Input::GetKey(KeyCode k) {
  int i = Index(k);
  return i >= 0 && State().held[i];
}

bool Input::GetKeyDown(KeyCode k) {
  int i = Index(k);
  return i >= 0 && State().down[i];
}

bool Input::GetKeyUp(KeyCode k) {
  int i = Index(k);
  return i >= 0 && State().up[i];
}

// Stays true for the whole frame even if the key was released within it.
bool Input::anyKeyDown() {
  return State().anyDown;
}
Vec2 Input::pointerPosition() {
  return State().pointer;
}
bool Input::GetPointer() {
  return State().pointerHeld;
}
bool Input::GetPointerDown() {
  return State().pointerDown;
}
bool Input::GetPointerUp() {
  return State().pointerUp;
}
bool Input::pointerIsTouch() {
  return State().touch;
}
float Input::wheelDelta() {
  return State().wheel;
}
// Refers to the shared string, which BeginFrame and Reset clear, so copy it to keep the text
// longer.
const std::string& Input::textInput() {
  return State().text;
}

void Input::StartTextInput() {
  SetTextActive(true);
}
void Input::StopTextInput() {
  SetTextActive(false);
}
bool Input::textInputActive() {
  return State().textActive;
}

// An empty function removes the hook. A new one is called at once only if text input is active; it
// is not told about the inactive state.
void Input::SetTextInputHook(std::function<void(bool)> hook) {
  InputState& s = State();
  s.textHook = std::move(hook);
  if (s.textHook && s.textActive) s.textHook(true);
}

void Input::QueueKey(KeyCode k, bool down) {
  Push({.kind = Event::Kind::Key, .key = k, .down = down});
}

void Input::QueuePointer(Vec2 pos, bool down, bool touch) {
  Push({.kind = Event::Kind::Pointer, .down = down, .touch = touch, .pos = pos});
}

void Input::QueuePointerMove(Vec2 pos, bool touch) {
  Push({.kind = Event::Kind::Move, .touch = touch, .pos = pos});
}

void Input::QueueText(std::string utf8) {
  if (!utf8.empty()) Push({.kind = Event::Kind::Text, .text = std::move(utf8)});
}

void Input::QueueWheel(float dy) {
  if (dy != 0) Push({.kind = Event::Kind::Wheel, .wheel = dy});
}

void Input::BeginFrame() {
  InputState& s = State();
  // Emptied before the swap so the queue receives an empty vector. The two buffers trade places
  // each frame and keep their capacity.
  s.applying.clear();
  {
    // The lock covers only the swap, so a queuing thread is hardly held up, and events queued from
    // here on wait for the next frame.
    std::lock_guard lock(s.queueMutex);
    std::swap(s.applying, s.queue);
  }
  s.down.reset();
  // Starts from the releases Reset left behind instead of clearing, and the events applied below
  // add to them. The pointer gets the same treatment.
  s.up = s.pendingUp;
  s.pendingUp.reset();
  s.anyDown = false;
  s.pointerDown = false;
  s.pointerUp = std::exchange(s.pointerPendingUp, false);
  s.wheel = 0;
  s.text.clear();
  // Has to follow the clearing above, or this frame's edges, wheel and text would be wiped.
  for (const Event& e : s.applying) Apply(s, e);
}

void Input::Reset() {
  InputState& s = State();
  {
    std::lock_guard lock(s.queueMutex);
    // Release events may be lost here without leaving keys stuck, because held is cleared below
    // and a late release of a key not held is ignored.
    s.queue.clear();
  }
  // Merged rather than assigned: on a second Reset before BeginFrame, held is already empty, and
  // an assignment would lose the pending releases.
  s.pendingUp |= s.held;
  s.held.reset();
  s.down.reset();
  s.up.reset();
  s.anyDown = false;
  s.pointerPendingUp = s.pointerPendingUp || s.pointerHeld;
  s.pointerHeld = s.pointerDown = s.pointerUp = false;
  s.wheel = 0;
  s.text.clear();
}

// The world is given this object's address, so the service must stay where it is until it is
// removed.
InputService::InputService(World& w, std::function<void()> pump) : world_(&w), pump_(std::move(pump)) {
  world_->AddService(this);
}

InputService::~InputService() {
  if (world_) world_->RemoveService(this);
}

void InputService::OnInputPhase() {
  // Pumping first lets events the platform delivers now count in this frame instead of the next.
  if (pump_) pump_();
  Input::BeginFrame();
}

// Resuming does nothing: a key kept down throughout reads as up until another press event arrives.
void InputService::OnApplicationPause(bool paused) {
  if (paused) Input::Reset();
}

void InputService::OnApplicationQuit() {
  // The world is on its way out; after this it may be gone before we are.
  world_->RemoveService(this);
  // Null tells the destructor that removal has already happened, so it does not touch a world that
  // may be gone.
  world_ = nullptr;
}

}  // namespace eng
