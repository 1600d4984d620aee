/*
 * Expands the indexed mesh of the element's MeshFilter into one draw command of screen-space
 * triangles. Draw settles the camera, mesh and tint first; the early returns come before
 * list.Add(), so they leave no empty command behind.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"

namespace eng {

ENG_REGISTER(MeshRenderer, "MeshRenderer") {
  t.Field("camera", &MeshRenderer::camera);
}

void MeshRenderer::Draw(DrawList& list, const Camera& mainCam) {
  const Camera* cam = &mainCam;
  // A reference that is set but resolves to null draws nothing; it does not fall back to the main
  // camera.
  if (camera.raw()) {
    cam = camera.get();
    if (!cam || !cam->activeAndEnabled()) return;
  }
  const MeshFilter* filter = element().GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh.get() : nullptr;
  if (!mesh || mesh->triangles().size() < 3) return;

  const Material* mat = renderMaterial();
  const Color tint = mat ? mat->color : Color{};
  if (tint.a <= 0) return;
  const auto& pos = mesh->vertices();
  const auto& colors = mesh->colors();
  const auto& uv = mesh->uv();
  // Requiring equal counts keeps uv[k] in range below; on a mismatch the mesh is drawn without its
  // texture.
  const bool textured = mat && mat->mainTexture && uv.size() == pos.size();
  const Mat4 m = transform().localToWorld();
  const auto n = static_cast<int>(pos.size());

  DrawCommand& cmd = list.Add();
  const auto& tris = mesh->triangles();
  // Leftover indices are dropped: 8 indices reserve room for 6 vertices, two triangles.
  cmd.vertices.reserve(tris.size() - tris.size() % 3);
  for (size_t t = 0; t + 3 <= tris.size(); t += 3) {
    const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    for (int i : {a, b, c}) {
      const auto k = static_cast<size_t>(i);
      const Color vc = k < colors.size() ? colors[k] : Color{};
      UIVertex v;
      v.position = cam->WorldToScreen(Vec3(m * Vec4(pos[k], 1)));
      v.color = {vc.r * tint.r, vc.g * tint.g, vc.b * tint.b, vc.a * tint.a};
      v.uv0 = textured ? uv[k] : Vec2(0, 0);
      cmd.vertices.push_back(v);
    }
  }
  cmd.texture = textured ? mat->mainTexture.get() : nullptr;
  cmd.grey = mat && mat->grey();
  cmd.source = this;
}

}  // namespace eng
