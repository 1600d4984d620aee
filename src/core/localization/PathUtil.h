#pragma once
// Turns a file path under a "...Resources" folder into the name the resource loader knows it by.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class PathUtil {
 public:
  // "Assets/Game/Resources/UI/coin.png" -> "UI/coin.png" (or "UI/coin" without the extension);
  // nothing when no enclosing folder name ends with "Resources".
  static std::optional<std::string> GetResourcePath(std::string_view path, bool withExt);
};

}  // namespace game
