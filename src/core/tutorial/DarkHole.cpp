/*
 * Darkens a camera's view except for one rectangle by moving the vertices of a twelve-vertex band
 * mesh. A world point given to SetByWorld becomes a pixel rectangle for Set, which refits the mask
 * to the camera through Fit and then writes the hole's corners. Fit supplies what the conversion
 * relies on: cornerScreen, screenRate, the mesh and the outer vertices in verts. Set therefore
 * runs it first on each call and stops when it fails.
 */
#include "core/tutorial/DarkHole.h"

#include <algorithm>
#include <string>

#include "core/util/TransformExtensionMethods.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

ENG_REGISTER(DarkHole, "Game.DarkHole") {
  t.Field("Alpha", &DarkHole::Alpha).Field("cam", &DarkHole::cam);
}

eng::Ref<DarkHole> DarkHole::ins;

namespace {

constexpr int kVertexCount = 12;
// The band between the screen's edge and the hole, two triangles per side; the hole itself stays open.
// Top and bottom use the first copy of the hole corners, left and right the second.
constexpr int kTriangles[] = {0, 1, 5,  0, 5,  4,   // top
                              2, 0, 8,  2, 8,  11,  // right
                              3, 2, 7,  3, 7,  6,   // bottom
                              1, 3, 10, 1, 10, 9};  // left

// The darkening itself is black; the vertex alpha says how much.
eng::Material* DarkMaterial() {
  // Built on first use and shared by each mask that has to make its own renderer.
  static eng::Material* m = [] {
    auto* d = new eng::Material(eng::Shader::Find("Unlit/Sprite/Transparent"));  // lives for the process
    d->set_name("DarkHole");
    d->color = {0, 0, 0, 1};
    return d;
  }();
  return m;
}

// Measures from the camera's own pixel rectangle, not the screen's: with a rectangle starting at x
// 100 and 800 wide, screen x 500 gives (500 - 100) / 800 = 0.5.
eng::Vec2 ScreenToViewport(const eng::Camera& c, eng::Vec2 screen) {
  const eng::Rect px = c.pixelRect();
  return {(screen.x - px.x) / px.width, (screen.y - px.y) / px.height};
}

}  // namespace

void DarkHole::OnCreated() {
  ins = this;
}

void DarkHole::OnFirstRun() {
  Fit();
}

// Runs at the first run and again before each placement, so a changed camera or view size is
// picked up. The mesh and renderer are made only when needed; the position, measurements and outer
// corners are redone each time.
bool DarkHole::Fit() {
  eng::Camera* c = cam.get();
  if (!c) {
    eng::Log::Error("DarkHole", "camera is null ,darkhole will be disable!");
    return false;
  }
  auto* filter = element().GetOrAddComponent<eng::MeshFilter>();
  bool fresh = false;
  // True on the first fit, and again if something else has replaced the filter's mesh since;
  // otherwise the private copy is reused.
  if (const eng::Mesh* from = filter->mesh.get(); !from || from != ownMesh_.get()) {
    if (from && from->vertexCount() != kVertexCount) {
      eng::Log::Error("DarkHole", "the spotlight's mesh has " + std::to_string(from->vertexCount()) +
                                      " vertices instead of 12, darkhole will be disable!");
      return false;
    }
    // A copy of its own, as the scene's mesh may be a shared asset; with none in the scene, the standard
    // band mesh with its hole still at the screen's corners.
    auto own = std::make_unique<eng::Mesh>();
    own->set_name("DarkHole");
    if (from) {
      own->SetVertices(from->vertices());
      own->SetColors(from->colors());
      own->SetUV(from->uv());
      own->SetTriangles(from->triangles());
    } else {
      own->SetVertices(verts);
      own->SetTriangles(kTriangles);
      fresh = true;
    }
    ownMesh_ = std::move(own);
    filter->mesh = ownMesh_.get();
  }
  mesh = filter->mesh;
  if (element().GetComponent<eng::Renderer>() == nullptr) {
    ownRenderer_ = element().AddComponent<eng::MeshRenderer>();
    ownRenderer_->sharedMaterial = DarkMaterial();
  }
  if (ownRenderer_) ownRenderer_->camera = c;  // drawn through the camera it hangs in front of

  // One unit beyond the near plane, so that the mask is not clipped away.
  const float depth = c->nearClipPlane + 1;
  transform().set_localPosition({0, 0, depth});
  game::TransformExtensionMethods::CounteractLocalScale(transform());

  // The z passed to ViewportToWorld is a world depth, hence the camera's own z is added.
  const float z = c->transform().position().z + depth;
  eng::Vec3 corners[4] = {c->ViewportToWorld({0, 0, z}), c->ViewportToWorld({0, 1, z}),
                          c->ViewportToWorld({1, 1, z}), c->ViewportToWorld({1, 0, z})};
  // The corners become offsets from the mask, flattened to its plane. Read the origin only after
  // the mask has been moved above.
  const eng::Vec3 origin = transform().position();
  for (eng::Vec3& p : corners) {
    p -= origin;
    p.z = 0;
  }
  const eng::Vec3 &bl = corners[0], &tl = corners[1], &tr = corners[2], &br = corners[3];
  cornerScreen = {glm::distance(tl, tr), glm::distance(bl, tl)};
  // Written as a negation so that NaN is refused along with zero; the width is the divisor just
  // below.
  if (!(cornerScreen.x > 0)) {
    eng::Log::Error("DarkHole", "the camera shows nothing, darkhole will be disable!");
    return false;
  }
  // A view 1000 pixels wide that spans 10 world units gives 100 pixels per unit.
  screenRate = c->pixelRect().width / cornerScreen.x;

  // Vertices 4 to 11 are carried over, so a refit keeps the present hole and replaces only the
  // outer corners. The count check above ensures that the copy fits verts.
  const auto& current = mesh->vertices();
  std::copy(current.begin(), current.end(), verts.begin());
  verts[0] = tr;
  verts[1] = tl;
  verts[2] = br;
  verts[3] = bl;
  // With the hole's corners on the screen's corners the bands have no area, so a newly made mesh
  // darkens nothing until Set is called.
  if (fresh) {
    verts[4] = verts[8] = tr;
    verts[5] = verts[9] = tl;
    verts[6] = verts[10] = bl;
    verts[7] = verts[11] = br;
  }
  mesh->SetVertices(verts);
  WriteColors();
  return true;
}

// Rewritten on each successful fit and placement, so a changed Alpha shows from the next Set.
void DarkHole::WriteColors() {
  colors_.assign(kVertexCount, eng::Color{1, 1, 1, Alpha});
  mesh->SetColors(colors_);
}

void DarkHole::Set(const eng::Rect& r) {
  if (!Fit()) return;
  const eng::Camera& c = *cam;
  const eng::Vec2 v = ScreenToViewport(c, {r.x, r.y});
  // Viewport 0.5 is the centre and maps to 0. With cornerScreen.x 10 and screenRate 100, a left
  // edge at viewport 0.25 lands at 10 * -0.25 = -2.5, and a width of 200 pixels becomes 2 units.
  rect = {cornerScreen.x * (v.x - 0.5f), (v.y - 0.5f) * cornerScreen.y, r.width / screenRate,
          r.height / screenRate};
  const eng::Vec3 topRight{rect.xMax(), rect.yMax(), 0}, topLeft{rect.xMin(), rect.yMax(), 0};
  const eng::Vec3 bottomLeft{rect.xMin(), rect.yMin(), 0}, bottomRight{rect.xMax(), rect.yMin(), 0};
  // Each hole corner is stored twice, and both copies must move together or the side bands would
  // part from the top and bottom ones.
  verts[4] = verts[8] = topRight;
  verts[5] = verts[9] = topLeft;
  verts[6] = verts[10] = bottomLeft;
  verts[7] = verts[11] = bottomRight;
  mesh->SetVertices(verts);
  WriteColors();
}

void DarkHole::SetByWorld(const eng::Vec3& world, const eng::Vec2& size) {
  // Checked here as well as in Fit, because the projection below needs the camera before Set is
  // reached.
  const eng::Camera* c = cam.get();
  if (!c) {
    eng::Log::Error("DarkHole", "camera is null ,darkhole will be disable!");
    return;
  }
  const eng::Vec3 q = c->WorldToScreen(world);
  // Moves from the centre to the lower-left corner that Set expects: a centre of (500, 300) with
  // size 200 by 100 starts at (400, 250).
  Set({q.x - size.x * 0.5f, q.y - size.y * 0.5f, size.x, size.y});
}

}  // namespace Game
