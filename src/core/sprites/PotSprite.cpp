/*
 * Draws a texture on a quad centred on the component's origin. The setters only record a value and
 * raise a flag; OnFirstRun creates the material and the fixed texture coordinates, OnLateFrame
 * copies the recorded state into the quad and material, and Draw emits what was last copied.
 */
#include "core/sprites/PotSprite.h"

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/render/DrawList.h"

namespace KelmPlugin {

ENG_REGISTER(PotSprite, "KelmPlugin.PotSprite") {
  t.Field("Color", &PotSprite::Color);
}

namespace {
eng::Shader* ShaderFor(bool transparent) {
  return eng::Shader::Register(transparent ? PotSprite::kTransparentShader : PotSprite::kOpaqueShader);
}
}  // namespace

void PotSprite::SetTexture(eng::Texture* t) {
  if (texture_.get() == t) return;
  texture_ = eng::Ref<eng::Texture>(t);
  needUpdate_ = true;
}

void PotSprite::SetSize(eng::Vec2 s) {
  if (s == size_) return;
  size_ = s;
  needUpdate_ = true;
}

void PotSprite::SetTransparent(bool t) {
  if (t == transparent_) return;
  transparent_ = t;
  needUpdate_ = true;
}

// Values set earlier are kept: raising the flag here makes the next late frame apply them. Draw
// and OnLateFrame do nothing until this has run, as the material does not exist before.
void PotSprite::OnFirstRun() {
  material_ = std::make_unique<eng::Material>(ShaderFor(transparent_));
  sharedMaterial = eng::Ref<eng::Material>(material_.get());
  vertices_.fill(eng::Vec3(0, 0, 0));
  uv_ = {eng::Vec2(0, 0), eng::Vec2(0, 1), eng::Vec2(1, 1), eng::Vec2(1, 0)};
  colors_.fill(Color);
  started_ = true;
  needUpdate_ = true;
}

void PotSprite::OnLateFrame() {
  // Once set the flag stays, so a new Color shows on the next frame without a setter.
  if (!started_ || !needUpdate_) return;
  // The default size of 100 by 100 gives w = h = 1, so the corners lie at -0.5 and 0.5.
  const float w = size_.x * 0.01f, h = size_.y * 0.01f;
  vertices_ = {eng::Vec3(-w / 2, -h / 2, 0), eng::Vec3(-w / 2, h / 2, 0), eng::Vec3(w / 2, h / 2, 0),
               eng::Vec3(w / 2, -h / 2, 0)};
  colors_.fill(Color);
  material_->shader = ShaderFor(transparent_);
  material_->mainTexture = texture_;
}

void PotSprite::Draw(eng::DrawList& list, const eng::Camera& cam) {
  if (!started_) return;
  const eng::Mat4 m = transform().localToWorld();
  eng::DrawCommand& cmd = list.Add();
  // The command gets six vertices, not four: the index list 0, 1, 2, 2, 3, 0 is expanded into two
  // triangles, repeating the corners on the shared diagonal.
  for (int i : triangles_) {
    const eng::Vec3 w = eng::Vec3(m * eng::Vec4(vertices_[static_cast<size_t>(i)], 1));
    cmd.vertices.push_back(
        eng::UIVertex{cam.WorldToScreen(w), colors_[static_cast<size_t>(i)], uv_[static_cast<size_t>(i)]});
  }
  cmd.texture = material_->mainTexture.get();
  cmd.source = this;
}

}  // namespace KelmPlugin
