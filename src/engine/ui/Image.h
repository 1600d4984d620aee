/*
 * Declares two maskable graphics: Image draws a sprite whole, with fixed borders or partly filled,
 * and RawImage draws a chosen part of a plain texture. Both expose plain public fields, so edits
 * are found by InputsChanged comparing them with private copies.
 */
#pragma once
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Image : public MaskableGraphic {
 public:
  ENG_OBJECT(Image, MaskableGraphic)
  enum class Type { Simple, Sliced, Tiled, Filled };
  // The order matches the numbers registered in Image.cpp.
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins: Horizontal 0 left 1 right; Vertical 0 bottom 1 top; Radial90 0 bottom-left,
  // 1 top-left, 2 top-right, 3 bottom-right; Radial180 and Radial360 0 bottom, 1 left, 2 top, 3 right.
  Ref<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Radial fills clamp this to 0..3; the straight ones treat anything but 1 as 0.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Clamped to 0..1 when the mesh is built; at 0 a Filled image adds no geometry.
  float fillAmount = 1;
  bool preserveAspect = false;

  // Sizes the rect to the sprite's pixel size.
  void SetNativeSize();
  const Texture* mainTexture() const override;

 protected:
  void OnPopulateMesh(MeshBuilder& mb) override;
  bool InputsChanged() override;

 private:
  void Simple(MeshBuilder& mb, const Rect& r, const Vec4& uv);
  void Sliced(MeshBuilder& mb, const Rect& r, const Vec4& uv);
  void Filled(MeshBuilder& mb, const Rect& r, const Vec4& uv);
  // Values seen by the last InputsChanged call. They start equal to the public defaults, so an
  // untouched image reports no change.
  const Sprite* builtSprite_ = nullptr;
  Type builtType_ = Type::Simple;
  FillMethod builtMethod_ = FillMethod::Radial360;
  int builtOrigin_ = 0;
  bool builtClockwise_ = true;
  float builtAmount_ = 1;
  bool builtAspect_ = false;
};

class RawImage : public MaskableGraphic {
 public:
  ENG_OBJECT(RawImage, MaskableGraphic)
  Ref<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  const Texture* mainTexture() const override { return texture.get(); }

 protected:
  void OnPopulateMesh(MeshBuilder& mb) override;
  bool InputsChanged() override;

 private:
  Rect builtUv_{0, 0, 1, 1};
};

}  // namespace eng::ui
