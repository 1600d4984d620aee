/*
 * Covers a camera's view with a mesh that has one rectangular opening. Start measures the view
 * once, builds the eight vertices and attaches the mesh and material; Set then moves only the four
 * inner vertices, using the cornerScreen and screenRate stored by Start. SetByWorld projects a
 * world point to pixels and passes the rectangle on to Set. Both placement methods call Start
 * themselves, so they may come before the first run.
 */
#include "core/tutorial/QuadMask.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace KelmPlugin {

ENG_REGISTER(QuadMask, "KelmPlugin.QuadMask") {
  t.Field("Camera", &QuadMask::Camera)
      .Field("Material", &QuadMask::Material)
      .Field("UseCameraZ", &QuadMask::UseCameraZ);
}

std::array<eng::Vec3, 4> QuadMask::mSides{};

namespace {

// The left, top, right and bottom bands between the screen's edge and the hole, two triangles each.
constexpr int kTriangles[] = {5, 4, 0, 5, 0, 1, 6, 5, 1, 6, 1, 2, 7, 6, 2, 7, 2, 3, 4, 7, 3, 4, 3, 0};

}  // namespace

eng::Vec2 QuadMask::screenSize() {
  return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

// Orthographic corners are computed from the camera's size, others through its viewport
// conversion. A missing camera is logged and gives four zero corners, so the result is always
// filled.
std::array<eng::Vec3, 4>& QuadMask::GetWorldCorners(const eng::Camera* camera, float depth,
                                                    const eng::Transform* relativeTo) {
  if (!camera) {
    eng::Log::Error("QuadMask", "camera not found");
    mSides.fill(eng::Vec3(0, 0, 0));
    return mSides;
  }
  const eng::Transform& ct = camera->transform();
  if (camera->orthographic) {
    const float a = camera->orthographicSize;
    const eng::Vec2 screen = screenSize();
    const eng::Rect px = camera->pixelRect();
    const float viewW = px.width / screen.x, viewH = px.height / screen.y;  // the viewport rect
    // The width-to-height ratio of the camera's view. On a 1000 by 500 screen a full view gives 2,
    // so size 5 reaches 10 units to each side; a view covering only the left half gives 2 * (0.5 /
    // 1) = 1.
    const float k = (screen.x / screen.y) * (viewW / viewH);
    const eng::Quat rot = ct.rotation();
    const eng::Vec3 pos = ct.position();
    const eng::Vec3 local[4] = {
        {-a * k, -a, depth}, {-a * k, a, depth}, {a * k, a, depth}, {a * k, -a, depth}};
    // Rotation comes before the offset, so the corners follow a turned camera.
    for (int i = 0; i < 4; ++i) mSides[static_cast<size_t>(i)] = rot * local[i] + pos;
  } else {
    // The viewport point's z names a world depth here, so the distance is measured from the camera.
    const float z = ct.position().z + depth;
    mSides = {camera->ViewportToWorld({0, 0, z}), camera->ViewportToWorld({0, 1, z}),
              camera->ViewportToWorld({1, 1, z}), camera->ViewportToWorld({1, 0, z})};
  }
  if (relativeTo)
    for (eng::Vec3& p : mSides) p = relativeTo->InverseTransformPoint(p);
  return mSides;
}

void QuadMask::OnFirstRun() {
  Start();
}

// started_ is set before anything can fail, so there is a single attempt. ready_ is set only at
// the very end, and until then Set and SetByWorld leave the mesh alone.
void QuadMask::Start() {
  if (started_) return;
  started_ = true;
  if (!Camera) Camera = element().GetComponent<eng::Camera>();
  eng::Camera* cam = Camera.get();
  if (!cam) {
    eng::Log::Error("QuadMask", "camera not found");
    return;
  }
  const float depth = cam->nearClipPlane;
  // On the camera's own element the mask is drawn where the camera is; moving it would move the view.
  if (UseCameraZ && &cam->element() != &element()) transform().set_localPosition({0, 0, depth});

  // Taken by value on purpose: the edits below must not reach the shared mSides, and a later call
  // must not change these corners.
  std::array<eng::Vec3, 4> corners = GetWorldCorners(cam, depth, nullptr);
  const eng::Vec3 origin = transform().position();
  for (eng::Vec3& p : corners) {
    p -= origin;
    p.z = 0;
  }
  const eng::Vec3 &bl = corners[0], &tl = corners[1], &tr = corners[2], &br = corners[3];
  cornerScreen = {glm::distance(tl, tr), glm::distance(bl, tl)};
  // Refuses NaN as well as zero before the width is used as a divisor.
  if (!(cornerScreen.x > 0)) {
    eng::Log::Error("QuadMask", "the camera shows nothing, the mask stays off");
    return;
  }
  screenRate = cam->pixelRect().width / cornerScreen.x;
  // The inner corners start on the outer ones, so the opening is the whole view and nothing is
  // covered until the first Set.
  verts = {bl, tl, tr, br, bl, tl, tr, br};

  ownMesh_ = std::make_unique<eng::Mesh>();
  ownMesh_->set_name("QuadMask");
  ownMesh_->SetVertices(verts);
  ownMesh_->SetTriangles(kTriangles);
  mesh = ownMesh_.get();
  element().GetOrAddComponent<eng::MeshFilter>()->mesh = mesh;
  // A renderer already on the element keeps its own camera setting; only its material is replaced.
  auto* renderer = element().GetComponent<eng::MeshRenderer>();
  if (!renderer) {
    renderer = element().AddComponent<eng::MeshRenderer>();
    renderer->camera = cam;
  }
  renderer->sharedMaterial = Material;
  ready_ = true;
}

void QuadMask::Set(const eng::Rect& r) {
  Start();  // a placement in the frame the mask was made in comes before its first run
  if (!ready_) return;
  const eng::Camera* cam = Camera.get();
  if (!cam) return;
  const eng::Rect px = cam->pixelRect();
  const float vx = (r.x - px.x) / px.width, vy = (r.y - px.y) / px.height;
  // Offsets from the centre of the view: with cornerScreen.x 8 and vx 0.25, the left edge is 8 *
  // -0.25 = -2. Sizes only need dividing by pixels per unit.
  rect = {cornerScreen.x * (vx - 0.5f), (vy - 0.5f) * cornerScreen.y, r.width / screenRate,
          r.height / screenRate};
  verts[4] = {rect.xMin(), rect.yMin(), 0};
  verts[5] = {rect.xMin(), rect.yMax(), 0};
  verts[6] = {rect.xMax(), rect.yMax(), 0};
  verts[7] = {rect.xMax(), rect.yMin(), 0};
  mesh->SetVertices(verts);
}

void QuadMask::SetByWorld(const eng::Vec3& world, const eng::Vec2& size) {
  // Must precede the ready_ test, which would otherwise reject a call made before the first run.
  Start();
  const eng::Camera* cam = Camera.get();
  if (!ready_ || !cam) return;
  const eng::Vec3 q = cam->WorldToScreen(world);
  // The projected point is the centre, so half the size is taken off to get the lower-left corner.
  Set({q.x - size.x * 0.5f, q.y - size.y * 0.5f, size.x, size.y});
}

}  // namespace KelmPlugin
