#pragma once
// Holds the mesh that the MeshRenderer on the same element draws.
#include "engine/Component.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
 public:
  ENG_OBJECT(MeshFilter, Component)
  Ref<Mesh> mesh;
};

}  // namespace eng
