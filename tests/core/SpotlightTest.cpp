// The tutorial spotlight and the screen mask: where the hole lands for world points under a camera,
// that the band around it is darkened exactly once and the hole not at all, that taps pass through,
// and that the software renderer really leaves the hole clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/tutorial/DarkHole.h"
#include "core/tutorial/QuadMask.h"
#include "engine/Element.h"
#include "engine/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SdlRender.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/TestSupport.h"

namespace spotlight_test {
namespace {

using eng::Rect;
using eng::Vec2;
using eng::Vec3;

// With the usual orthographic size of 5 the view is 10 units high, so 100 pixels give 10 pixels
// per unit and a view 20 units wide. The expected numbers below rest on this.
constexpr int kW = 200, kH = 100;

// The sign tells on which side of a the vector b lies, and 0 means that they are parallel.
float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// How many of the command's triangles contain the screen point (degenerate ones never do).
int Coverage(const eng::DrawCommand& cmd, Vec2 p) {
  int n = 0;
  // The vertices are read as separate triples without an index list, and an incomplete triple at
  // the end is ignored.
  for (size_t i = 0; i + 3 <= cmd.vertices.size(); i += 3) {
    const Vec2 a(cmd.vertices[i].position), b(cmd.vertices[i + 1].position), c(cmd.vertices[i + 2].position);
    // A triangle collapsed to a single point would give three zeros below and count as containing
    // p, so triangles without area are dropped first.
    if (Cross(b - a, c - a) == 0) continue;
    const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    // The point is inside unless the three signs disagree, which works for either winding. A point
    // on a shared edge counts for both triangles, so samples have to stay off the seams.
    n += !(neg && pos);
  }
  return n;
}

// The borders are excluded, so a rectangle of width 0 contains nothing.
bool Inside(const Rect& r, Vec2 p) {
  return p.x > r.xMin() && p.x < r.xMax() && p.y > r.yMin() && p.y < r.yMax();
}

// True within d pixels of one of the four sides, measured only along the side's own extent plus d.
// Callers skip such samples, where rounding could put the edge on either side.
bool NearEdge(const Rect& r, Vec2 p, float d = 0.6f) {
  const bool inY = p.y > r.yMin() - d && p.y<r.yMax() + d, inX = p.x> r.xMin() - d && p.x < r.xMax() + d;
  return (inY && (std::abs(p.x - r.xMin()) < d || std::abs(p.x - r.xMax()) < d)) ||
         (inX && (std::abs(p.y - r.yMin()) < d || std::abs(p.y - r.yMax()) < d));
}

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

void ExpectNearRect(const Rect& got, const Rect& want) {
  ExpectNear({got.x, got.y, 0}, {want.x, want.y, 0});
  ExpectNear({got.width, got.height, 0}, {want.width, want.height, 0});
}

// Every screen sample inside the camera's view and outside the hole is darkened once; the hole and what
// lies beyond the view are not darkened at all.
void ExpectBand(const eng::DrawCommand& cmd, const Rect& view, const Rect& hole) {
  int wrong = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Off the pixel centre, so no sample sits exactly on a seam between two triangles.
      const Vec2 p{x + 0.513f, y + 0.529f};
      // A hole of width 0 at x = 100 drops the columns at 99.513 and 100.513 here, while the rest
      // of the view must still be dark.
      if (NearEdge(hole, p) || NearEdge(view, p)) continue;
      const int want = Inside(view, p) && !Inside(hole, p) ? 1 : 0;
      const int got = Coverage(cmd, p);
      // All mismatches are counted, but only the first five are reported, so a broken mesh does
      // not flood the output with thousands of failures.
      if (got != want && ++wrong <= 5) ADD_FAILURE() << "at " << p.x << "," << p.y << ": " << got;
    }
  EXPECT_EQ(wrong, 0);
}

class SpotlightTest : public ::testing::Test {
 protected:
  // Screen size is global and one test changes it, so it is set again before the next test starts.
  void SetUp() override { eng::Screen::Set(kW, kH); }

  // An orthographic camera showing 10 world units of height (0.1 unit per pixel at size 5).
  eng::Camera* MakeCamera(Vec3 pos, float size = 5) {
    eng::Element* e = eng::CreateElement("Camera");
    e->transform().set_position(pos);
    auto* c = e->AddComponent<eng::Camera>();
    c->orthographicSize = size;
    return c;
  }

  // The hole is a child of the camera's element, and cam has to be assigned before the step
  // because the first run uses it.
  Game::DarkHole* MakeHole(eng::Camera* c) {
    auto* h = eng::CreateElement("DarkHole", false, &c->element())->AddComponent<Game::DarkHole>();
    h->cam = c;
    w.Step();  // its first run measures the screen
    return h;
  }

  // Rebuilds the draw list and returns a pointer into it, so tests fetch the command again after
  // moving a hole. Null means that the mask has no renderer or that its renderer produced no
  // command.
  const eng::DrawCommand* Drawn(const eng::Component* mask) {
    ui.BuildDrawList();
    const auto* r = mask->element().GetComponent<eng::MeshRenderer>();
    if (!r) return nullptr;
    for (const eng::DrawCommand& cmd : ui.drawList())
      if (cmd.source == r) return &cmd;
    return nullptr;
  }

  test::TestWorld w;
  // Declared after w because its initializer uses the world. The null backend is enough here,
  // since these tests inspect draw commands and not pixels.
  eng::ui::UISystem ui{w.world(), nullptr};
};

TEST_F(SpotlightTest, HoleLandsOnTheWorldPointsScreenPositionAndOnlyTheBandIsDark) {
  struct Case {
    const char* name;
    Vec3 camPos;
    Vec3 camScale;
    Rect pixelRect;  // empty: the whole screen
    // A function and not a point, so that a case can place its hole in world units or directly in
    // screen pixels.
    std::function<void(Game::DarkHole&)> place;
    Rect hole;  // expected, screen pixels
  };
  const Rect screen{0, 0, kW, kH};
  const Case cases[] = {
      {"centred",
       {0, 0, -10},
       {1, 1, 1},
       {},
       [](auto& h) {
         // World (0, 0) is the screen's centre (100, 50). Taking off half of 40 x 20 gives the
         // corner (80, 40).
         h.SetByWorld({0, 0, 0}, {40, 20});
       },
       {80, 40, 40, 20}},
      {"moved and scaled camera",
       {3, 2, -10},
       {2, 2, 1},
       {},
       [](auto& h) {
         // The point is (1, -1) from the camera, so it lands at (110, 40) and the corner at (90,
         // 30). Neither its depth of 5 nor the camera's scale of 2 changes the result.
         h.SetByWorld({4, 1, 5}, {40, 20});
       },
       {90, 30, 40, 20}},
      {"camera drawing to part of the screen",
       {0, 0, -10},
       {1, 1, 1},
       {50, 0, 100, 100},
       [](auto& h) {
         // The camera's part of the screen is centred on (100, 50) and still 100 pixels high, so
         // (2, -1) lands at (120, 40) and the corner at (105, 25).
         h.SetByWorld({2, -1, 0}, {30, 30});
       },
       {105, 25, 30, 30}},
      {"hole over the screen's edge",
       {0, 0, -10},
       {1, 1, 1},
       {},
       [](auto& h) {
         // The centre lands at (5, 95), so the hole sticks out at the left and at the top. The
         // band must neither fold over itself there nor darken anything beyond the view.
         h.SetByWorld({-9.5f, 4.5f, 0}, {40, 40});
       },
       {-15, 75, 40, 40}},
      {"hidden far below, as the tutorial does",
       {0, 0, -10},
       {1, 1, 1},
       {},
       [](auto& h) {
         // 50 - 1000 * 10 = -9950, less half a pixel. With the hole so far outside, the whole view
         // has to be dark.
         h.SetByWorld({0, -1000, 0}, {1, 1});
       },
       {99.5f, -9950.5f, 1, 1}},
      {"hole as large as the screen",
       {0, 0, -10},
       {1, 1, 1},
       {},
       [](auto& h) {
         // The opposite extreme: the hole takes up the whole view and no sample may be dark.
         h.Set({0, 0, kW, kH});
       },
       screen},
      {"hole of width 0",
       {0, 0, -10},
       {1, 1, 1},
       {},
       [](auto& h) {
         h.Set({100, 20, 0, 60});
       },
       {100, 20, 0, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Camera* cam = MakeCamera(c.camPos);
    // Scale and pixel rectangle are set before MakeHole, whose step takes the measurements.
    cam->transform().set_localScale(c.camScale);
    cam->set_pixelRect(c.pixelRect);
    Game::DarkHole* hole = MakeHole(cam);
    c.place(*hole);

    // The hole has to cancel its parent's scale. Otherwise the camera scaled by 2 would double the
    // mesh and shift the hole.
    EXPECT_EQ(hole->transform().lossyScale(), Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(hole->transform().localPosition().z, cam->nearClipPlane + 1);
    const eng::DrawCommand* cmd = Drawn(hole);
    ASSERT_NE(cmd, nullptr);
    ExpectBand(*cmd, cam->pixelRect(), c.hole);
    // Destroyed at once and not at the end of the frame, so the next case does not start with this
    // camera still present.
    eng::DestroyImmediate(&cam->element());
  }
}

TEST_F(SpotlightTest, MeshFollowsTheTwelveVertexLayoutWithTheSpotlightsAlpha) {
  Game::DarkHole* hole = MakeHole(MakeCamera({0, 0, -10}));
  EXPECT_EQ(Game::DarkHole::ins, hole);
  hole->Alpha = 0.3f;
  // At 10 pixels per unit, 80 x 40 pixels are 8 x 4 units, and the corner lies at (60 - 100) / 10
  // = -4 and (30 - 50) / 10 = -2 from the centre.
  hole->Set({60, 30, 80, 40});  // centred on the screen

  // Centred: the hole's lower-left corner is minus half its size from the screen's centre.
  EXPECT_FLOAT_EQ(hole->rect.x, -hole->rect.width / 2);
  EXPECT_FLOAT_EQ(hole->rect.y, -hole->rect.height / 2);
  ExpectNearRect(hole->rect, {-4, -2, 8, 4});
  // screenRate is pixels per world unit, and cornerScreen is the full size of the view in units:
  // 200 / 10 and 100 / 10.
  EXPECT_NEAR(hole->screenRate, 10, 1e-4f);
  ExpectNear({hole->cornerScreen, 0}, {20, 10, 0});
  // The four hole corners appear twice. In the triangle list used by the shipped-mesh test,
  // vertices 4 to 7 close the top and bottom strips and 8 to 11 the right and left ones.
  const std::vector<Vec3> want = {{10, 5, 0}, {-10, 5, 0}, {10, -5, 0}, {-10, -5, 0},  // outer TR TL BR BL
                                  {4, 2, 0},  {-4, 2, 0},  {-4, -2, 0}, {4, -2, 0},    // hole TR TL BL BR
                                  {4, 2, 0},  {-4, 2, 0},  {-4, -2, 0}, {4, -2, 0}};
  ASSERT_NE(hole->mesh, nullptr);
  // The size is asserted and not just expected, because the loop below indexes the mesh by it.
  ASSERT_EQ(hole->mesh->vertices().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    ExpectNear(hole->mesh->vertices()[i], want[i]);
    ExpectNear(hole->verts[i], want[i]);
  }
  ASSERT_EQ(hole->mesh->colors().size(), 12u);
  for (const eng::Color& c : hole->mesh->colors()) EXPECT_EQ(c, (eng::Color{1, 1, 1, 0.3f}));
  // Drawn black with the vertex alpha as its opacity.
  const eng::DrawCommand* cmd = Drawn(hole);
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->vertices.front().color, (eng::Color{0, 0, 0, 0.3f}));
}

TEST_F(SpotlightTest, MissingCameraOrWrongMeshLeavesTheSpotlightInert) {
  {
    test::LogCapture log;
    // The element has no camera as parent and cam stays null, so both placing calls must return
    // without touching mesh or rect.
    auto* hole = eng::CreateElement("DarkHole")->AddComponent<Game::DarkHole>();
    w.Step();
    hole->SetByWorld({0, 0, 0}, {10, 10});
    hole->Set({0, 0, 10, 10});
    EXPECT_TRUE(log.Contains("camera is null ,darkhole will be disable!"));
    EXPECT_EQ(hole->mesh, nullptr);
    EXPECT_EQ(hole->rect, Rect{});
    EXPECT_EQ(Drawn(hole), nullptr);
  }
  {
    // A scene mesh of the wrong size is refused rather than written past its end.
    test::LogCapture log;
    eng::Camera* cam = MakeCamera({0, 0, -10});
    eng::Element* e = eng::CreateElement("DarkHole", false, &cam->element());
    eng::Mesh small;
    small.SetVertices(std::vector<Vec3>(4));
    // The mesh filter has to be filled before the hole's first run, so this test builds the
    // element by hand instead of calling MakeHole.
    e->AddComponent<eng::MeshFilter>()->mesh = &small;
    auto* hole = e->AddComponent<Game::DarkHole>();
    hole->cam = cam;
    w.Step();
    hole->Set({0, 0, 10, 10});
    EXPECT_TRUE(log.Contains("instead of 12"));
    // Still four vertices and an untouched rect: Set has neither grown the foreign mesh nor stored
    // a placement for it.
    EXPECT_EQ(small.vertexCount(), 4);
    EXPECT_EQ(hole->rect, Rect{});
  }
}

TEST_F(SpotlightTest, MeshShippedWithTheScenesIsLoadedAndCopiedNotWrittenInto) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Tutorial");
  // All vertices are zero, so anything drawn later comes from the placement. Each line of eight
  // triangles is four strips of two: top (0,1,5 and 0,5,4), right, bottom and left.
  std::ofstream(dir.path() / "Tutorial/Band.mesh")
      << R"({"vertices": [[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0],)"
         R"([0,0,0],[0,0,0],[0,0,0],[0,0,0]],)"
         R"("triangles": [0,1,5, 0,5,4, 2,0,8, 2,8,11, 3,2,7, 3,7,6, 1,3,10, 1,10,9]})";
  // One vertex with indices up to 2: the loader must refuse the mesh, since drawing it would read
  // past the vertex array.
  std::ofstream(dir.path() / "Tutorial/Broken.mesh") << R"({"vertices": [[0,0,0]], "triangles": [0,1,2]})";
  // The old root is kept because the setting is global, and it is put back at the end of the test.
  const std::filesystem::path oldRoot = eng::Resources::Root();
  eng::Resources::SetRoot(dir.path());
  {
    test::LogCapture log;
    EXPECT_EQ(eng::Resources::Load<eng::Mesh>("Tutorial/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("out of range"));
  }
  eng::Mesh* shipped = eng::Resources::Load<eng::Mesh>("Tutorial/Band");
  ASSERT_NE(shipped, nullptr);

  eng::Camera* cam = MakeCamera({0, 0, -10});
  eng::Element* e = eng::CreateElement("DarkHole", false, &cam->element());
  e->AddComponent<eng::MeshFilter>()->mesh = shipped;
  e->AddComponent<eng::MeshRenderer>()->sharedMaterial = eng::Material::DefaultUI();
  auto* hole = e->AddComponent<Game::DarkHole>();
  hole->cam = cam;
  w.Step();
  hole->SetByWorld({0, 0, 0}, {40, 20});
  // A loaded mesh is an asset that others may share. The hole works on its own copy, so the
  // shipped vertices are still zero after the placement.
  EXPECT_NE(hole->mesh, shipped);
  EXPECT_EQ(shipped->vertices()[0], Vec3(0, 0, 0));
  const eng::DrawCommand* cmd = Drawn(hole);
  ASSERT_NE(cmd, nullptr);
  ExpectBand(*cmd, {0, 0, kW, kH}, {80, 40, 40, 20});
  eng::Resources::SetRoot(oldRoot);
}

TEST_F(SpotlightTest, AfterAResizeTheSpotlightRefitsButTheMaskKeepsItsFirstMeasure) {
  eng::Camera* cam = MakeCamera({0, 0, -10});
  Game::DarkHole* hole = MakeHole(cam);
  auto* mask = eng::CreateElement("Mask", false, &cam->element())->AddComponent<KelmPlugin::QuadMask>();
  mask->Camera = cam;
  w.Step();
  // In the mask's layout the top right corner is vertex 2, while the spotlight has it at vertex 0.
  ExpectNear(mask->verts[2], {10, 5, 0});

  eng::Screen::Set(300, 100);  // same height, so the view widens to 30 units
  hole->Set({0, 0, 10, 10});
  mask->Set({0, 0, 10, 10});
  // Half of the new width of 30 units is 15, and pixel 0 now lies at (0 - 150) / 10 = -15. The
  // mask below still reports 10, the half width it measured at 200 pixels.
  ExpectNear(hole->verts[0], {15, 5, 0});
  EXPECT_NEAR(hole->rect.x, -15, 1e-4f);
  ExpectNear(mask->verts[2], {10, 5, 0});
  ExpectNear({mask->cornerScreen, 0}, {20, 10, 0});
}

TEST_F(SpotlightTest, QuadMaskCoversNothingUntilPlacedThenDarkensAroundItsHole) {
  eng::Camera* cam = MakeCamera({3, 2, -10});
  eng::Material dark;
  dark.color = {0, 0, 0, 0.5f};
  auto* mask = eng::CreateElement("Mask", false, &cam->element())->AddComponent<KelmPlugin::QuadMask>();
  mask->Camera = cam;
  mask->Material = &dark;
  w.Step();
  // The mask lies on the near plane itself, one unit closer to the camera than the spotlight.
  EXPECT_FLOAT_EQ(mask->transform().localPosition().z, cam->nearClipPlane);
  const eng::DrawCommand* cmd = Drawn(mask);
  ASSERT_NE(cmd, nullptr);
  // Passing the whole screen as the hole is how this says that nothing may be dark yet, although a
  // draw command already exists.
  ExpectBand(*cmd, {0, 0, kW, kH}, {0, 0, kW, kH});

  mask->SetByWorld({4, 1, 0}, {40, 20});
  // In units from the camera's centre: (90 - 100) / 10 = -1 and (30 - 50) / 10 = -2, with 40 x 20
  // pixels as 4 x 2.
  ExpectNearRect(mask->rect, {-1, -2, 4, 2});
  cmd = Drawn(mask);
  ASSERT_NE(cmd, nullptr);
  ExpectBand(*cmd, {0, 0, kW, kH}, {90, 30, 40, 20});
  EXPECT_EQ(cmd->vertices.front().color, (eng::Color{0, 0, 0, 0.5f}));
}

TEST_F(SpotlightTest, QuadMaskFindsTheCameraOnItsOwnElementAndStaysInertWithout) {
  {
    // Placed in the frame it was made in, before its first run: it measures then.
    eng::Camera* cam = MakeCamera({3, 2, -10});
    auto* mask = cam->element().AddComponent<KelmPlugin::QuadMask>();
    // Neither a step nor a camera assignment has happened, so Set itself has to find the camera on
    // the element and measure before it places the hole.
    mask->Set({90, 30, 40, 20});
    EXPECT_EQ(mask->Camera, cam);
    // A mask on its own element shifts to the near plane. Here the mask shares the camera's
    // element, and the same shift would move the view.
    EXPECT_EQ(cam->transform().position(), Vec3(3, 2, -10));  // the view is not moved
    const eng::DrawCommand* cmd = Drawn(mask);
    ASSERT_NE(cmd, nullptr);
    ExpectBand(*cmd, {0, 0, kW, kH}, {90, 30, 40, 20});
    eng::DestroyImmediate(&cam->element());
  }
  {
    test::LogCapture log;
    auto* mask = eng::CreateElement("Mask")->AddComponent<KelmPlugin::QuadMask>();
    w.Step();
    mask->SetByWorld({0, 0, 0}, {10, 10});
    EXPECT_TRUE(log.Contains("camera not found"));
    EXPECT_EQ(mask->mesh, nullptr);
    EXPECT_EQ(mask->rect, Rect{});
  }
}

TEST_F(SpotlightTest, WorldCornersComeInOneSharedArrayOverwrittenByEachCall) {
  eng::Camera* a = MakeCamera({1, 2, -10});
  // With size 2 the view is 4 units high and, at 2:1, 8 wide, so its corners lie 4 and 2 from the
  // centre.
  eng::Camera* b = MakeCamera({0, 0, -10}, 2);
  auto& first = KelmPlugin::QuadMask::GetWorldCorners(a, 0.3f, nullptr);
  // Copied, because the next call overwrites the array that first refers to.
  const std::array<Vec3, 4> fromA = first;
  // Corner 0 is the lower left: 1 - 10 = -9, 2 - 5 = -3, and the depth is -10 + 0.3 = -9.7. The
  // order goes on with upper left, upper right and lower right.
  ExpectNear(fromA[0], {-9, -3, -9.7f});
  ExpectNear(fromA[2], {11, 7, -9.7f});
  auto& second = KelmPlugin::QuadMask::GetWorldCorners(b, 1, nullptr);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(&second, &KelmPlugin::QuadMask::mSides);
  const std::array<Vec3, 4> fromB = {Vec3(-4, -2, -9), Vec3(-4, 2, -9), Vec3(4, 2, -9), Vec3(4, -2, -9)};
  for (size_t i = 0; i < 4; ++i) ExpectNear(first[i], fromB[i]);

  // In a frame of reference, and turned with a turned camera.
  ExpectNear(KelmPlugin::QuadMask::GetWorldCorners(a, 0.3f, &a->transform())[1], {-10, 5, 0.3f});
  // A quarter turn maps (x, y) to (-y, x), so the corner (-4, -2) ends up at (2, -4).
  b->transform().set_localEulerAngles({0, 0, 90});
  const Vec3 turned = KelmPlugin::QuadMask::GetWorldCorners(b, 1, nullptr)[0];  // (-4, -2) turned a quarter
  EXPECT_NEAR(turned.x, 2, 1e-5);
  EXPECT_NEAR(turned.y, -4, 1e-5);
}

TEST_F(SpotlightTest, TapsReachTheControlsBelowInsideAndOutsideTheHole) {
  eng::Element* canvas = eng::CreateElement("Canvas", true);
  canvas->AddComponent<eng::ui::Canvas>();
  canvas->AddComponent<eng::ui::PointerHitTester>();
  eng::Element* button = eng::CreateElement("Button", true, canvas);
  // Anchors from 0 to 1 with no extra size stretch the button over the whole canvas, so the three
  // points tapped below all lie on it.
  button->rectTransform()->anchorMin = {0, 0};
  button->rectTransform()->anchorMax = {1, 1};
  button->rectTransform()->sizeDelta = {0, 0};
  auto* image = button->AddComponent<eng::ui::Image>();

  Game::DarkHole* hole = MakeHole(MakeCamera({0, 0, -10}));
  auto* renderer = hole->element().GetComponent<eng::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // With the mask drawn on top, a hit on the image shows that the mask itself does not take the
  // tap.
  renderer->sortingOrder = 100;  // drawn above the canvas
  hole->Set({80, 40, 40, 20});
  ui.BuildDrawList();
  // The first point lies in the hole, which spans 80 to 120 by 40 to 60, and the other two lie in
  // the dark band.
  for (Vec2 p : {Vec2(100, 50), Vec2(10, 10), Vec2(190, 90)}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(ui.Raycast(p).graphic, image);
  }
}

TEST(SpotlightPixels, SoftwareRendererLeavesTheHoleClearAndTheBandEvenlyHalfDark) {
  constexpr int w = 64, h = 48;
  eng::Screen::Set(w, h);
  auto backend = eng::SdlRenderBackend::CreateOffscreen(w, h);
  ASSERT_NE(backend, nullptr);
  test::TestWorld world;
  eng::ui::UISystem ui(world.world(), backend.get());
  eng::Element* camElement = eng::CreateElement("Camera");
  camElement->transform().set_position({0, 0, -10});
  auto* cam = camElement->AddComponent<eng::Camera>();
  // The view is 4.8 units high over 48 pixels. The white background below makes a clear pixel 255
  // and a half dark one about 128.
  cam->orthographicSize = 2.4f;  // 0.1 unit per pixel
  cam->backgroundColor = {1, 1, 1, 1};
  auto* hole = eng::CreateElement("DarkHole", false, camElement)->AddComponent<Game::DarkHole>();
  hole->cam = cam;
  world.Step();
  // The centre is (32, 24), so -0.7 and 0.3 units give 32 - 7 = 25 and 24 + 3 = 27. Half of 20 x
  // 12 taken off gives the corner (15, 21).
  hole->SetByWorld({-0.7f, 0.3f, 0}, {20, 12});  // screen (25, 27): the hole is x 15..35, y 21..33
  // The hole was placed after the first step, so another frame has to run before the pixels are
  // read.
  world.Step();

  std::vector<uint8_t> px;
  ASSERT_TRUE(backend->ReadPixels(px));
  const Rect holeRect{15, 21, 20, 12};
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Vec2 c{x + 0.5f, y + 0.5f};
      if (NearEdge(holeRect, c, 1.0f)) continue;
      // Screen y counts upwards but the pixel rows run from the top, so y = 0 is row 47. A pixel
      // takes four bytes.
      const size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
      const int want = Inside(holeRect, c) ? 255 : 128;
      // Only the three colour channels are compared, with a tolerance of 2 for rounding in the
      // blend. A seam drawn twice would come out near 64 and fail.
      for (int k = 0; k < 3; ++k)
        if (std::abs(px[i + k] - want) > 2 && ++wrong <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << " channel " << k << ": " << int(px[i + k]);
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace spotlight_test
