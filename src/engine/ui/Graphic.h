#pragma once
// Graphics build a mesh in their rect's local space; the UI system transforms, tints and clips it.
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace eng::ui {

class Canvas;

class MeshBuilder {
 public:
  void Clear() {
    verts_.clear();
    indices_.clear();
  }
  int vertCount() const { return static_cast<int>(verts_.size()); }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  void AddVert(const Vec3& pos, const Color& color, const Vec2& uv) { verts_.push_back({pos, color, uv}); }
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  // Adds a quad from four vertices given BL, TL, TR, BR as triangles (0,1,2), (2,3,0).
  void AddQuad(const UIVertex (&v)[4]);
  // A quad over `r` with one colour; uv is (xMin, yMin, xMax, yMax).
  void AddRect(const Rect& r, const Color& c, const Vec4& uv);
  // Three vertices per triangle.
  void GetTriangleStream(std::vector<UIVertex>& out) const;
  void SetTriangleStream(const std::vector<UIVertex>& stream);
  std::vector<UIVertex>& verts() { return verts_; }
  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
};

// Edits the mesh of the graphic on the same element (in component order, while enabled).
class MeshEffect : public Behaviour {
 public:
  ENG_OBJECT(MeshEffect, Behaviour)
  virtual void ModifyMesh(MeshBuilder& mb) = 0;
  void OnEnabled() override;
  void OnDisabled() override;
};

// A component that narrows where its element can be hit.
struct IHitFilter {
  virtual ~IHitFilter() = default;
  virtual bool AcceptsHit(Vec2 screen, const Camera* eventCamera) = 0;
};

class Graphic : public Behaviour {
 public:
  ENG_OBJECT(Graphic, Behaviour)
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  Material* material() const;
  void set_material(Material* m);
  virtual Material* defaultMaterial() const { return Material::DefaultUI(); }
  Material* renderMaterial() const { return material(); }
  // The material as templates see it (null: the default).
  Ref<Material> materialRef() const;
  void set_materialRef(Ref<Material> m);
  // The texture to draw with (the sprite's, the raw texture, the text image); null draws white.
  virtual const Texture* mainTexture() const;

  Canvas* canvas() const;
  RectTransform& rectTransform() const;

  void MarkMeshDirty() { meshDirty_ = true; }
  void MarkLayoutDirty() { meshDirty_ = true; }
  void MarkMaterialDirty() { meshDirty_ = true; }
  void MarkAllDirty() { meshDirty_ = true; }

  // The mesh in local space, rebuilt when marked dirty or when its rect or colour changed.
  const MeshBuilder& Mesh();
  // The text to report in the draw list (text graphics only).
  virtual const std::string* drawText() const { return nullptr; }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // Default: a quad over the rect in the graphic's colour.
  virtual void OnPopulateMesh(MeshBuilder& mb);
  // Extra inputs whose change means a rebuild (text, fill amount...): override and call base.
  virtual bool InputsChanged() { return false; }

 private:
  Ref<Material> material_;
  MeshBuilder mesh_;
  bool meshDirty_ = true;
  Rect builtRect_;
  Color builtColor_;
};

class MaskableGraphic : public Graphic {
 public:
  ENG_OBJECT(MaskableGraphic, Graphic)
  bool maskable = true;
  // How many rect masks lie between this graphic and its canvas.
  int stencilDepth() const;
};

}  // namespace eng::ui
