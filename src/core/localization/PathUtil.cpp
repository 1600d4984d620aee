/*
 * Finds the resource name by climbing from the file's folder to the nearest one whose name ends in
 * "Resources", then cutting that folder's path out of the input. Running out of folders gives
 * nothing.
 */
#include "core/localization/PathUtil.h"

namespace game {

namespace {

// The directory part, or nothing when the path has none.
std::optional<std::string> DirectoryOf(const std::string& p) {
  const size_t cut = p.find_last_of("/\\");
  if (cut == std::string::npos) return std::nullopt;
  // Keeps the separator, so the parent of "/a" is "/" and not an empty string.
  if (cut == 0) return std::string(p.substr(0, 1));
  return p.substr(0, cut);
}

// "C:/x" gives "C:/", "C:x" gives "C:", "/x" gives "/", and a relative path gives an empty string.
std::string RootOf(std::string_view p) {
  if (p.size() >= 2 && p[1] == ':') {
    if (p.size() >= 3 && (p[2] == '/' || p[2] == '\\')) return std::string(p.substr(0, 3));
    return std::string(p.substr(0, 2));
  }
  if (!p.empty() && (p[0] == '/' || p[0] == '\\')) return std::string(p.substr(0, 1));
  return {};
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::optional<std::string> PathUtil::GetResourcePath(std::string_view path, bool withExt) {
  const std::string root = RootOf(path);
  std::string dir(path);
  for (int i = 0; i < 100; ++i) {
    auto up = DirectoryOf(dir);
    if (!up) return std::nullopt;
    dir = *up;
    if (EndsWith(dir, "Resources")) break;
    // The parent of "/" is "/" again, so the climb has to stop at the root.
    if (dir == root) return std::nullopt;
  }
  std::string prefix = dir;
  for (char& c : prefix)
    if (c == '\\') c = '/';
  prefix += "/";
  std::string name(path);
  for (size_t pos = 0; !prefix.empty() && (pos = name.find(prefix, pos)) != std::string::npos;)
    name.erase(pos, prefix.size());
  if (withExt) return name;
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace game
