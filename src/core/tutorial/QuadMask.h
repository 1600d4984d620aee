#pragma once
// A screen mask with one rectangular hole, the spotlight's library twin: it builds its own eight-vertex
// mesh with a material of the scene's choice. Like the spotlight it only draws and never takes taps.
#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace KelmPlugin {

class QuadMask : public eng::Behaviour {
 public:
  ENG_OBJECT(QuadMask, eng::Behaviour)

  // The camera to cover; when none at start, the camera on the mask's own element.
  eng::Ref<eng::Camera> Camera;
  eng::Ref<eng::Material> Material;
  // At start, hang the mask at the camera's near-plane distance.
  bool UseCameraZ = true;

  eng::Rect rect;
  eng::Ref<eng::Mesh> mesh;
  // Outer bottom-left, top-left, top-right, bottom-right, then the hole's corners in the same order.
  std::array<eng::Vec3, 8> verts{};
  eng::Vec2 cornerScreen{0, 0};
  float screenRate = 0;

  // The result of GetWorldCorners, shared by every call.
  static std::array<eng::Vec3, 4> mSides;

  void Set(const eng::Rect& pixels);
  void SetByWorld(const eng::Vec3& world, const eng::Vec2& size);

  // The four corners of the camera's view at `depth` in front of it (bottom-left, top-left, top-right,
  // bottom-right), in world space or in `relativeTo`'s local space. Returns mSides itself, overwritten by
  // the next call: copy the corners to keep them.
  static std::array<eng::Vec3, 4>& GetWorldCorners(const eng::Camera* camera, float depth,
                                                   const eng::Transform* relativeTo);
  // The screen's width and height in pixels.
  static eng::Vec2 screenSize();

  void OnFirstRun() override;

 private:
  // Measures the screen and builds the mesh, once.
  void Start();

  bool started_ = false;
  bool ready_ = false;
  std::unique_ptr<eng::Mesh> ownMesh_;
};

}  // namespace KelmPlugin
