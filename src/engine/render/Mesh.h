#pragma once
// A triangle mesh drawn by a MeshRenderer: positions in its element's local space, optional per-vertex
// colours and uvs, and a triangle list. Parts of the screen that no triangle covers stay untouched, so a
// mesh can leave holes in what it darkens.
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace eng {

class Mesh : public Asset {
 public:
  ENG_OBJECT(Mesh, Asset)

  const std::vector<Vec3>& vertices() const { return vertices_; }
  // Copies into the existing storage, so rewriting a mesh of the same size each frame does not allocate.
  void SetVertices(std::span<const Vec3> v) { vertices_.assign(v.begin(), v.end()); }
  // White when empty; otherwise one per vertex (missing ones draw white).
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::span<const Color> c) { colors_.assign(c.begin(), c.end()); }
  // Untextured when empty; otherwise one per vertex.
  const std::vector<Vec2>& uv() const { return uv_; }
  void SetUV(std::span<const Vec2> uv) { uv_.assign(uv.begin(), uv.end()); }
  // Three indices per triangle; a triangle with an index out of range is not drawn.
  const std::vector<int>& triangles() const { return triangles_; }
  void SetTriangles(std::span<const int> t) { triangles_.assign(t.begin(), t.end()); }

  int vertexCount() const { return static_cast<int>(vertices_.size()); }

 private:
  std::vector<Vec3> vertices_;
  std::vector<Color> colors_;
  std::vector<Vec2> uv_;
  std::vector<int> triangles_;
};

}  // namespace eng
