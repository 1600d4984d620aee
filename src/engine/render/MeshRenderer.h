#pragma once
// Draws the mesh of the MeshFilter on its element, tinted by the material's colour, sorted with the other
// renderers and the canvases.
#include "engine/render/Camera.h"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  ENG_OBJECT(MeshRenderer, Renderer)
  // The camera that draws it: when set, the mesh is drawn through that camera's view and only while the
  // camera is enabled (an overlay that belongs to a camera goes away with it). Unset: the main camera.
  Ref<Camera> camera;

  void Draw(DrawList& list, const Camera& cam) override;
};

}  // namespace eng
