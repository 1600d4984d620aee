#include "engine/render/DrawList.h"

namespace eng {

DrawCommand& DrawList::Add() {
  if (count_ == commands_.size()) commands_.emplace_back();
  DrawCommand& c = commands_[count_++];
  // Reset field by field: clear() keeps the vertex and text capacity of earlier frames.
  c.vertices.clear();
  c.texture = nullptr;
  c.grey = false;
  c.clipped = false;
  c.clip = Rect{};
  c.source = nullptr;
  c.text.clear();
  return c;
}

}  // namespace eng
