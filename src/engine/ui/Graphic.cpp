/*
 * Builds and caches the mesh of a UI graphic. Mesh() compares the dirty flag, rect, colour and any
 * subclass inputs with the last build; when something differs it runs OnPopulateMesh and then the
 * enabled mesh effects on the same builder. Effects mark the graphics on their element dirty when
 * they are switched on or off, so the next Mesh() call includes or drops them.
 */
#include "engine/ui/Graphic.h"

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

ENG_REGISTER(MeshEffect, "MeshEffect") {}
ENG_REGISTER(Graphic, "Graphic") {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  t.Property("material", &Graphic::materialRef, &Graphic::set_materialRef);
}
ENG_REGISTER(MaskableGraphic, "MaskableGraphic") {
  t.Field("maskable", &MaskableGraphic::maskable);
}

void MeshBuilder::AddQuad(const UIVertex (&v)[4]) {
  // Read before the vertices are added, so the indices count from this quad. With 4 vertices
  // already present the triangles are (4,5,6) and (6,7,4).
  int start = vertCount();
  for (const auto& x : v) verts_.push_back(x);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void MeshBuilder::AddRect(const Rect& r, const Color& c, const Vec4& uv) {
  UIVertex v[4] = {{{r.xMin(), r.yMin(), 0}, c, {uv.x, uv.y}},
                   {{r.xMin(), r.yMax(), 0}, c, {uv.x, uv.w}},
                   {{r.xMax(), r.yMax(), 0}, c, {uv.z, uv.w}},
                   {{r.xMax(), r.yMin(), 0}, c, {uv.z, uv.y}}};
  AddQuad(v);
}

// Repeats shared vertices: one quad with 4 vertices and 6 indices gives 6 entries.
void MeshBuilder::GetTriangleStream(std::vector<UIVertex>& out) const {
  out.clear();
  out.reserve(indices_.size());
  for (int i : indices_)
    if (i >= 0 && i < vertCount()) out.push_back(verts_[static_cast<size_t>(i)]);
}

// Replaces the mesh with unshared vertices, one index each. The stream must not be this builder's
// own verts(), which Clear empties first.
void MeshBuilder::SetTriangleStream(const std::vector<UIVertex>& stream) {
  Clear();
  for (const auto& v : stream) {
    indices_.push_back(vertCount());
    verts_.push_back(v);
  }
  // Drops the indices of an incomplete last triangle: 8 vertices keep 6 indices.
  indices_.resize(indices_.size() - indices_.size() % 3);
}

namespace {
// A mesh effect changed: the graphic on its element rebuilds.
void DirtyGraphicOf(Behaviour& b) {
  for (Graphic* g : b.element().GetComponents<Graphic>()) g->MarkMeshDirty();
}
}  // namespace

void MeshEffect::OnEnabled() {
  DirtyGraphicOf(*this);
}
void MeshEffect::OnDisabled() {
  DirtyGraphicOf(*this);
}

// A null material_ means the default, so set_material(nullptr) goes back to it.
Material* Graphic::material() const {
  return material_ ? material_.get() : defaultMaterial();
}

void Graphic::set_material(Material* m) {
  material_ = Ref<Material>(m);
  MarkMaterialDirty();
}

Ref<Material> Graphic::materialRef() const {
  return material_;
}
void Graphic::set_materialRef(Ref<Material> m) {
  set_material(m.get());
}

const Texture* Graphic::mainTexture() const {
  Material* m = material();
  return m ? m->mainTexture.get() : nullptr;
}

Canvas* Graphic::canvas() const {
  return Canvas::Of(element());
}

// Adds a rect to an element that has none, so even this const call can change the element.
RectTransform& Graphic::rectTransform() const {
  if (!element().rectTransform()) element().SetHasRect(true);
  return *element().rectTransform();
}

void Graphic::OnEnabled() {
  MarkMeshDirty();
}
void Graphic::OnDisabled() {}

void Graphic::OnPopulateMesh(MeshBuilder& mb) {
  Rect r = rectTransform().rect();
  mb.AddRect(r, color, {0, 0, 1, 1});
}

const MeshBuilder& Graphic::Mesh() {
  Rect r = rectTransform().rect();
  bool changed = InputsChanged();  // always asked, so subclasses can update what they compare against
  if (meshDirty_ || changed || !(r == builtRect_) || !(color == builtColor_)) {
    // Cleared before building, so a failed build is not retried each call and a MarkMeshDirty made
    // during the build still counts for the next one.
    meshDirty_ = false;
    builtRect_ = r;
    builtColor_ = color;
    mesh_.Clear();
    // A failing graphic draws nothing until its inputs change, and says so once rather than every frame.
    try {
      OnPopulateMesh(mesh_);
      for (auto& c : element().components())
        if (auto* fx = dynamic_cast<MeshEffect*>(c.get()); fx && fx->activeAndEnabled())
          fx->ModifyMesh(mesh_);
    } catch (const std::exception& e) {
      mesh_.Clear();
      Log::Exception(e, "mesh of " + DescribeObject(this));
    } catch (...) {
      mesh_.Clear();
      Log::UnknownException("mesh of " + DescribeObject(this));
    }
  }
  return mesh_;
}

// Starts at the parent, so a mask on the graphic's own element does not count.
int MaskableGraphic::stencilDepth() const {
  int depth = 0;
  Canvas* c = canvas();
  for (const Element* p = element().parent(); p; p = p->parent()) {
    if (auto* m = p->GetComponent<RectMask>(); m && m->activeAndEnabled()) ++depth;
    // Tested after counting, so a mask on the canvas element itself is included. Without a canvas
    // the walk goes up to the root.
    if (c && &c->element() == p) break;
  }
  return depth;
}

}  // namespace eng::ui
