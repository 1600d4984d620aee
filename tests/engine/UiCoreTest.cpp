// Canvases, graphics, the draw list and hit testing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Element.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/TestSupport.h"

namespace uicore_test {
namespace {

using namespace eng;
using namespace eng::ui;

// Builds small canvases in code, steps a test world and checks what UISystem makes of them: which
// draw commands come out, in which order and colour, and which element a screen point hits. The
// screen is set to 720 x 1560 before each test, so an unscaled root canvas has its centre at (360,
// 780). Changes to the tree are followed by a step or a rebuild before the draw list is read,
// while the fill and slice tests ask an Image for its mesh directly and need no step.
class UiCoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::Set(720, 1560); }

  // A root canvas that fills the screen 1:1 (no scaler).
  Element* MakeCanvas(const char* name, int order = 0, bool hittable = true) {
    Element* e = CreateElement(name, true);
    auto* c = e->AddComponent<Canvas>();
    c->sortingOrder = order;
    if (hittable) e->AddComponent<PointerHitTester>();
    return e;
  }
  // An image of the given size, centred at (x, y) from the canvas centre.
  Image* MakeImage(Element* parent, const char* name, float x, float y, float width, float height) {
    // The anchors keep their defaults, so x and y count from the centre of whatever parent is
    // given, which need not be the canvas.
    Element* e = CreateElement(name, true, parent);
    RectTransform* rt = e->rectTransform();
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {width, height};
    return e->AddComponent<Image>();
  }
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> out;
    // A command points back at the graphic it came from and the cast is unchecked, so the list
    // must be read while those graphics still exist.
    for (const DrawCommand& c : ui.drawList())
      out.push_back(static_cast<const Graphic*>(c.source)->element().name());
    return out;
  }
  // Takes screen pixels rather than canvas units and gives null when nothing is hit.
  Element* HitAt(float x, float y) { return ui.Raycast({x, y}).element; }

  // The world is declared before ui because ui is built from it. Members are destroyed in reverse
  // order, so ui also goes first.
  test::TestWorld w;
  UISystem ui{w.world(), nullptr};
};

using V = std::vector<std::string>;

// The layer outranks the order: TopLayer has the lowest order, -10, and still draws last. A and B
// tie at 5, so the tree decides and all of A's in-place content comes before b. Nested sits under
// A but, as its own unit with order 6, draws after b.
TEST_F(UiCoreTest, SortUnitsByLayerThenOrderThenLaterInTree) {
  SortingLayers::SetNames({"Default", "Top"});
  Element* a = MakeCanvas("A", 5);
  Element* b = MakeCanvas("B", 5);
  Element* low = MakeCanvas("Low", -1);
  Element* top = MakeCanvas("TopLayer", -10);
  // The names have to be set before this, since the id is looked up by name.
  top->GetComponent<Canvas>()->sortingLayer = SortingLayers::IdOf("Top");
  MakeImage(a, "a", 0, 0, 10, 10);
  MakeImage(b, "b", 0, 0, 10, 10);
  MakeImage(low, "low", 0, 0, 10, 10);
  MakeImage(top, "top", 0, 0, 10, 10);
  // A nested canvas that overrides sorting is its own unit; one that does not draws in place.
  Element* nested = CreateElement("Nested", true, a);
  nested->AddComponent<Canvas>()->overrideSorting = true;
  nested->GetComponent<Canvas>()->sortingOrder = 6;
  MakeImage(nested, "nested", 0, 0, 10, 10);
  Element* inPlace = CreateElement("InPlace", true, a);
  inPlace->AddComponent<Canvas>();
  MakeImage(inPlace, "inplace", 0, 0, 10, 10);
  MakeImage(a, "a2", 0, 0, 10, 10);
  w.Step();
  EXPECT_EQ(DrawnNames(), (V{"low", "a", "inplace", "a2", "b", "nested", "top"}));
  // The layer names are static and would otherwise carry over into later tests.
  SortingLayers::SetNames({"Default"});
}

TEST_F(UiCoreTest, RootCanvasScalesToTheReferenceResolution) {
  Element* c = MakeCanvas("C");
  auto* scaler = c->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1125, 2436};
  scaler->matchWidthOrHeight = 1;  // by height
  // A zero size with anchors at 0 and 1 makes the image exactly as large as its parent.
  Image* img = MakeImage(c, "full", 0, 0, 0, 0);
  RectTransform* rt = img->element().rectTransform();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  w.Step();
  // About 0.64. Matching by height makes the canvas exactly 2436 units high, whatever the width
  // comes to.
  float s = 1560.f / 2436.f;
  EXPECT_NEAR(c->GetComponent<Canvas>()->scaleFactor, s, 1e-5);
  EXPECT_NEAR(c->rectTransform()->rect().height, 2436, 1e-2);
  // A stretched child covers the screen exactly.
  const auto& v = ui.drawList()[0].vertices;
  // The bounds start far outside the screen and inverted, so the first vertex replaces all four.
  float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (auto& x : v) {
    minX = std::min(minX, x.position.x), maxX = std::max(maxX, x.position.x);
    minY = std::min(minY, x.position.y), maxY = std::max(maxY, x.position.y);
  }
  EXPECT_NEAR(minX, 0, 1e-2);
  EXPECT_NEAR(maxX, 720, 1e-2);
  EXPECT_NEAR(minY, 0, 1e-2);
  EXPECT_NEAR(maxY, 1560, 1e-2);
  // At the reference size both ratios are 1, so the scale is 1 for any match value.
  EXPECT_NEAR(scaler->ScaleFor(1125, 2436), 1, 1e-6);
  scaler->matchWidthOrHeight = 0.5f;
  // The width ratio is 2 and the height ratio 1. Halfway between them is the geometric mean,
  // 1.414, not the average 1.5.
  EXPECT_NEAR(scaler->ScaleFor(2250, 2436), std::sqrt(2.f), 1e-5);
}

TEST_F(UiCoreTest, HitTestingFollowsDrawOrderGroupsMasksAndHitTesters) {
  Element* c = MakeCanvas("C");
  Image* back = MakeImage(c, "back", 0, 0, 400, 400);
  Image* front = MakeImage(c, "front", 0, 0, 100, 100);
  w.Step();
  // The screen centre. In x, front covers 310 to 410 and back 160 to 560, so +150 reaches back
  // alone and +250 misses both.
  float cx = 360, cy = 780;
  EXPECT_EQ(HitAt(cx, cy), &front->element());
  EXPECT_EQ(HitAt(cx + 150, cy), &back->element());
  EXPECT_EQ(HitAt(cx + 250, cy), nullptr);

  // A group that does not block raycasts lets the pointer through to what lies below.
  auto* group = front->element().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  // There is no step in between: changes to the group and to raycastTarget have to show at the
  // very next raycast.
  EXPECT_EQ(HitAt(cx, cy), &back->element());
  group->blocksRaycasts = true;
  front->raycastTarget = false;
  EXPECT_EQ(HitAt(cx, cy), &back->element());
  front->raycastTarget = true;

  // A masked-out part of a graphic cannot be hit.
  Element* maskEl = CreateElement("Mask", true, c);
  maskEl->rectTransform()->sizeDelta = {50, 50};
  maskEl->AddComponent<RectMask>();
  Image* inner = MakeImage(maskEl, "inner", 0, 0, 300, 300);
  w.Step();
  EXPECT_EQ(HitAt(cx, cy), &inner->element());
  // The mask spans 335 to 385 in x. At 400 inner is cut away although its own rect reaches that
  // far, so front, up to 410, takes the hit.
  EXPECT_EQ(HitAt(cx + 40, cy), &front->element());
  // Index 2 is inner, after back and front. The mask element has no graphic and adds no command of
  // its own.
  EXPECT_TRUE(ui.drawList()[2].clipped);
  EXPECT_NEAR(ui.drawList()[2].clip.width, 50, 1e-3);

  // Something destroyed this frame is no longer drawn or hit, though it exists until the frame ends.
  Destroy(&inner->element());
  // The list is rebuilt by hand because a step would end the frame, and then the element would
  // really be gone.
  ui.BuildDrawList();
  EXPECT_EQ(HitAt(cx, cy), &front->element());
  EXPECT_EQ(DrawnNames(), (V{"back", "front"}));
  w.Step();

  // Without a hit tester on its canvas nothing is hittable.
  Destroy(c->GetComponent<PointerHitTester>());
  w.Step(2);  // gone at the end of the first frame, so the second one draws without it
  EXPECT_EQ(HitAt(cx, cy), nullptr);
}

// The circle is fixed at the screen centre with a radius of 50 pixels, so this suits only a
// graphic placed there.
struct RoundFilter : Behaviour, IHitFilter {
  bool AcceptsHit(Vec2 screen, const Camera*) override { return glm::length(screen - Vec2(360, 780)) <= 50; }
};

TEST_F(UiCoreTest, HitFiltersNarrowTheHitArea) {
  Element* c = MakeCanvas("C");
  Image* img = MakeImage(c, "round", 0, 0, 100, 100);
  img->element().AddComponent<RoundFilter>();
  w.Step();
  EXPECT_EQ(HitAt(360 + 30, 780), &img->element());
  // The point lies 48 off on both axes, within the rect's 50, but its distance is about 67.9.
  EXPECT_EQ(HitAt(360 + 48, 780 + 48), nullptr);  // inside the rect, outside the circle
}

// Adds up half the absolute cross product of each triangle. Winding does not matter, but
// overlapping triangles would count twice.
float MeshArea(const MeshBuilder& mb) {
  std::vector<UIVertex> tri;
  mb.GetTriangleStream(tri);
  float area = 0;
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    Vec2 a(tri[i].position), b(tri[i + 1].position), c(tri[i + 2].position);
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// The rect is 100 x 60, so the full area is 6000. A horizontal fill of 0.3 must give 1800, and a
// quarter sweep gives one quadrant, 1500.
TEST_F(UiCoreTest, FilledImagesCoverTheirShareOfTheRect) {
  Element* c = MakeCanvas("C");
  Image* img = MakeImage(c, "fill", 0, 0, 100, 60);
  img->type = Image::Type::Filled;
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
  };
  const Case cases[] = {
      {Image::FillMethod::Radial360, 0, true, 0},     {Image::FillMethod::Radial360, 0, true, 0.25f},
      {Image::FillMethod::Radial360, 2, false, 0.6f}, {Image::FillMethod::Radial360, 1, true, 1},
      {Image::FillMethod::Radial180, 0, true, 0.5f},  {Image::FillMethod::Radial90, 3, false, 1},
      {Image::FillMethod::Horizontal, 1, true, 0.3f}, {Image::FillMethod::Vertical, 0, true, 0.7f},
  };
  for (const Case& k : cases) {
    img->fillMethod = k.method;
    img->fillOrigin = k.origin;
    img->fillClockwise = k.clockwise;
    img->fillAmount = k.amount;
    // The mesh is asked for after all four fill settings are in place, so it reflects the current
    // case.
    const MeshBuilder& mb = img->Mesh();
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(k.method) << " amount " << k.amount);
    if (k.amount == 0) {
      // An empty fill must produce no triangles at all, not flat ones.
      EXPECT_EQ(mb.triangleCount(), 0);
    } else if (k.method == Image::FillMethod::Radial360 && k.amount != 0.25f && k.amount != 1) {
      EXPECT_GT(MeshArea(mb), 0.5f * 6000);  // 0.6 of a sweep over an oblong is not 0.6 of the area
    } else {
      EXPECT_NEAR(MeshArea(mb), k.amount * 6000, 1.0);
    }
  }
  // A quarter clockwise from the bottom covers the bottom-left quadrant.
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillOrigin = 0;
  img->fillClockwise = true;
  img->fillAmount = 0.25f;
  // Vertices are relative to the rect's centre, so bottom-left means that neither coordinate is
  // positive.
  for (const UIVertex& v : img->Mesh().verts()) {
    EXPECT_LE(v.position.x, 0.001f);
    EXPECT_LE(v.position.y, 0.001f);
  }
}

TEST_F(UiCoreTest, SlicedImagesKeepTheirBorders) {
  Texture tex(30, 30, std::vector<uint8_t>(30 * 30 * 4, 255));
  Sprite sp;
  sp.texture = Ref<Texture>(&tex);
  sp.rect = {0, 0, 30, 30};
  sp.border = {10, 10, 10, 10};
  Element* c = MakeCanvas("C");
  Image* img = MakeImage(c, "panel", 0, 0, 200, 100);
  img->sprite = Ref<Sprite>(&sp);
  img->type = Image::Type::Sliced;
  const MeshBuilder& mb = img->Mesh();
  // Three columns by three rows give nine quads of two triangles each.
  EXPECT_EQ(mb.triangleCount(), 18);
  // The set folds shared coordinates together, leaving the column edges: 200 wide with borders of
  // 10 gives -100, -90, 90 and 100.
  std::set<float> xs;
  for (auto& v : mb.verts()) xs.insert(v.position.x);
  EXPECT_EQ(xs, (std::set<float>{-100, -90, 90, 100}));
  img->rectTransform().sizeDelta = {10, 100};  // narrower than both borders: they shrink together
  std::set<float> xs2;
  for (auto& v : img->Mesh().verts()) xs2.insert(v.position.x);
  // Borders of 10 + 10 do not fit into a width of 10, so each shrinks to 5. The two inner edges
  // meet at 0 and the middle column has no width.
  EXPECT_EQ(xs2, (std::set<float>{-5, 0, 5}));
}

TEST_F(UiCoreTest, GroupAlphaMultipliesAndIgnoreParentGroupsStops) {
  Element* c = MakeCanvas("C");
  c->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Element* mid = CreateElement("Mid", true, c);
  mid->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* img = MakeImage(mid, "img", 0, 0, 10, 10);
  img->color = {1, 1, 1, 0.8f};
  w.Step();
  // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. Once the inner group
  // ignores its parents, 0.5 * 0.8 = 0.4 is left.
  EXPECT_NEAR(ui.drawList()[0].vertices[0].color.a, 0.2f, 1e-5);
  mid->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  w.Step();
  EXPECT_NEAR(ui.drawList()[0].vertices[0].color.a, 0.4f, 1e-5);
  mid->GetComponent<CanvasGroup>()->alpha = 0;
  w.Step();
  // A fully transparent graphic is left out of the list instead of being drawn invisibly.
  EXPECT_EQ(ui.drawList().size(), 0u);
}

TEST_F(UiCoreTest, VisibleCharacterLimitCountsCodePoints) {
  Element* c = MakeCanvas("C");
  Element* te = CreateElement("T", true, c);
  te->rectTransform()->sizeDelta = {400, 100};
  auto* text = te->AddComponent<Text>();
  text->text = "奖励a已经";
  text->fontSize = 20;
  // Three code points are seven bytes here, as each Chinese character takes three, so a limit
  // counted in bytes would cut the text after the first one.
  text->visibleCharLimit = 3;
  w.Step();
  ASSERT_EQ(ui.drawList().size(), 1u);
  EXPECT_EQ(ui.drawList()[0].text, "奖励a");
  text->visibleCharLimit = 0;
  w.Step();
  EXPECT_EQ(ui.drawList().size(), 0u);
  // A negative limit means no limit, unlike 0, which hides everything.
  text->visibleCharLimit = -1;
  w.Step();
  EXPECT_EQ(ui.drawList()[0].text, "奖励a已经");
  EXPECT_EQ(Utf8Length("奖励a"), 3u);
  // The literal is split because a hex escape takes every hex digit that follows, so a and b would
  // otherwise become part of it.
  EXPECT_EQ(Utf8Prefix("\xff"
                       "ab",
                       2),
            "\xff"
            "a");  // a stray byte counts as one
}

TEST_F(UiCoreTest, MaterialsAndTexturesReachTheDrawList) {
  Element* c = MakeCanvas("C");
  Image* img = MakeImage(c, "grey", 0, 0, 10, 10);
  // Two by two pixels at four bytes each make the 16 bytes.
  Texture tex(2, 2, std::vector<uint8_t>(16, 255));
  Sprite sp;
  sp.texture = Ref<Texture>(&tex);
  sp.rect = {0, 0, 2, 2};
  img->sprite = Ref<Sprite>(&sp);
  img->set_material(Material::GreyUI());
  w.Step();
  EXPECT_TRUE(ui.drawList()[0].grey);
  EXPECT_EQ(ui.drawList()[0].texture, &tex);
  // Null does not leave the image without a material: it falls back to the default one.
  img->set_material(nullptr);
  w.Step();
  EXPECT_FALSE(ui.drawList()[0].grey);
  EXPECT_EQ(img->material(), Material::DefaultUI());
}

}  // namespace
}  // namespace uicore_test

namespace uicore_test {
namespace {

// Counts its attempts before throwing, so a test can tell whether a failed mesh is tried again.
struct BrokenGraphic : eng::ui::Graphic {
  int builds = 0;
  void OnPopulateMesh(eng::ui::MeshBuilder&) override {
    ++builds;
    throw std::runtime_error("bad mesh");
  }
};

TEST_F(UiCoreTest, ABrokenGraphicCostsOnlyItselfAndReportsOnce) {
  // Has to exist before the first step, which is when the failure is logged.
  test::LogCapture log;
  Element* c = MakeCanvas("C");
  MakeImage(c, "before", 0, 0, 10, 10);
  Element* bad = CreateElement("Bad", true, c);
  auto* g = bad->AddComponent<BrokenGraphic>();
  Image* after = MakeImage(c, "after", 0, 0, 10, 10);
  w.Step(3);
  EXPECT_EQ(DrawnNames(), (V{"before", "after"}));
  EXPECT_EQ(HitAt(360, 780), &after->element());
  // Three frames, one attempt: a failed build is not repeated while nothing about the graphic
  // changes, which also keeps the log to one report.
  EXPECT_EQ(g->builds, 1);
  // The message gives the element's path from the root. It says Graphic because BrokenGraphic
  // declares no type name of its own.
  EXPECT_TRUE(log.Contains("mesh of Graphic on C/Bad: bad mesh"));
}

}  // namespace
}  // namespace uicore_test
