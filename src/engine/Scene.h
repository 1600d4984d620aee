#pragma once
// A scene: the roots of one loaded scene document, owned here; the world owns the scenes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Element;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<Element>>& roots() const { return roots_; }
  Element* FindRoot(std::string_view name) const;

 private:
  friend class World;
  friend class Element;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<Element>> roots_;
};

}  // namespace eng
