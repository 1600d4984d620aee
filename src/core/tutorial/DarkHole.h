#pragma once
// The tutorial's spotlight: a half-transparent mesh hung just in front of a camera that darkens the whole
// screen except one rectangle. It only draws; taps reach whatever lies below it, inside the hole or not
// (the tutorial blocks input with a graphic of its own).
#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

class DarkHole : public eng::Behaviour {
 public:
  ENG_OBJECT(DarkHole, eng::Behaviour)

  // The spotlight, published when the component is created (reads as none once it is destroyed).
  static eng::Ref<DarkHole> ins;

  // The hole in world units from the centre of the screen; x, y is its lower-left corner.
  eng::Rect rect;
  // The darkening mesh: twelve vertices (outer top-right, top-left, bottom-right, bottom-left, then the
  // hole's top-right, top-left, bottom-left, bottom-right twice).
  eng::Ref<eng::Mesh> mesh;
  std::array<eng::Vec3, 12> verts{};
  // The visible screen in world units at the mask's depth, and screen pixels per world unit.
  eng::Vec2 cornerScreen{0, 0};
  float screenRate = 0;
  float Alpha = 0.5f;
  eng::Ref<eng::Camera> cam;

  // Darkens everything but the pixel rectangle (x, y lower-left, y up).
  void Set(const eng::Rect& pixels);
  // Darkens everything but a rectangle of `size` pixels centred on the world point's screen position.
  void SetByWorld(const eng::Vec3& world, const eng::Vec2& size);

  void OnCreated() override;
  void OnFirstRun() override;

 private:
  // Fits the mask to the camera and the screen; false (logged) when it cannot.
  bool Fit();
  void WriteColors();

  // The mesh made here when the scene brings none.
  std::unique_ptr<eng::Mesh> ownMesh_;
  // The renderer made here when the scene brings none.
  eng::Ref<eng::MeshRenderer> ownRenderer_;
  std::vector<eng::Color> colors_;
};

}  // namespace Game
