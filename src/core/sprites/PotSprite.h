#pragma once
// A texture on a flat quad sized in pixels (100 pixels to a world unit). The engine has no separate
// mesh renderer and filter, so the component is its own renderer and keeps the quad itself.
#include <array>
#include <memory>

#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace KelmPlugin {

class PotSprite : public eng::Renderer {
 public:
  ENG_OBJECT(PotSprite, eng::Renderer)
  static constexpr const char* kTransparentShader = "Unlit/Sprite/Transparent";
  static constexpr const char* kOpaqueShader = "Unlit/Sprite/Opaque";

  eng::Color Color{1, 1, 1, 1};

  eng::Texture* Texture() const { return texture_.get(); }
  void SetTexture(eng::Texture* t);
  eng::Vec2 Size() const { return size_; }
  void SetSize(eng::Vec2 s);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t);

  // The quad as last refreshed: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (local units).
  bool hasMesh() const { return started_; }
  const std::array<eng::Vec3, 4>& vertices() const { return vertices_; }
  const std::array<eng::Vec2, 4>& uv() const { return uv_; }
  const std::array<int, 6>& triangles() const { return triangles_; }
  const std::array<eng::Color, 4>& colors() const { return colors_; }
  eng::Material* quadMaterial() const { return material_.get(); }
  bool needUpdate() const { return needUpdate_; }

  void OnFirstRun() override;
  void OnLateFrame() override;
  void Draw(eng::DrawList& list, const eng::Camera& cam) override;

 private:
  eng::Ref<eng::Texture> texture_;
  eng::Vec2 size_{100, 100};
  bool transparent_ = false;
  bool needUpdate_ = false;
  bool started_ = false;
  std::array<eng::Vec3, 4> vertices_{};
  std::array<int, 6> triangles_{0, 1, 2, 2, 3, 0};
  std::array<eng::Color, 4> colors_{};
  std::array<eng::Vec2, 4> uv_{};
  std::unique_ptr<eng::Material> material_;
};

}  // namespace KelmPlugin
