/*
 * Exercises the engine's element hierarchy: world placement through parents, reparenting, Euler
 * conversion, rect layout, path lookup and sibling order. Most tests walk a table of cases, build
 * or move elements, then read the result back through the same transform the setters wrote to.
 * References to transforms are taken once and read again after each change, so they must show live
 * values, while values needed from before a change are copied first. Elements made in a loop stay
 * in the same world until the test ends, which matters wherever scene roots or siblings are
 * counted.
 */
#include "engine/Transform.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Element.h"
#include "engine/Math.h"
#include "support/TestSupport.h"

namespace {

using eng::Element;
using eng::Quat;
using eng::Vec2;
using eng::Vec3;

// Puts the vector in failure messages and case traces, as a glm vector has no stream output by
// default.
std::string Str(const Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float eps = 1e-4f) {
  // The tolerance is a distance between the two points, not a limit per component. A NaN anywhere
  // makes the comparison false and so lands in the failure branch.
  if (glm::length(actual - expected) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Str(actual) << " expected " << Str(expected);
}

::testing::AssertionResult Near(const Vec2& actual, const Vec2& expected, float eps = 1e-4f) {
  // Lifts both points to z = 0, so the distance is the plain 2D one and failures print a third
  // component of zero.
  return Near(Vec3(actual, 0), Vec3(expected, 0), eps);
}

// Same rotation whatever the quaternion's sign or the angles that produced it.
::testing::AssertionResult SameRotation(const Quat& a, const Quat& b, float eps = 1e-3f) {
  // Where the three basis vectors go fixes a rotation completely, so q and -q, or two different
  // sets of angles, compare as equal. Comparing quaternion components would reject such pairs.
  for (const Vec3& axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)})
    if (glm::length(a * axis - b * axis) > eps)
      return ::testing::AssertionFailure()
             << "axis " << Str(axis) << " goes to " << Str(a * axis) << " not " << Str(b * axis);
  return ::testing::AssertionSuccess();
}

// One element's local placement. The defaults are the identity, so a case can write {{1, 2, 3}}
// for a pure shift, or {} to skip a field.
struct Local {
  Vec3 pos{0, 0, 0};
  Vec3 euler{0, 0, 0};
  Vec3 scale{1, 1, 1};
};

// Writes values relative to the parent, so the element should already hang where the case wants
// it. A later SetParent may rewrite them.
void Place(Element* e, const Local& l) {
  e->transform().set_localPosition(l.pos);
  e->transform().set_localEulerAngles(l.euler);
  e->transform().set_localScale(l.scale);
}

// Joins the child names with single spaces, in sibling order. The separator is left out while the
// string is still empty, so there is no leading blank.
std::string ChildOrder(const Element* parent) {
  std::string s;
  for (auto& c : parent->children()) s += (s.empty() ? "" : " ") + c->name();
  return s;
}

// gtest builds a new fixture for each test, so each test starts with its own world. CreateElement
// is given no world, so this member has to exist before a body creates anything.
class TransformTest : public ::testing::Test {
 protected:
  test::TestWorld world_;
};

// The three-level case in numbers: the middle element's (5, 0, 0) under a yaw of 90 lands at (0,
// 10, -5). The leaf's (1, 0, 0) is doubled by the middle scale and turned to (0, 0, -2), which
// gives (0, 10, -7).
TEST_F(TransformTest, WorldPlacementThroughParentChain) {
  struct Case {
    const char* what;
    std::vector<Local> chain;  // root first; the last one is checked
    Vec3 position;
    // Taken from the rotation alone, so these stay unit length even when a parent is scaled.
    Vec3 xAxis, yAxis;  // where the leaf's local axes point in the world
    // Scales multiply down the chain: (2, 3, 4) over (0.5, 1, 1) gives (1, 3, 4).
    Vec3 lossyScale;
  };
  const Case cases[] = {
      {"translations add", {{{1, 2, 3}}, {{1, 0, 0}}}, {2, 2, 3}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}},
      {"parent yaw turns the offset",
       {{{}, {0, 90, 0}}, {{1, 0, 0}}},
       {0, 0, -1},
       {0, 0, -1},
       {0, 1, 0},
       {1, 1, 1}},
      {"parent pitch turns the offset",
       {{{}, {90, 0, 0}}, {{0, 1, 0}}},
       {0, 0, 1},
       {1, 0, 0},
       {0, 0, 1},
       {1, 1, 1}},
      {"parent scale stretches the offset",
       {{{}, {}, {2, 3, 4}}, {{1, 1, 1}, {}, {0.5f, 1, 1}}},
       {2, 3, 4},
       {1, 0, 0},
       {0, 1, 0},
       {1, 3, 4}},
      {"three levels",
       {{{0, 10, 0}, {0, 90, 0}}, {{5, 0, 0}, {}, {2, 2, 2}}, {{1, 0, 0}, {0, 0, 90}}},
       {0, 10, -7},
       {0, 1, 0},
       {0, 0, 1},
       {2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts null so that the first element becomes a root. Each new element is then the parent of
    // the next, and e ends up on the leaf.
    Element* e = nullptr;
    for (const Local& l : c.chain) {
      e = eng::CreateElement("n", false, e);
      Place(e, l);
    }
    const eng::Transform& t = e->transform();
    EXPECT_TRUE(Near(t.position(), c.position));
    EXPECT_TRUE(Near(t.rotation() * Vec3(1, 0, 0), c.xAxis));
    EXPECT_TRUE(Near(t.rotation() * Vec3(0, 1, 0), c.yAxis));
    EXPECT_TRUE(Near(t.lossyScale(), c.lossyScale));
    EXPECT_TRUE(Near(t.TransformPoint({0, 0, 0}), c.position));
    // The round trip has to undo scale, rotation and shift in reverse order. A point with three
    // different components shows up swapped axes and lost signs.
    EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint({3, -2, 7})), {3, -2, 7}));

    // Setting world values solves for local ones under the same parents.
    e->transform().set_position({3, 4, 5});
    // The position is checked after this call, so turning the leaf must not move it. In the
    // three-level case the world point (3, 4, 5) is (3, -6, 10) from the middle element, which is
    // (-5, -3, 1.5) in its turned and doubled space.
    e->transform().set_rotation(eng::QuatFromEuler({10, 20, 30}));
    EXPECT_TRUE(Near(t.position(), {3, 4, 5}));
    EXPECT_TRUE(SameRotation(t.rotation(), eng::QuatFromEuler({10, 20, 30})));
  }
}

// Runs each kind of move twice, once keeping the world placement and once keeping the local
// values. The parents are scaled uniformly, so the child's (1, 3, 1) scale is never sheared and
// its world scale can be kept exactly: under the doubled parent it becomes (0.5, 1.5, 0.5)
// locally.
TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  const Local turned{{5, -3, 2}, {0, 90, 30}, {2, 2, 2}};
  const Local other{{-1, 4, 0}, {45, 0, 0}, {0.5f, 0.5f, 0.5f}};
  struct Case {
    const char* what;
    const Local* from;  // null: a root
    const Local* to;
    bool keepWorld;
  };
  const Case cases[] = {
      {"root into a turned parent, keeping world", nullptr, &turned, true},
      {"root into a turned parent, keeping local", nullptr, &turned, false},
      {"between parents, keeping world", &other, &turned, true},
      {"between parents, keeping local", &other, &turned, false},
      {"out to the root, keeping world", &turned, nullptr, true},
      {"out to the root, keeping local", &turned, nullptr, false},
  };
  const Local childLocal{{1, 2, 3}, {10, 20, 30}, {1, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Element* from = c.from ? eng::CreateElement("from") : nullptr;
    Element* to = c.to ? eng::CreateElement("to") : nullptr;
    if (from) Place(from, *c.from);
    if (to) {
      Place(to, *c.to);
      // Occupies index 0 in the new parent, so finding the child at index 1 proves it was appended
      // and not put in front.
      eng::CreateElement("first", false, to);
    }
    Element* child = eng::CreateElement("child", false, from);
    Place(child, childLocal);
    const eng::Transform& t = child->transform();
    // Copies, because t reads the live transform and will give the new placement after the move.
    const Vec3 worldPos = t.position(), lossy = t.lossyScale();
    const Quat worldRot = t.rotation();

    child->SetParent(to, c.keepWorld);
    EXPECT_EQ(child->parent(), to);
    // The old parent must let go of the child. For a root there is no old parent and the check
    // holds trivially, as does the next one when the child goes out to the root.
    EXPECT_EQ(from ? from->childCount() : 0u, 0u);
    EXPECT_EQ(to ? to->GetChild(1) : child, child) << "appended as the last child";
    if (c.keepWorld) {
      EXPECT_TRUE(Near(t.position(), worldPos));
      EXPECT_TRUE(SameRotation(t.rotation(), worldRot));
      EXPECT_TRUE(Near(t.lossyScale(), lossy));
    } else {
      EXPECT_TRUE(Near(t.localPosition(), childLocal.pos));
      // Compared as a rotation, since the angles read back need not be the ones written.
      EXPECT_TRUE(SameRotation(t.localRotation(), eng::QuatFromEuler(childLocal.euler)));
      EXPECT_TRUE(Near(t.localScale(), childLocal.scale));
    }
  }
}

// An anchored position is measured from a point on the parent's rect, so keeping the world
// position means solving it again for a parent of another size and pivot.
TEST_F(TransformTest, RectChildKeepsWorldPositionAcrossRectParents) {
  Element* wide = eng::CreateElement("Wide", true);
  wide->rectTransform()->sizeDelta = {300, 100};
  Element* tall = eng::CreateElement("Tall", true);
  tall->rectTransform()->sizeDelta = {50, 400};
  tall->rectTransform()->pivot = {0, 0};
  tall->transform().set_localPosition({20, 30, 0});
  Element* badge = eng::CreateElement("Badge", true, wide);
  eng::RectTransform& rt = *badge->rectTransform();
  // Both anchors on the parent's top-right corner, (150, 50) in Wide's space. Adding (-10, -5)
  // gives the (140, 45) expected below.
  rt.anchorMin = rt.anchorMax = {1, 1};
  rt.anchoredPosition = {-10, -5};
  const Vec3 before = rt.position();
  // Stops the test here if the start is wrong, as the later numbers are derived from this point.
  ASSERT_TRUE(Near(before, {140, 45, 0}));

  badge->SetParent(tall, true);
  EXPECT_TRUE(Near(rt.position(), before));
  // (120, 15) in Tall's space, measured from its top-right corner at (50, 400).
  EXPECT_TRUE(Near(rt.anchoredPosition, {70, -385}));

  // Without keeping the world position, the stored anchoring is applied to the new parent: from
  // Wide's corner at (150, 50) the badge now sits at (220, -335).
  badge->SetParent(wide, false);
  EXPECT_TRUE(Near(rt.anchoredPosition, {70, -385})) << "anchoring is what stays";
}

// At a pitch of 90 or -90, yaw and roll turn about the same line and cannot be told apart. The
// angles may then come back different, so the rotations are what gets compared. The same holds
// beyond the poles: (170, 10, 350) is the same rotation as (10, 190, 170).
TEST_F(TransformTest, EulerRoundTripGivesSameRotation) {
  const Vec3 angles[] = {
      {0, 0, 0},        {30, 45, 60},    {-30, 400, -10},    {180, 0, 0},      {0, 180, 0},
      {0, 0, 180},      {170, 10, 350},  {359, 359, 359},    {90, 0, 0},       {90, 30, 0},
      {90, 30, 50},     {-90, 10, 20},   {270, 40, 80},      {89.5f, 30, 170}, {90.5f, 30, 50},
      {89.99f, 10, 20}, {269.5f, 0, 50}, {-89.9f, 200, 100},
  };
  for (const Vec3& a : angles) {
    SCOPED_TRACE(Str(a));
    const Quat q = eng::QuatFromEuler(a);
    const Vec3 back = eng::EulerFromQuat(q);
    for (int i = 0; i < 3; ++i) {
      // Each angle must be wrapped into 0 up to but not including 360, even for inputs such as -30
      // or 400.
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    EXPECT_TRUE(SameRotation(eng::QuatFromEuler(back), q)) << "came back as " << Str(back);
  }
  // Plain angles come back as written.
  EXPECT_TRUE(Near(eng::EulerFromQuat(eng::QuatFromEuler({30, 45, 60})), {30, 45, 60}, 1e-3f));
  // -30 comes back as 330 because of that wrapping.
  EXPECT_TRUE(Near(eng::EulerFromQuat(eng::QuatFromEuler({-30, 0, 0})), {330, 0, 0}, 1e-3f));
}

// Single-axis cases fix the direction of each turn, and the paired ones fix the order. With pitch
// 90 and yaw 90, up goes to (0, 0, 1) and then to (1, 0, 0); in the opposite order it would stop
// at (0, 0, 1).
TEST_F(TransformTest, EulerAnglesApplyRollThenPitchThenYaw) {
  struct Case {
    Vec3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}}, {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // pitch, then yaw
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // roll, then yaw leaves the up axis alone
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // roll, then pitch
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(eng::QuatFromEuler(c.euler) * c.in, c.out)) << Str(c.euler);
}

// The size is the anchor span times the parent's size, plus sizeDelta. The local position is the
// point between the anchors picked by the pivot, plus anchoredPosition. For the top bar: width 200
// - 20 = 180, height 0 + 30, and a reference point of (0, 50) lowered by 10 to (0, 40).
TEST_F(TransformTest, RectTransformRectOffsetsAndPosition) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Relative to the element's own pivot, so its corner is minus the pivot times the size.
    eng::Rect rect;
    // localPosition counts from the parent's pivot. The offsets run from each anchor corner to the
    // matching corner of the rect: for the top bar the lower-left one is (0 + 0.5 * 20, -10 - 30)
    // = (10, -40).
    Vec2 localPosition, offsetMin, offsetMax;
  };
  // Inside a 200 x 100 parent centred on its pivot: the parent's rect is (-100, -50) to (100, 50).
  const Case cases[] = {
      {"centred",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {100, 50},
       {10, 20},
       {-50, -25, 100, 50},
       {10, 20},
       {-40, -5},
       {60, 45}},
      {"stretched",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {-100, -50, 200, 100},
       {0, 0},
       {0, 0},
       {0, 0}},
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {40, 30},
       {5, 6},
       {0, 0, 40, 30},
       {-95, -44},
       {5, 6},
       {45, 36}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {40, 30},
       {-5, -6},
       {-40, -30, 40, 30},
       {95, 44},
       {-45, -36},
       {-5, -6}},
      {"top bar",
       {0, 1},
       {1, 1},
       {.5f, 1},
       {-20, 30},
       {0, -10},
       {-90, -30, 180, 30},
       {0, 40},
       {10, -40},
       {-10, -10}},
  };
  Element* parent = eng::CreateElement("Parent", true);
  parent->rectTransform()->sizeDelta = {200, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new element per case, so no anchor or depth carries over from the one before.
    Element* e = eng::CreateElement(c.what, true, parent);
    eng::RectTransform& rt = *e->rectTransform();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    rt.anchoredPosition = c.anchoredPosition;
    const eng::Rect r = rt.rect();
    EXPECT_TRUE(Near(Vec2(r.x, r.y), Vec2(c.rect.x, c.rect.y)));
    EXPECT_TRUE(Near(r.size(), c.rect.size()));
    EXPECT_TRUE(Near(rt.localPosition(), Vec3(c.localPosition, 0)));
    EXPECT_TRUE(Near(rt.offsetMin(), c.offsetMin));
    EXPECT_TRUE(Near(rt.offsetMax(), c.offsetMax));

    // Writing the local position solves for the anchored one and keeps depth.
    rt.set_localPosition({7, -8, 3});
    EXPECT_TRUE(Near(rt.localPosition(), {7, -8, 3}));
    // The anchors stay put, so both positions shift by the same amount. In the bottom-left case
    // that gives (5, 6) + (7, -8) - (-95, -44) = (107, 42).
    EXPECT_TRUE(Near(rt.anchoredPosition, c.anchoredPosition + Vec2(7, -8) - c.localPosition));
  }
}

// Each offset setter moves one corner and has to leave the opposite one alone. From a full 200 x
// 100 fill the edges go to -90 and -45, then to 80 and 40, which leaves 170 x 85.
TEST_F(TransformTest, RectOffsetSettersAndSizeKeepTheOtherEdge) {
  Element* parent = eng::CreateElement("Parent", true);
  parent->rectTransform()->sizeDelta = {200, 100};
  eng::RectTransform& rt = *eng::CreateElement("Inset", true, parent)->rectTransform();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  rt.set_offsetMin({10, 5});
  rt.set_offsetMax({-20, -10});
  EXPECT_TRUE(Near(rt.offsetMin(), {10, 5}));
  EXPECT_TRUE(Near(rt.offsetMax(), {-20, -10}));
  EXPECT_TRUE(Near(rt.rect().size(), {170, 85}));
  EXPECT_TRUE(Near(rt.localPosition(), {-5, -2.5f, 0}));  // centre of (-90, -45) .. (80, 40)

  // With stretched anchors the size is reached through sizeDelta, here 150 - 200 = -50. The other
  // axis must keep its 85.
  rt.SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, 150);
  EXPECT_NEAR(rt.rect().width, 150, 1e-4);
  EXPECT_NEAR(rt.rect().height, 85, 1e-4);
  rt.SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, 20);
  EXPECT_NEAR(rt.rect().height, 20, 1e-4);
}

// The panel has an off-centre pivot, a turn and a scale, so a fill that assumed a centred parent
// would miss the corners.
TEST_F(TransformTest, StretchContainerFillsItsParent) {
  Element* panel = eng::CreateElement("Panel", true);
  eng::RectTransform& p = *panel->rectTransform();
  p.sizeDelta = {300, 120};
  p.pivot = {0.2f, 0.7f};
  panel->transform().set_localPosition({30, 40, 0});
  panel->transform().set_localEulerAngles({0, 0, 30});
  panel->transform().set_localScale({2, 2, 1});
  // Moves one level down per pass: Fill goes into the panel and Inner into Fill, and both are
  // compared with the panel.
  Element* fill = panel;
  for (const char* name : {"Fill", "Inner"}) {
    fill = eng::CreateElement(name, true, fill);
    eng::RectTransform& f = *fill->rectTransform();
    f.anchorMin = {0, 0};
    f.anchorMax = {1, 1};
    f.sizeDelta = {0, 0};
    SCOPED_TRACE(name);
    // The rect is in local units, so the panel's scale of 2 does not show in it.
    EXPECT_TRUE(Near(f.rect().size(), {300, 120}));
    const auto outer = p.GetWorldCorners();
    const auto inner = f.GetWorldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(inner[i], outer[i], 1e-3f)) << "corner " << i;
  }
}

// With the pivot at the lower-left corner, the first corner is the element's position. After a
// quarter turn the width points up and the height points left, so the second corner is (10 - 50,
// 20).
TEST_F(TransformTest, WorldCornersRunBottomLeftTopLeftTopRightBottomRight) {
  Element* e = eng::CreateElement("Card", true);
  eng::RectTransform& rt = *e->rectTransform();
  rt.sizeDelta = {100, 50};
  rt.pivot = {0, 0};
  e->transform().set_localPosition({10, 20, 0});
  std::array<Vec3, 4> c = rt.GetWorldCorners();
  EXPECT_TRUE(Near(c[0], {10, 20, 0}));
  EXPECT_TRUE(Near(c[1], {10, 70, 0}));
  EXPECT_TRUE(Near(c[2], {110, 70, 0}));
  EXPECT_TRUE(Near(c[3], {110, 20, 0}));

  // The order follows the element's own axes when it is turned.
  e->transform().set_localEulerAngles({0, 0, 90});
  // The corners are a copied array and do not follow the turn, so they are fetched again.
  c = rt.GetWorldCorners();
  EXPECT_TRUE(Near(c[0], {10, 20, 0}));
  EXPECT_TRUE(Near(c[1], {-40, 20, 0}));
  EXPECT_TRUE(Near(c[2], {-40, 120, 0}));
  EXPECT_TRUE(Near(c[3], {10, 120, 0}));
}

// A path starts at the children of the element asked, and each part must match a direct child.
// That is why "Stove" and "Pan" give null from the root, as do an empty path and one that runs
// past a leaf.
TEST_F(TransformTest, FindFollowsPaths) {
  Element* root = eng::CreateElement("Root");
  Element* kitchen = eng::CreateElement("Kitchen", false, root);
  Element* stove = eng::CreateElement("Stove", false, kitchen);
  Element* pan = eng::CreateElement("Pan", false, stove);
  eng::CreateElement("Stove", false, kitchen);  // a later namesake is not found first
  struct Case {
    const char* path;
    Element* expected;
  };
  const Case cases[] = {
      {"Kitchen", kitchen},
      {"Kitchen/Stove", stove},
      {"Kitchen/Stove/Pan", pan},
      {"Kitchen/Nope", nullptr},
      {"Stove", nullptr},
      {"Pan", nullptr},
      {"", nullptr},
      {"Kitchen/Stove/Pan/Lid", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
  EXPECT_EQ(kitchen->Find("Stove/Pan"), pan);
  // Path includes the root's own name, unlike the paths given to Find.
  EXPECT_EQ(pan->Path(), "Root/Kitchen/Stove/Pan");
}

// Steps build on one another, starting from k0 k1 k2 k3. An index means the place after the move:
// k0 to 2 gives k1 k2 k0 k3. Indices out of range are clamped, so -5 is the front and 99 the back.
TEST_F(TransformTest, SiblingIndexChanges) {
  Element* shelf = eng::CreateElement("Shelf");
  Element* other = eng::CreateElement("Other");
  Element* k[4];
  for (int i = 0; i < 4; ++i) k[i] = eng::CreateElement("k" + std::to_string(i), false, shelf);
  struct Step {
    int who;
    int index;  // -100: first, 100: last, 1000: out to Other and back
    const char* order;
  };
  const Step steps[] = {
      {0, 2, "k1 k2 k0 k3"},    {3, 0, "k3 k1 k2 k0"},   {2, -5, "k2 k3 k1 k0"}, {2, 99, "k3 k1 k0 k2"},
      {1, -100, "k1 k3 k0 k2"}, {1, 100, "k3 k0 k2 k1"}, {0, 1, "k3 k0 k2 k1"},  {3, 1000, "k0 k2 k1 k3"},
  };
  for (const Step& s : steps) {
    Element* e = k[s.who];
    if (s.index == -100)
      e->SetAsFirstSibling();
    else if (s.index == 100)
      e->SetAsLastSibling();
    else if (s.index == 1000) {
      // Leaving and coming back appends, so the element loses its old place.
      e->SetParent(other);
      e->SetParent(shelf);
    } else
      e->SetSiblingIndex(s.index);
    EXPECT_EQ(ChildOrder(shelf), s.order) << "after moving k" << s.who;
    // Checks the unmoved children too, since a move shifts the indices of its neighbours.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(shelf->GetChild(static_cast<size_t>(k[i]->GetSiblingIndex())), k[i]);
  }

  // Scene roots are siblings too.
  ASSERT_EQ(shelf->GetSiblingIndex(), 0);
  // Shelf was made first and holds index 0, so putting Other in front must push it to 1.
  other->SetAsFirstSibling();
  EXPECT_EQ(other->GetSiblingIndex(), 0);
  EXPECT_EQ(shelf->GetSiblingIndex(), 1);
}

// An element may not go under itself or a descendant at any depth. A refused move logs one error
// and leaves the tree as it was.
TEST_F(TransformTest, SetParentRefusesCycles) {
  Element* a = eng::CreateElement("A");
  Element* b = eng::CreateElement("B", false, a);
  Element* c = eng::CreateElement("C", false, b);
  a->transform().set_localPosition({1, 2, 3});
  struct Case {
    Element* child;
    Element* parent;
  };
  const Case cases[] = {{a, a}, {a, b}, {a, c}, {b, c}, {c, c}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.child->name() + " under " + k.parent->name());
    // Made anew for each case, so the count covers a single SetParent call.
    test::LogCapture log(eng::LogLevel::Error);
    k.child->SetParent(k.parent);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(a->childCount(), 1u);
    EXPECT_EQ(b->childCount(), 1u);
    // A must still be listed once as a root, neither dropped nor added twice.
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->roots().size(), 1u);
    EXPECT_TRUE(Near(c->transform().position(), {1, 2, 3}));
  }
}

}  // namespace
