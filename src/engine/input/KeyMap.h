#pragma once
// Which KeyCode a platform key or controller button produces. The table is data (resource
// "Input/KeyMap") so a new TV remote or pad can be supported without a build:
//   {"format":1, "keys":{"Up":"UpArrow",...}, "controller":{"a":"JoystickButton0",...},
//    "textKeys":{"Backspace":"Backspace"}}
// Keys are SDL key names, buttons SDL game-controller button names; both match ignoring case.
// "textKeys" override "keys" while text is being typed, so Backspace (Back elsewhere) can erase.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"

namespace eng {

class KeyMap {
 public:
  // An empty map with `error` set when the document is unusable as a whole; entries naming an
  // unknown KeyCode are skipped with a warning.
  static KeyMap FromJson(const nlohmann::json& doc, std::string* error = nullptr);
  // The built-in copy of the shipped table, for when the resource is missing or broken.
  static KeyMap Default();
  // The resource "Input/KeyMap", or Default() with a warning when it is missing or malformed.
  static KeyMap Load();

  // The table first, then the key's natural name: letters, digits, "F1".."F12", "Up"/"Down"/
  // "Left"/"Right" and KeyCode names, so typing works with keys nobody listed.
  std::optional<KeyCode> Key(std::string_view sdlKeyName, bool textEditing = Input::textInputActive()) const;
  std::optional<KeyCode> Button(std::string_view controllerButton) const;

  friend bool operator==(const KeyMap&, const KeyMap&) = default;

 private:
  using Table = std::map<std::string, KeyCode, std::less<>>;  // by lower-cased name
  Table keys_, buttons_, textKeys_;
};

}  // namespace eng
