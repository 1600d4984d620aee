// Scroll views and the recycling grid list: dragging, coasting, bounds, and cell reuse.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridAdapter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "support/TestSupport.h"

namespace scroll_test {
namespace {

using namespace eng;
using namespace eng::ui;

// Pointer positions go through the canvas's matrices, so they land within float rounding.
constexpr float kEps = 1e-3f;

// A screen-pixel canvas centred on the screen, so screen pixels are canvas units offset by (360, 780).
// The viewport is 400 x 450 in the middle: x 160..560, y 555..1005 on screen.
class ScrollFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Set(720, 1560);
    canvas = CreateElement("Canvas", true);
    canvas->AddComponent<Canvas>();
    view = CreateElement("Viewport", true, canvas);
    view->rectTransform()->sizeDelta = {400, 450};
    content = CreateElement("Content", true, view);
    w.Step();
  }
  static PointerEvent At(float x, float y) {
    PointerEvent e;
    e.position = {x, y};
    return e;
  }
  // Presses at `from`, then moves by `step` a frame for `frames` frames (a frame stepped after each).
  template <class H>
  void Drag(H& h, Vec2 from, Vec2 step, int frames, bool release = true) {
    PointerEvent e = At(from.x, from.y);
    h.OnBeginDrag(e);
    for (int i = 1; i <= frames; ++i) {
      e.position = from + step * static_cast<float>(i);
      h.OnDrag(e);
      w.Step();
    }
    if (release) h.OnEndDrag(e);
  }

  test::TestWorld w;
  UISystem ui{w.world(), nullptr};
  Element* canvas = nullptr;
  Element* view = nullptr;
  Element* content = nullptr;
};

// ---------------------------------------------------------------- ScrollView

// Content 400 wide and `height` tall hanging from the viewport's top: y 0 shows its top, and it may go
// up to height - 450 before its bottom edge comes into view.
class ScrollViewTest : public ScrollFixture {
 protected:
  ScrollView* MakeView(ScrollView::MovementType type, float height = 1000) {
    RectTransform* rt = content->rectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {400, height};
    auto* sv = view->AddComponent<ScrollView>();
    sv->content = content;
    sv->horizontal = false;
    sv->movementType = type;
    return sv;
  }
  float y() const { return content->rectTransform()->anchoredPosition.y; }
  void SetY(float v) { content->rectTransform()->anchoredPosition.y = v; }
};

TEST_F(ScrollViewTest, DragMovesContentWithThePointerOnEnabledAxesOnly) {
  ScrollView* sv = MakeView(ScrollView::MovementType::Clamped);
  PointerEvent e = At(360, 780);
  sv->OnBeginDrag(e);
  e.position = {400, 900};  // sideways too, but the view only scrolls vertically
  sv->OnDrag(e);
  EXPECT_NEAR(y(), 120, kEps);
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition.x, 0);
  e.position = {400, 830};
  sv->OnDrag(e);
  EXPECT_NEAR(y(), 50, kEps);
  sv->OnEndDrag(e);
  // Only the left button drags.
  PointerEvent right = At(360, 780);
  right.button = 1;
  sv->OnBeginDrag(right);
  right.position = {360, 880};
  sv->OnDrag(right);
  EXPECT_NEAR(y(), 50, kEps);
}

TEST_F(ScrollViewTest, DraggingPastTheEdgesDependsOnTheMovementType) {
  using M = ScrollView::MovementType;
  const float rubber = scroll::Resist(200, 450);
  ASSERT_GT(rubber, 0);
  ASSERT_LT(rubber, 200);
  struct Case {
    M type;
    float pastTop, pastBottom;  // pulled 200 down from the top, and 200 up past the bottom (550)
  } cases[] = {
      {M::Unrestricted, -200, 750},
      {M::Elastic, -rubber, 550 + rubber},
      {M::Clamped, 0, 550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ScrollView* sv = MakeView(c.type);
    SetY(0);
    PointerEvent e = At(360, 780);
    sv->OnBeginDrag(e);
    // In several moves, so resistance cannot depend on the path.
    for (float dy : {-50.f, -120.f, -200.f}) {
      e.position.y = 780 + dy;
      sv->OnDrag(e);
    }
    EXPECT_NEAR(y(), c.pastTop, kEps);
    sv->OnEndDrag(e);
    SetY(550);
    sv->OnBeginDrag(e);
    e.position.y += 200;
    sv->OnDrag(e);
    EXPECT_NEAR(y(), c.pastBottom, kEps);
    sv->OnEndDrag(e);
    DestroyImmediate(sv);
  }
}

TEST_F(ScrollViewTest, ElasticSpringsBackToTheBoundsOverFramesWithoutCrossingThem) {
  ScrollView* sv = MakeView(ScrollView::MovementType::Elastic);
  w->set_timeScale(0);
  Drag(*sv, {360, 780}, {0, -40}, 5);  // pulled down past the top, moving away when let go
  const float released = y();
  ASSERT_LT(released, -40);
  w.Step();
  EXPECT_LT(y(), 0) << "springs back smoothly, not in one jump";
  for (int i = 0; i < 60; ++i) {
    w.Step();
    ASSERT_LE(y(), kEps) << "frame " << i;
  }
  EXPECT_NEAR(y(), 0, kEps);
  EXPECT_EQ(sv->velocity, Vec2(0, 0));

  // Taken again mid-bounce, the content stays where it shows instead of jumping.
  SetY(-60);
  PointerEvent e = At(360, 780);
  sv->OnBeginDrag(e);
  sv->OnDrag(e);
  EXPECT_NEAR(y(), -60, 1e-2);
}

TEST_F(ScrollViewTest, InertiaCoastsOnUnscaledTimeAndDecaysToAStop) {
  ScrollView* sv = MakeView(ScrollView::MovementType::Elastic, 5000);
  w->set_timeScale(0);
  Drag(*sv, {360, 600}, {0, 10}, 10);
  const float released = y();
  const float v0 = sv->velocity.y;
  ASSERT_GT(v0, 100) << "a throw upward at 600 units/s";

  w.Step();
  EXPECT_GT(y(), released);
  EXPECT_NEAR(sv->velocity.y / v0, std::pow(sv->decelerationRate, float(test::kStep)), 1e-4);
  // Coasting covers (v0 - stop speed) / -ln(rate) in all, whatever the frame rate.
  w.Step(600);
  EXPECT_EQ(sv->velocity, Vec2(0, 0));
  const float expected = (v0 - scroll::kStopSpeed) / -std::log(sv->decelerationRate);
  EXPECT_NEAR(y() - released, expected, 2.0);
  const float stopped = y();
  w.Step(10);
  EXPECT_FLOAT_EQ(y(), stopped);

  // No inertia: a throw ends where the pointer let go.
  sv->inertia = false;
  Drag(*sv, {360, 600}, {0, 10}, 10);
  const float held = y();
  w.Step(10);
  EXPECT_FLOAT_EQ(y(), held);
}

TEST_F(ScrollViewTest, PositionSetFromOutsideStandsInsideBoundsAndIsBroughtBackOutside) {
  using M = ScrollView::MovementType;
  struct Case {
    M type;
    float set, after;
  } cases[] = {
      {M::Elastic, 300, 300}, {M::Clamped, 300, 300}, {M::Elastic, 0, 0},
      {M::Elastic, -100, 0},  {M::Clamped, 700, 550}, {M::Unrestricted, -100, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " set " + std::to_string(c.set));
    ScrollView* sv = MakeView(c.type);
    w.Step();
    SetY(c.set);
    w.Step(90);
    EXPECT_NEAR(y(), c.after, kEps);
    DestroyImmediate(sv);
  }
}

TEST_F(ScrollViewTest, NormalizedPositionWheelAndValueChangedEvent) {
  ScrollView* sv = MakeView(ScrollView::MovementType::Elastic);
  std::vector<Vec2> seen;
  sv->onValueChanged.AddListener([&](Vec2 n) { seen.push_back(n); });
  w.Step();
  seen.clear();
  // 0 is the bottom edge, 1 the top.
  EXPECT_FLOAT_EQ(sv->normalizedPosition().y, 1);
  SetY(550);
  EXPECT_FLOAT_EQ(sv->normalizedPosition().y, 0);
  sv->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(y(), 275, kEps);
  w.Step(3);
  ASSERT_EQ(seen.size(), 1u) << "once, in the frame it moved";
  EXPECT_NEAR(seen[0].y, 0.5f, 1e-5);

  // Wheel up reveals the top, and never past it.
  sv->scrollSensitivity = 50;
  PointerEvent e = At(360, 780);
  e.scrollDelta = 1;
  sv->OnScroll(e);
  EXPECT_NEAR(y(), 225, kEps);
  e.scrollDelta = 10;
  sv->OnScroll(e);
  EXPECT_NEAR(y(), 0, kEps);
}

TEST_F(ScrollViewTest, TemplatesSetTheContentByReferenceAndTheMovementTypeByName) {
  nlohmann::json doc = {
      {"format", 1},
      {"root",
       {{"id", 1},
        {"name", "List"},
        {"rect", {{"sizeDelta", {400, 450}}}},
        {"components",
         {{{"type", "ScrollView"},
           {"fields", {{"content", {{"ref", 2}}}, {"movementType", "Clamped"}, {"decelerationRate", 0.5}}}}}},
        {"children", {{{"id", 2}, {"name", "Items"}, {"rect", nlohmann::json::object()}}}}}}};
  Element* list = InstantiateJson(doc, canvas);
  ASSERT_NE(list, nullptr);
  auto* sv = list->GetComponent<ScrollView>();
  ASSERT_NE(sv, nullptr);
  EXPECT_EQ(sv->content.get(), list->FindChild("Items"));
  EXPECT_EQ(sv->movementType, ScrollView::MovementType::Clamped);
  EXPECT_FLOAT_EQ(sv->decelerationRate, 0.5f);
}

// ---------------------------------------------------------------- GridAdapter

struct Cell : CellHolder {
  int binds = 0;
};

class TestGrid : public GridAdapter<Cell> {
 public:
  int made = 0;

 protected:
  void UpdateCellViewsHolder(Cell& h) override {
    ++h.binds;
    h.root->set_name("item " + std::to_string(h.ItemIndex));
  }
  Cell* CreateHolder(Element* root) override {
    ++made;
    return GridAdapter::CreateHolder(root);
  }
};

class ScrollGridTest : public ScrollFixture {
 protected:
  // A list on the viewport whose cells copy a template of `cell` size kept under the content.
  TestGrid* MakeGrid(int count, Vec2 cell = {400, 100}, GridParams::Axis axis = GridParams::Axis::Vertical,
                     int perLine = 1) {
    tmpl = CreateElement("Template", true, content);
    tmpl->rectTransform()->sizeDelta = cell;
    auto* g = view->AddComponent<TestGrid>();
    g->Parameters.cellTemplate = tmpl;
    g->Parameters.content = content;
    g->Parameters.axis = axis;
    g->Parameters.cellsPerLine = perLine;
    g->ResetItems(count);
    w.Step();  // first run: Init
    return g;
  }
  static std::vector<int> Indices(const TestGrid& g) {
    std::vector<int> out;
    for (Cell* h : g.VisibleHolders()) out.push_back(h->ItemIndex);
    return out;
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
  }
  int ActiveCells() const {
    int n = 0;
    for (auto& c : content->children()) n += c.get() != tmpl && c->activeSelf();
    return n;
  }
  // The top-left corner of a cell on screen.
  static Vec2 TopLeft(const Cell& h) { return Vec2(h.root->rectTransform()->GetWorldCorners()[1]); }

  Element* tmpl = nullptr;
};

TEST_F(ScrollGridTest, OnlyLinesInViewHaveCellsAndScrollingRebindsThem) {
  TestGrid* g = MakeGrid(100);
  EXPECT_FLOAT_EQ(content->rectTransform()->sizeDelta.y, 10000);
  EXPECT_FALSE(tmpl->activeSelf()) << "the template is a source, not a cell";
  EXPECT_EQ(Indices(*g), Range(0, 5)) << "five lines in view and one ahead";

  struct Case {
    float offset, shown;
    int first, last;
  } cases[] = {
      {60, 60, 0, 6},    // six lines partly in view
      {100, 100, 1, 6},  // line 0 just left the view
      {1234.5f, 1234.5f, 12, 17},
      {9550, 9550, 95, 99},   // the end: nothing ahead
      {20000, 9550, 95, 99},  // clamped to the end
      {-50, 0, 0, 5},
      {5000, 5000, 50, 55},  // a jump far away reuses the same cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    g->SetScrollOffset(c.offset);
    w.Step();
    EXPECT_FLOAT_EQ(g->ScrollOffset(), c.shown);
    ASSERT_EQ(Indices(*g), Range(c.first, c.last));
    EXPECT_EQ(ActiveCells(), c.last - c.first + 1);
    for (Cell* h : g->VisibleHolders()) {
      EXPECT_EQ(h->root->name(), "item " + std::to_string(h->ItemIndex)) << "bound to its item";
      EXPECT_TRUE(h->root->activeInHierarchy());
      // The viewport's top-left is (160, 1005) on screen.
      Vec2 tl = TopLeft(*h);
      EXPECT_NEAR(tl.x, 160, 1e-3);
      EXPECT_NEAR(tl.y, 1005 + c.shown - 100.f * h->ItemIndex, 1e-2) << "item " << h->ItemIndex;
    }
  }
  EXPECT_EQ(g->made, 7) << "made only while the most lines were needed";

  // Sweeping through the whole list never makes another one.
  for (float o = 0; o <= 9550; o += 37) {
    g->SetScrollOffset(o);
    std::vector<int> idx = Indices(*g);
    ASSERT_EQ(std::set<int>(idx.begin(), idx.end()).size(), idx.size()) << "no index bound twice at " << o;
  }
  EXPECT_EQ(g->made, 7);
  EXPECT_EQ(content->childCount(), 8u);
}

TEST_F(ScrollGridTest, LinesOfSeveralCellsHonourSpacingPaddingAndLayoutSize) {
  TestGrid* g = MakeGrid(0, {50, 50}, GridParams::Axis::Vertical, 3);
  // The preferred size wins over the template's rect.
  auto* layout = tmpl->AddComponent<LayoutElement>();
  layout->preferredWidth = 100;
  layout->preferredHeight = 80;
  g->Parameters.spacing = {10, 20};
  g->Parameters.padding = {.left = 5, .right = 0, .top = 7, .bottom = 9};
  g->Init();
  EXPECT_EQ(g->cellSize(), Vec2(100, 80));

  // Lines = ceil(count / 3); length = lines * (80 + 20) - 20 + 7 + 9, or just the padding when empty.
  for (auto [count, length] :
       {std::pair{0, 16.f}, {1, 96.f}, {3, 96.f}, {4, 196.f}, {10, 396.f}, {30, 996.f}}) {
    SCOPED_TRACE(count);
    g->ResetItems(count);
    EXPECT_FLOAT_EQ(g->ContentLength(), length);
    EXPECT_FLOAT_EQ(content->rectTransform()->sizeDelta.y, length);
  }

  g->ResetItems(10);
  ASSERT_EQ(Indices(*g), Range(0, 9));
  for (Cell* h : g->VisibleHolders()) {
    SCOPED_TRACE(h->ItemIndex);
    int line = h->ItemIndex / 3, col = h->ItemIndex % 3;
    EXPECT_EQ(h->root->rectTransform()->sizeDelta, Vec2(100, 80));
    Vec2 tl = TopLeft(*h);
    EXPECT_NEAR(tl.x, 160 + 5 + col * 110.f, 1e-3);
    EXPECT_NEAR(tl.y, 1005 - 7 - line * 100.f, 1e-3);
  }
  EXPECT_FLOAT_EQ(g->MaxScrollOffset(), 0) << "shorter than the viewport";
}

TEST_F(ScrollGridTest, ResetItemsRebindsAndClampsOrKeepsTheEndEdge) {
  TestGrid* g = MakeGrid(100);
  g->SetScrollOffset(9550);

  g->ResetItems(20);
  EXPECT_FLOAT_EQ(g->ScrollOffset(), 1550) << "clamped to the new end";
  EXPECT_EQ(Indices(*g), Range(15, 19));
  g->ResetItems(20);
  for (Cell* h : g->VisibleHolders()) EXPECT_GE(h->binds, 2) << "the data changed, so kept cells rebind too";
  g->ResetItems(3);
  EXPECT_FLOAT_EQ(g->ScrollOffset(), 0);
  EXPECT_EQ(Indices(*g), Range(0, 2));
  EXPECT_EQ(ActiveCells(), 3);
  g->ResetItems(0);
  EXPECT_TRUE(g->VisibleHolders().empty());
  EXPECT_FALSE(g->SmoothScrollTo(0, 0.1f)) << "nothing to scroll to";

  // 4550 below the view: growing at the start keeps that distance, otherwise the start stays.
  for (auto [keepEnd, expected] : {std::pair{false, 5000.f}, {true, 7000.f}}) {
    g->ResetItems(100);
    g->SetScrollOffset(5000);
    g->ResetItems(120, keepEnd);
    EXPECT_FLOAT_EQ(g->ScrollOffset(), expected);
  }
  for (auto [keepVelocity, expected] : {std::pair{false, 0.f}, {true, 500.f}}) {
    g->velocity = 500;
    g->ResetItems(120, false, keepVelocity);
    EXPECT_FLOAT_EQ(g->velocity, expected);
  }
  EXPECT_EQ(g->made, 6);
}

TEST_F(ScrollGridTest, SmoothScrollEasesOnUnscaledTimeAndRefusesASecondUnlessOverridden) {
  TestGrid* g = MakeGrid(100);
  w->set_timeScale(0);
  std::vector<float> progress;
  // Item 50's middle (5050) to the viewport's middle (225 in).
  ASSERT_TRUE(g->SmoothScrollTo(50, 0.5f, 0.5f, 0.5f, [&](float t) {
    progress.push_back(t);
    return true;
  }));
  EXPECT_FALSE(g->SmoothScrollTo(10, 0.5f)) << "one at a time";
  float last = 0;
  for (int i = 0; i < 15; ++i) {
    w.Step();
    ASSERT_GT(g->ScrollOffset(), last);
    last = g->ScrollOffset();
  }
  EXPECT_NEAR(last, 4825 / 2.f, 50) << "half way at half time";
  w.Step(20);
  EXPECT_FALSE(g->smoothScrolling());
  EXPECT_FLOAT_EQ(g->ScrollOffset(), 4825);
  EXPECT_FLOAT_EQ(progress.back(), 1);
  Cell* mid = nullptr;
  for (Cell* h : g->VisibleHolders())
    if (h->ItemIndex == 50) mid = h;
  ASSERT_NE(mid, nullptr);
  EXPECT_NEAR(TopLeft(*mid).y - 50, 780, 1e-2) << "its middle at the viewport's middle";

  // Overridden half way, the new one takes over from where the first got to.
  ASSERT_TRUE(g->SmoothScrollTo(80, 0.5f));
  w.Step(10);
  ASSERT_TRUE(g->SmoothScrollTo(20, 0.2f, 0, 0, {}, true));
  w.Step(15);
  EXPECT_NEAR(g->ScrollOffset(), 2000, kEps);

  // Clamped at both ends.
  for (auto [index, viewportAt, expected] : {std::tuple{99, 0.f, 9550.f}, {0, 0.5f, 0.f}, {-5, 0.f, 0.f}}) {
    ASSERT_TRUE(g->SmoothScrollTo(index, 0.1f, viewportAt));
    w.Step(8);
    EXPECT_NEAR(g->ScrollOffset(), expected, kEps) << index;
  }

  // A progress callback that says stop leaves the list where it got to.
  ASSERT_TRUE(g->SmoothScrollTo(60, 0.5f, 0, 0, [](float t) { return t < 0.2f; }));
  w.Step(40);
  EXPECT_FALSE(g->smoothScrolling());
  EXPECT_GT(g->ScrollOffset(), 0);
  EXPECT_LT(g->ScrollOffset(), 6000 * 0.2f);
  // And dragging takes over from a running one.
  ASSERT_TRUE(g->SmoothScrollTo(60, 0.5f));
  PointerEvent e = At(360, 780);
  g->OnBeginDrag(e);
  EXPECT_FALSE(g->smoothScrolling());
  g->OnEndDrag(e);
}

TEST_F(ScrollGridTest, DragScrollsClampedAndCoastsOnUnscaledTime) {
  TestGrid* g = MakeGrid(100);
  w->set_timeScale(0);
  PointerEvent e = At(360, 700);
  g->OnBeginDrag(e);
  e.position.y = 820;  // up: the list moves on
  g->OnDrag(e);
  EXPECT_NEAR(g->ScrollOffset(), 120, kEps);
  e.position.y = 400;  // far down: held at the start
  g->OnDrag(e);
  EXPECT_FLOAT_EQ(g->ScrollOffset(), 0);
  g->OnEndDrag(e);
  w.Step();

  Drag(*g, {360, 600}, {0, 20}, 10);
  const float released = g->ScrollOffset();
  ASSERT_GT(g->velocity, 100);
  w.Step(600);
  EXPECT_GT(g->ScrollOffset(), released + 100);
  EXPECT_FLOAT_EQ(g->velocity, 0);
  EXPECT_EQ(Indices(*g).front(), static_cast<int>(std::floor(g->ScrollOffset() / 100)));

  // A throw toward the end stops dead at it.
  g->SetScrollOffset(9400);
  Drag(*g, {360, 600}, {0, 20}, 5);
  w.Step(120);
  EXPECT_FLOAT_EQ(g->ScrollOffset(), 9550);
  EXPECT_FLOAT_EQ(g->velocity, 0);
}

TEST_F(ScrollGridTest, HorizontalListRunsLeftToRight) {
  TestGrid* g = MakeGrid(50, {100, 450}, GridParams::Axis::Horizontal);
  EXPECT_FLOAT_EQ(content->rectTransform()->sizeDelta.x, 5000);
  EXPECT_EQ(Indices(*g), Range(0, 4));
  g->SetScrollOffset(250);
  EXPECT_EQ(Indices(*g), Range(2, 7));
  for (Cell* h : g->VisibleHolders()) {
    Vec2 tl = TopLeft(*h);
    EXPECT_NEAR(tl.x, 160 - 250 + 100.f * h->ItemIndex, 1e-2);
    EXPECT_NEAR(tl.y, 1005, 1e-3);
  }
  // Dragging left moves on through the list.
  PointerEvent e = At(360, 780);
  g->OnBeginDrag(e);
  e.position.x -= 100;
  g->OnDrag(e);
  EXPECT_NEAR(g->ScrollOffset(), 350, kEps);
  g->OnEndDrag(e);
  ASSERT_TRUE(g->SmoothScrollTo(49, 0.1f));
  w.Step(8);
  EXPECT_NEAR(g->ScrollOffset(), 4600, kEps);
}

}  // namespace
}  // namespace scroll_test
