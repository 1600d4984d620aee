// The page stack: what Cover, Overlay, Back and BackTo tell the screens, what they hide and show, the canvas
// order, the settings that switch containers and canvases off, and instances destroyed from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "support/TestSupport.h"
#include "ui/stack/UIBehaviour.h"
#include "ui/stack/UIStack.h"

namespace uistack_test {

// Shared log of the screens and the stack. Screen entries carry their tag and WatchedStack adds
// one per group built, so a single list shows how spawning, ordering, showing and closing
// interleave. Tests usually call Take() after their setup to drop its entries, then act and
// compare the whole list, which makes a missing, extra or misplaced callback a failure.
std::vector<std::string> g_calls;

// Records every callback it gets, with the state the stack promises at that moment.
class Screen : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(Screen, KelmUI::UIBehaviour)
  std::string tag = "s";

  void OnEnabled() override { Record("enabled"); }
  void OnDisabled() override { Record("disabled"); }
  void OnUISpawned() override { Record("spawned"); }
  // The active state tells a screen closed while visible from one closed while its page was still
  // covered.
  void OnUIDespawn() override { Record(element().activeSelf() ? "despawn active" : "despawn inactive"); }
  // Reads the sorting order at the moment of the callback, so the expected lists also prove that
  // the orders are set before OnUIShow. "-" stands for an element without a canvas.
  void OnUIShow(const KelmUI::UIArgs& args) override {
    auto* canvas = element().GetComponent<eng::ui::Canvas>();
    Record("show " + std::to_string(args.size()) + " order " +
           (canvas ? std::to_string(canvas->sortingOrder) : std::string("-")));
  }
  void OnUIClose() override { Record("close"); }
  void OnUIPause(bool cover) override { Record(cover ? "pause cover" : "pause overlay"); }
  // The suffix appears only if a screen is resumed before it is active again. No expected list
  // contains it, so resuming too early fails the comparison.
  void OnUIResume(bool fromCover) override {
    Record(std::string(fromCover ? "resume cover" : "resume overlay") +
           (element().activeInHierarchy() ? "" : " while hidden"));
  }

 private:
  void Record(const std::string& what) { g_calls.push_back(tag + ":" + what); }
};

ENG_REGISTER(Screen, "UIStackTest.Screen") {
  // Exposes the tag by name, so that the "fields" entry written by MakeScreen can set it on each
  // instance.
  t.Field("tag", &Screen::tag);
}

// Tells when a group was built.
class WatchedStack : public KelmUI::UIStack {
 public:
  ENG_OBJECT(WatchedStack, KelmUI::UIStack)

 protected:
  // Its place in the log marks the point between spawning the instances and showing them.
  void OnUIGroupCreated(const std::shared_ptr<KelmUI::UIGroup>& group) override {
    g_calls.push_back("group of " + std::to_string(group->size()) + " created");
  }
};

ENG_REGISTER(WatchedStack, "UIStackTest.WatchedStack") {}

namespace {

using game::PoolTemplate;
using KelmUI::UIGroup;

// A full-screen template whose root carries one Screen per tag; `childTag` puts one more on a child.
eng::Template MakeScreen(const std::string& name, std::vector<std::string> tags,
                         const std::string& childTag = "") {
  nlohmann::json comps = nlohmann::json::array();
  for (auto& t : tags) comps.push_back({{"type", "UIStackTest.Screen"}, {"fields", {{"tag", t}}}});
  // Anchors from 0 to 1 with a zero size delta stretch the root over its whole parent.
  nlohmann::json root = {{"name", name},
                         {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                         {"components", comps}};
  if (!childTag.empty())
    root["children"] = nlohmann::json::array(
        {{{"name", "Inner"},
          {"components", {{{"type", "UIStackTest.Screen"}, {"fields", {{"tag", childTag}}}}}}}});
  return eng::Template(nlohmann::json{{"format", 1}, {"root", root}});
}

class UIStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    stackElement = eng::CreateElement("Stack", true);
    canvas = stackElement->AddComponent<eng::ui::Canvas>();
    stack = stackElement->AddComponent<WatchedStack>();
  }

  // The sorting orders of the top page's items, bottom first; -1 for a canvas that is gone.
  std::vector<int> Orders() const {
    std::vector<int> out;
    // Reads the top page only, across all its groups, and needs at least one page on the stack.
    for (auto& g : stack->Pages().back()->groups)
      for (const KelmUI::UIItem& item : *g)
        out.push_back(item.InstanceCanvas ? item.InstanceCanvas->sortingOrder : -1);
    return out;
  }
  // Hands out the log and leaves it empty, so the next call returns only what happened since.
  // Called as a bare statement, it discards the entries of the setup.
  static std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

  test::TestWorld w;
  eng::Element* stackElement = nullptr;
  eng::ui::Canvas* canvas = nullptr;
  WatchedStack* stack = nullptr;
  eng::Template board = MakeScreen("Board", {"board"});
  eng::Template backdrop = MakeScreen("Backdrop", {"bg"});
  eng::Template dialog = MakeScreen("Dialog", {"dlg"});
  eng::Template shop = MakeScreen("Shop", {"shop"});
};

TEST_F(UIStackTest, ShowingRunsSpawnGroupOrderShowInThatOrderOnTheInstancesOwnBehaviours) {
  eng::Template twoFaced = MakeScreen("TwoFaced", {"a", "b"}, "child");
  std::shared_ptr<UIGroup> g = stack->Cover({&twoFaced}, false, {1, 2});
  ASSERT_NE(g, nullptr);
  // The child's component is created with the instance but hears nothing from the stack or the pool.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"a:enabled", "b:enabled", "child:enabled", "a:spawned", "b:spawned",
                                      "group of 1 created", "a:show 2 order 0", "b:show 2 order 0"}));
  ASSERT_EQ(g->size(), 1u);
  const KelmUI::UIItem& item = (*g)[0];
  // Only `a` and `b` from the root; the Screen on the child "Inner" is not among them.
  EXPECT_EQ(item.UiStackBehaviours.size(), 2u);
  ASSERT_TRUE(item.Instance);
  EXPECT_EQ(item.Instance->parent(), g->groupObject.get());
  EXPECT_EQ(g->groupObject->name(), "Group");
  EXPECT_EQ(g->groupObject->parent(), stackElement);
  // The template lists nothing but Screen components, so the hit tester and the canvas were added
  // when the group was built.
  EXPECT_NE(item.Instance->GetComponent<eng::ui::PointerHitTester>(), nullptr);
  EXPECT_EQ(item.InstanceCanvas.get(), item.Instance->GetComponent<eng::ui::Canvas>());
  EXPECT_EQ(g->Stack.get(), stack);
}

TEST_F(UIStackTest, CoverHidesAndPausesThePageBelowAndBackBringsItBack) {
  stack->Cover({&board}, false);
  std::shared_ptr<UIGroup> dlg = stack->Overlay({&backdrop, &dialog});
  EXPECT_EQ(Orders(), (std::vector<int>{0, 20, 40}));  // each item above the one before it
  Take();

  std::shared_ptr<UIGroup> page = stack->Cover({&shop}, false);
  ASSERT_EQ(stack->Pages().size(), 2u);
  // All three pauses come before the first disable, so the screens hear of it while still active.
  // The shop gets order 0 because the hidden page below takes no steps.
  EXPECT_EQ(Take(), (std::vector<std::string>{"board:pause cover", "bg:pause cover", "dlg:pause cover",
                                              "board:disabled", "bg:disabled", "dlg:disabled", "shop:enabled",
                                              "shop:spawned", "group of 1 created", "shop:show 0 order 0"}));
  EXPECT_FALSE((*dlg)[1].Instance->activeSelf());

  // Passing true destroys the instance. It is not disabled within this call, so "shop:disabled" is
  // absent here, while Back(false) in the next test does log a disable.
  stack->Back(true);
  EXPECT_EQ(stack->Pages().size(), 1u);
  // Every screen of the page below is enabled again before any of them hears it is back on top.
  EXPECT_EQ(Take(), (std::vector<std::string>{"shop:close", "shop:despawn active", "board:enabled",
                                              "bg:enabled", "dlg:enabled", "board:resume cover",
                                              "bg:resume cover", "dlg:resume cover"}));
  EXPECT_EQ(Orders(), (std::vector<int>{0, 20, 40}));
  w.Step();
  EXPECT_FALSE((*page)[0].Instance);  // destroyed at the end of the frame
}

TEST_F(UIStackTest, OverlayKeepsThePageBelowVisibleAndBackGivesInstancesToThePool) {
  std::shared_ptr<UIGroup> first = stack->Overlay({&board});  // on an empty stack: a page of its own
  ASSERT_EQ(stack->Pages().size(), 1u);
  std::shared_ptr<UIGroup> top = stack->Overlay({&dialog});
  EXPECT_EQ(stack->Pages().size(), 1u);
  EXPECT_TRUE((*first)[0].Instance->activeInHierarchy());
  // Kept as a plain pointer to check later that the pool returns this very instance.
  eng::Element* reused = (*top)[0].Instance.get();
  Take();

  stack->Back(false);
  // The board was never hidden by the overlay, so it is resumed without being enabled first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"dlg:close", "dlg:despawn active", "dlg:disabled",
                                              "board:resume overlay"}));
  EXPECT_EQ(reused->parent(), stackElement);  // parked under the stack, its container gone
  w.Step();
  EXPECT_EQ(stackElement->FindChild("Group"), stackElement->GetChild(0));  // only the board's container left

  // The same template gets the parked instance back, moved into the new group's container.
  std::shared_ptr<UIGroup> again = stack->Overlay({&dialog});
  EXPECT_EQ((*again)[0].Instance.get(), reused);
  EXPECT_EQ(reused->parent(), again->groupObject.get());

  stack->Back(true);
  stack->Back(true);
  EXPECT_TRUE(stack->Pages().empty());
  Take();
  test::LogCapture logs;
  // On an empty stack both calls only log; no screen hears anything, and the long-closed `first`
  // does no harm as a target.
  stack->Back(true);
  stack->BackTo(first, true);
  EXPECT_TRUE(logs.Contains("没有任何界面可以回退"));
  EXPECT_TRUE(logs.Contains("fail"));
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(UIStackTest, BackToClosesFromTheTopAndResumesTheGroup) {
  // board | board, overlay | ...: the group's own page may carry overlays above it.
  struct Case {
    const char* name;
    bool overlayAbove;
    int pagesAbove;
    std::vector<std::string> calls;
  };
  // Only the screen on top at the start despawns active; those below it are closed while still
  // hidden. In the last case dlg shares the covered page with the board, so dlg goes before that
  // page is shown again, and the board is resumed twice: once for the cover removed, once for the
  // overlay.
  const std::vector<Case> cases = {
      {"top group", false, 0, {}},
      {"two pages above",
       false,
       2,
       {"shop2:close", "shop2:despawn active", "shop1:close", "shop1:despawn inactive", "board:enabled",
        "board:resume cover"}},
      {"overlay above on its page",
       true,
       1,
       {"shop1:close", "shop1:despawn active", "dlg:close", "dlg:despawn inactive", "board:enabled",
        "board:resume cover", "board:resume overlay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<UIGroup> target = stack->Cover({&board}, false);
    if (c.overlayAbove) stack->Overlay({&dialog});
    // Declared inside the loop so that both templates outlive the Cover calls that take their
    // addresses and last until the case is closed.
    eng::Template shops[] = {MakeScreen("Shop1", {"shop1"}), MakeScreen("Shop2", {"shop2"})};
    for (int i = 0; i < c.pagesAbove; ++i) stack->Cover({&shops[i]}, false);
    (*target)[0].InstanceCanvas->sortingOrder = 99;
    Take();

    // In the "top group" case there is nothing to close and no callback is expected, yet the call
    // must still replace the 99 set above with 0.
    stack->BackTo(target, true);
    EXPECT_EQ(Take(), c.calls);
    ASSERT_EQ(stack->Pages().size(), 1u);
    EXPECT_EQ(stack->TopGroup(), target);
    EXPECT_TRUE((*target)[0].Instance->activeInHierarchy());
    EXPECT_EQ((*target)[0].InstanceCanvas->sortingOrder, 0);  // the orders are always recomputed
    // Closes the target too, so the next case starts with no pages and an empty log.
    stack->Back(true);
    w.Step();
    Take();
  }
}

TEST_F(UIStackTest, BackToAGroupOnNoPageClosesEverythingWithoutALog) {
  // The shared pointer keeps the group object alive after Back, which gives BackTo a valid target
  // that is on no page.
  std::shared_ptr<UIGroup> closed = stack->Cover({&shop}, false);
  stack->Back(true);
  stack->Cover({&board}, false);
  stack->Overlay({&dialog});
  stack->Cover({&backdrop}, false);
  Take();
  test::LogCapture logs;
  // Groups are closed from the top down until the target is found. It never is, so all three go;
  // dlg and board despawn inactive because the backdrop's page still covered them.
  stack->BackTo(closed, true);
  EXPECT_TRUE(stack->Pages().empty());
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"bg:close", "bg:despawn active", "dlg:close", "dlg:despawn inactive",
                                      "board:close", "board:despawn inactive"}));
  stack->Cover({&board}, false);
  // A null target matches no group either and empties the stack in the same way.
  stack->BackTo(nullptr, true);
  EXPECT_TRUE(stack->Pages().empty());
  EXPECT_TRUE(logs.records().empty());
}

TEST_F(UIStackTest, VisibleItemsAreOrderedUpFromTheStackCanvasSkippingHiddenOnes) {
  canvas->sortingOrder = 5;
  canvas->sortingLayer = 2;
  std::shared_ptr<UIGroup> g = stack->Cover({&board, &backdrop, &dialog}, false);
  // Counting starts at the stack canvas's own 5 and adds 20 per visible item: 5, 25, 45.
  EXPECT_EQ(Orders(), (std::vector<int>{5, 25, 45}));
  for (const KelmUI::UIItem& item : *g) {
    EXPECT_TRUE(item.InstanceCanvas->overrideSorting);
    EXPECT_EQ(item.InstanceCanvas->sortingLayer, 2);
  }
  (*g)[1].Instance->SetActive(false);
  stack->UpdateCanvasOrder();
  EXPECT_EQ((*g)[0].InstanceCanvas->sortingOrder, 5);
  EXPECT_EQ((*g)[2].InstanceCanvas->sortingOrder, 25);  // the hidden one uses no step

  // With a step of 7 the board stays at 5, the dialog gets 12 and the shop 19. The hidden backdrop
  // is passed over and keeps the 25 it got when the group was shown.
  stack->CanvasSortOffset = 7;
  stack->Overlay({&shop});
  EXPECT_EQ(Orders(), (std::vector<int>{5, 25, 12, 19}));  // the hidden item kept its last order
}

TEST_F(UIStackTest, WithoutContainersOrCanvasesInstancesStayBareUnderTheStack) {
  // Both settings are changed before Cover, because they decide how the group is built.
  stack->CreateGroupObject = false;
  stack->CreateCanvasPerObject = false;
  std::shared_ptr<UIGroup> g = stack->Cover({&board, &dialog}, false);
  EXPECT_FALSE(g->groupObject);
  for (const KelmUI::UIItem& item : *g) {
    EXPECT_EQ(item.Instance->parent(), stackElement);
    EXPECT_FALSE(item.InstanceCanvas);
    EXPECT_EQ(item.Instance->GetComponent<eng::ui::Canvas>(), nullptr);
    EXPECT_EQ(item.Instance->GetComponent<eng::ui::PointerHitTester>(), nullptr);
  }
  stack->UpdateCanvasOrder();  // nothing to do, nothing to break
  const size_t children = stackElement->childCount();
  stack->Back(false);
  // Destruction happens at the end of the frame, so the child count is meaningful only after this
  // step.
  w.Step();
  EXPECT_EQ(stackElement->childCount(), children);  // no container to destroy; the instances are parked
}

TEST_F(UIStackTest, AnEmptyGroupTakesPartLikeAnyOther) {
  stack->Cover({&board}, false);
  // An empty list is a valid group with no items; null is returned only when a template is
  // missing, as the next test shows.
  std::shared_ptr<UIGroup> empty = stack->Cover({}, false);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(stack->Pages().size(), 2u);
  Take();
  stack->Back(true);
  // The empty group has no screen to log anything, yet it covered the board like any page, so
  // closing it enables and resumes the board.
  EXPECT_EQ(Take(), (std::vector<std::string>{"board:enabled", "board:resume cover"}));
}

TEST_F(UIStackTest, AMissingTemplateLeavesTheStackAsItWas) {
  stack->Cover({&board}, false);
  Take();
  test::LogCapture logs;
  // A default-constructed PoolTemplate stands for the missing one. It comes last here and first in
  // the Overlay below; in both calls the valid dialog must not be spawned, so the whole list has
  // to be checked before anything is touched.
  EXPECT_EQ(stack->Cover({&dialog, PoolTemplate()}, false), nullptr);
  EXPECT_EQ(stack->Overlay({PoolTemplate(), &dialog}), nullptr);
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 2);
  // Positions count from 1: this is the message of the Cover call, whose second template is
  // missing.
  EXPECT_TRUE(logs.Contains("template 2 of 2 is missing"));
  EXPECT_TRUE(g_calls.empty());  // nothing paused, nothing spawned
  EXPECT_EQ(stack->Pages().size(), 1u);
  EXPECT_EQ(stack->Pages().back()->groups.size(), 1u);
}

TEST_F(UIStackTest, InstancesDestroyedFromOutsideAreSkipped) {
  stack->Cover({&board}, false);
  std::shared_ptr<UIGroup> dlg = stack->Overlay({&backdrop, &dialog});
  eng::DestroyImmediate((*dlg)[0].Instance.get());  // the backdrop, really gone
  // Takes effect at the end of the frame, and no step runs before the checks below. The dialog
  // therefore still exists, but the stack must already treat it as gone.
  eng::Destroy((*dlg)[1].Instance.get());           // the dialog, on its way out
  Take();

  stack->Cover({&shop}, false);
  stack->Back(true);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"board:pause cover", "board:disabled", "shop:enabled", "shop:spawned",
                                      "group of 1 created", "shop:show 0 order 0", "shop:close",
                                      "shop:despawn active", "board:enabled", "board:resume cover"}));
  // The backdrop's canvas no longer exists, hence -1. The dialog's is still there and keeps the 40
  // from when it was shown, as reordering passes it over.
  EXPECT_EQ(Orders(), (std::vector<int>{0, -1, 40}));  // the dead are left alone

  stack->Back(true);  // the pool only forgets them
  // Neither dead screen is closed or despawned, but their group still counts as an overlay, so the
  // board is resumed.
  EXPECT_EQ(Take(), (std::vector<std::string>{"board:resume overlay"}));
  w.Step();
  // Only the board is left; both destroyed instances have been dropped from the count.
  EXPECT_EQ(stack->spawnedCount(), 1u);
}

}  // namespace
}  // namespace uistack_test
