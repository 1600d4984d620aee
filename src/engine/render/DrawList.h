#pragma once
// What the UI hands the render backend each frame: triangle lists in screen pixels, sorted back to front.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace eng {

class Texture;
class Object;

struct UIVertex {
  Vec3 position{0, 0, 0};
  Color color{1, 1, 1, 1};
  Vec2 uv0{0, 0};
};

struct DrawCommand {
  // Three vertices per triangle. Screen pixels, origin at the bottom-left corner.
  std::vector<UIVertex> vertices;
  const Texture* texture = nullptr;  // null draws untextured (white times the vertex colour)
  bool grey = false;                 // desaturate the texture (the grey material)
  bool clipped = false;
  Rect clip;                       // screen pixels, when clipped
  const Object* source = nullptr;  // the graphic or renderer it came from, for tests and tools
  std::string text;                // the visible text of a text graphic, for tests and tools
};

// Reused from frame to frame, so steady frames do not allocate.
class DrawList {
 public:
  DrawCommand& Add();
  void Clear() { count_ = 0; }
  size_t size() const { return count_; }
  const DrawCommand& operator[](size_t i) const { return commands_[i]; }
  DrawCommand& operator[](size_t i) { return commands_[i]; }
  const DrawCommand* begin() const { return commands_.data(); }
  const DrawCommand* end() const { return commands_.data() + count_; }

 private:
  std::vector<DrawCommand> commands_;
  size_t count_ = 0;
};

}  // namespace eng
