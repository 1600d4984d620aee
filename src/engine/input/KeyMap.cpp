/*
 * Turns SDL key and controller-button names into KeyCode values through three tables filled from
 * JSON. Load fetches the resource text, FromJson checks it and fills the tables section by
 * section, and a document rejected as a whole is replaced by Default. Lookups go through Find; Key
 * then tries NaturalKey for a name no table holds, while Button gives up. Filling and lookup both
 * pass names through Lower, so the two sides must keep folding case the same way.
 */
#include "engine/input/KeyMap.h"

#include <cctype>

#include "engine/JsonGuard.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace eng {

namespace {

// Keep in step with assets/Resources/Input/KeyMap.json; a test compares the two.
constexpr const char* kDefaultMap = R"({
  "format": 1,
  "keys": {
    "Return": "Return", "Keypad Enter": "Return", "\n": "Return", "Select": "Return",
    "Escape": "Escape", "Backspace": "Escape", "AC Back": "Escape",
    "Menu": "Menu", "Application": "Menu",
    "Up": "UpArrow", "Down": "DownArrow", "Left": "LeftArrow", "Right": "RightArrow",
    "Space": "Space", "Tab": "Tab", "Delete": "Delete", "Insert": "Insert",
    "Home": "Home", "End": "End", "PageUp": "PageUp", "PageDown": "PageDown", "Pause": "Pause",
    "Left Shift": "LeftShift", "Right Shift": "RightShift",
    "Left Ctrl": "LeftControl", "Right Ctrl": "RightControl",
    "Left Alt": "LeftAlt", "Right Alt": "RightAlt"
  },
  "controller": {
    "a": "JoystickButton0", "b": "JoystickButton1", "x": "JoystickButton2", "y": "JoystickButton3",
    "leftshoulder": "JoystickButton4", "rightshoulder": "JoystickButton5",
    "back": "JoystickButton6", "start": "JoystickButton7",
    "leftstick": "JoystickButton8", "rightstick": "JoystickButton9", "guide": "JoystickButton10",
    "dpup": "UpArrow", "dpdown": "DownArrow", "dpleft": "LeftArrow", "dpright": "RightArrow"
  },
  "textKeys": {
    "Backspace": "Backspace"
  }
})";

constexpr const char* kTag = "KeyMap";

// Folds byte by byte. The cast to unsigned char matters because std::tolower is undefined for
// negative values, which bytes of non-ASCII names can be where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A template because KeyMap::Table is private and cannot be named from a free function.
template <class Table>
std::optional<KeyCode> Find(const Table& m, std::string_view name) {
  auto it = m.find(Lower(name));
  if (it == m.end()) return std::nullopt;
  return it->second;
}

// Fills `out` from one section; false when the section is present but not an object.
template <class Table>
bool ReadSection(const nlohmann::json& doc, const char* section, Table& out) {
  auto it = doc.find(section);
  // A missing section leaves its table empty and is no error, so {"format":1} alone is a valid map
  // in which Key answers from NaturalKey.
  if (it == doc.end()) return true;
  if (!it->is_object()) return false;
  for (const auto& [name, value] : it->items()) {
    KeyCode code;
    // The order of the tests matters: get_ref throws on a value that is not a string, and `code`
    // holds nothing until KeyFromName succeeds.
    if (!value.is_string() || !KeyFromName(value.template get_ref<const std::string&>(), code) ||
        code == KeyCode::None) {
      Log::Warning(kTag,
                   std::string(section) + ": \"" + LogExcerpt(name) + "\" maps to " +
                       LogExcerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) +
                       ", which is not a key; skipped");
      continue;
    }
    // Names that differ only in case share one entry and the last one read wins. Objects iterate
    // in byte order, so "up" beats "UP".
    out[Lower(name)] = code;
  }
  return true;
}

std::optional<KeyCode> NaturalKey(std::string_view name) {
  if (name.size() == 1) {
    auto c = static_cast<unsigned char>(name[0]);
    // Relies on KeyCode::A and the letters after it being consecutive, as the digits are from
    // Alpha0: "c" gives A + 99 - 97, two past A.
    if (std::isalpha(c)) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + std::tolower(c) - 'a');
    if (std::isdigit(c)) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + c - '0');
  }
  std::string lower = Lower(name);
  // The bare arrow words are translated here because the enum names carry the suffix "Arrow".
  if (lower == "up") return KeyCode::UpArrow;
  if (lower == "down") return KeyCode::DownArrow;
  if (lower == "left") return KeyCode::LeftArrow;
  if (lower == "right") return KeyCode::RightArrow;
  KeyCode code;
  // "F1".."F12" are KeyCode names too.
  if (KeyFromName(name, code) && code != KeyCode::None) return code;
  return std::nullopt;
}

}  // namespace

KeyMap KeyMap::FromJson(const nlohmann::json& doc, std::string* error) {
  // Failure returns a fresh KeyMap, so sections already read into `m` are dropped and callers
  // never see a half-filled table.
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return KeyMap();
  };
  if (!doc.is_object()) return fail("not a JSON object");
  auto format = doc.find("format");
  // The type test comes before get<int>, so 1.0 or "1" is refused and not converted.
  if (format == doc.end() || !format->is_number_integer() || format->get<int>() != 1)
    return fail("unsupported format (expected \"format\": 1)");
  KeyMap m;
  if (!ReadSection(doc, "keys", m.keys_)) return fail("\"keys\" is not an object");
  if (!ReadSection(doc, "controller", m.buttons_)) return fail("\"controller\" is not an object");
  if (!ReadSection(doc, "textKeys", m.textKeys_)) return fail("\"textKeys\" is not an object");
  // Cleared on success because Load tells success from failure by whether the string is empty.
  if (error) error->clear();
  return m;
}

KeyMap KeyMap::Default() {
  // Parsed once, on the first call; callers then receive copies.
  static const KeyMap m = FromJson(nlohmann::json::parse(kDefaultMap));
  return m;
}

KeyMap KeyMap::Load() {
  auto* text = Resources::Load<TextAsset>("Input/KeyMap");
  if (!text) {
    Log::Warning(kTag, "resource Input/KeyMap is missing; using the built-in key map");
    return Default();
  }
  nlohmann::json doc = ParseOutsideJson(text->text());
  if (doc.is_discarded()) {
    Log::Warning(kTag, "Input/KeyMap is not valid JSON; using the built-in key map");
    return Default();
  }
  std::string error;
  // A loaded map replaces the built-in one and is not merged with it. Skipped entries leave
  // `error` empty, so they do not trigger the fallback.
  KeyMap m = FromJson(doc, &error);
  if (!error.empty()) {
    Log::Warning(kTag, "Input/KeyMap: " + error + "; using the built-in key map");
    return Default();
  }
  return m;
}

std::optional<KeyCode> KeyMap::Key(std::string_view sdlKeyName, bool textEditing) const {
  // Names absent from textKeys_ still fall through to keys_, so that section needs to list only
  // the differences.
  if (textEditing)
    if (auto k = Find(textKeys_, sdlKeyName)) return k;
  if (auto k = Find(keys_, sdlKeyName)) return k;
  return NaturalKey(sdlKeyName);
}

std::optional<KeyCode> KeyMap::Button(std::string_view controllerButton) const {
  return Find(buttons_, controllerButton);
}

}  // namespace eng
