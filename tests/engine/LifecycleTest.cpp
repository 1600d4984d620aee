// Lifecycle order, weak references and deferred destruction.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace lifecycle_test {

// Points at the running fixture's list between SetUp and TearDown and is null outside that span,
// when Note records nothing.
std::vector<std::string>* g_calls = nullptr;

// Records every hook as "<name>:<hook>".
class Probe : public eng::Behaviour {
 public:
  ENG_OBJECT(Probe, eng::Behaviour)
  std::string tag = "?";
  std::function<void(Probe&, const std::string&)> onHook;

  // The entry is recorded before onHook runs, so whatever the reaction triggers is listed after
  // its cause: "s:frame" comes before the "b:created" it leads to.
  void Note(const std::string& hook) {
    if (g_calls) g_calls->push_back(tag + ":" + hook);
    if (onHook) onHook(*this, hook);
  }
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnFirstRun() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
};

}  // namespace lifecycle_test

// The registered name is what scene data gives as "type" to build a Probe, and what the log prints
// when one of its hooks throws.
ENG_REGISTER(lifecycle_test::Probe, "LifecycleTest.Probe") {}

namespace lifecycle_test {
namespace {

using eng::Element;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }

  // The tag is set only after AddComponent returns. On an active element created and enabled would
  // already have been recorded as "?", so call this on inactive elements and use AddQuiet for the
  // rest.
  Probe* AddProbe(Element* e, const std::string& tag) {
    auto* p = e->AddComponent<Probe>();
    p->tag = tag;
    return p;
  }
  // Adds a probe to an element while it is inactive, so the tag is set before any hook.
  Probe* AddQuiet(Element* e, const std::string& tag) {
    bool was = e->activeSelf();
    e->SetActive(false);
    auto* p = e->AddComponent<Probe>();
    p->tag = tag;
    // Restoring the old state runs created and enabled right here if the element ends up active in
    // the hierarchy. Tests that care only about later hooks therefore call Take() afterwards.
    e->SetActive(was);
    return p;
  }
  // Empties the list as it returns it, so each expectation covers just the hooks since the
  // previous Take().
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  // Members are destroyed in reverse order, so calls goes before the world. Hooks run by the
  // world's own teardown find g_calls already null and do not touch the dead list.
  test::TestWorld w;
  std::vector<std::string> calls;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAndFirstRunWaitsForTheNextFrame) {
  Element* e = eng::CreateElement("A");
  e->SetActive(false);
  AddProbe(e, "a");
  EXPECT_EQ(Take(), V{});  // nothing while inactive
  e->SetActive(true);
  EXPECT_EQ(Take(), (V{"a:created", "a:enabled"}));
  w.Step();
  EXPECT_EQ(Take(), (V{"a:first", "a:frame", "a:late"}));
  w.Step();
  EXPECT_EQ(Take(), (V{"a:frame", "a:late"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringAFrameFirstRunsInTheNext) {
  Element* e = eng::CreateElement("A");
  Probe* spawner = AddQuiet(e, "s");
  Element* late = nullptr;
  // The !late check limits this to one spawn; without it every later frame of "s" would add
  // another element.
  spawner->onHook = [&](Probe&, const std::string& hook) {
    if (hook == "frame" && !late) {
      late = eng::CreateElement("B");
      AddQuiet(late, "b");
    }
  };
  Take();
  w.Step();
  // "b" is created and enabled inside the frame hook of "s" but gets neither frame nor late in
  // this step.
  EXPECT_EQ(Take(), (V{"s:first", "s:frame", "b:created", "b:enabled", "s:late"}));
  w.Step();
  // The first run of "b" comes ahead of "s:frame" although "s" is older: pending first runs are
  // handled before the frame hooks of the step.
  EXPECT_EQ(Take(), (V{"b:first", "s:frame", "b:frame", "s:late", "b:late"}));
}

TEST_F(LifecycleTest, SubtreeActivatesParentFirstAndCreatedRunsOnce) {
  Element* root = eng::CreateElement("R");
  root->SetActive(false);
  Element* child = eng::CreateElement("C", false, root);
  Element* grandchild = eng::CreateElement("G", false, child);
  Element* sibling = eng::CreateElement("S", false, root);
  AddProbe(root, "r");
  AddProbe(child, "c");
  AddProbe(grandchild, "g");
  AddProbe(sibling, "s");
  root->SetActive(true);
  // Activation goes depth first, with created and enabled paired per element: the grandchild "g"
  // is finished before the sibling "s" starts.
  EXPECT_EQ(Take(), (V{"r:created", "r:enabled", "c:created", "c:enabled", "g:created", "g:enabled",
                       "s:created", "s:enabled"}));
  root->SetActive(false);
  EXPECT_EQ(Take(), (V{"r:disabled", "c:disabled", "g:disabled", "s:disabled"}));
  root->SetActive(true);
  EXPECT_EQ(Take(), (V{"r:enabled", "c:enabled", "g:enabled", "s:enabled"}));
}

TEST_F(LifecycleTest, InactiveChildStaysDormantUntilItselfActivated) {
  Element* root = eng::CreateElement("R");
  Element* child = eng::CreateElement("C", false, root);
  child->SetActive(false);
  AddProbe(child, "c");
  // Toggling the parent must not wake a child whose own flag is off, so no hook is expected from
  // either call.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(Take(), V{});
  EXPECT_FALSE(child->activeInHierarchy());
  child->SetActive(true);
  EXPECT_EQ(Take(), (V{"c:created", "c:enabled"}));
}

TEST_F(LifecycleTest, DisablingTheComponentOnlySkipsFrames) {
  Element* e = eng::CreateElement("A");
  Probe* p = AddQuiet(e, "a");
  w.Step();
  Take();
  // The disabled hook runs inside set_enabled, not at the next step, which is why it is checked
  // before Step().
  p->set_enabled(false);
  EXPECT_EQ(Take(), V{"a:disabled"});
  w.Step();
  EXPECT_EQ(Take(), V{});
  p->set_enabled(true);
  w.Step();
  EXPECT_EQ(Take(), (V{"a:enabled", "a:frame", "a:late"}));  // no second first run
}

TEST_F(LifecycleTest, DestroyIsDeferredAndDisabledPrecedesDestroyedChildrenFirst) {
  Element* root = eng::CreateElement("R");
  Element* child = eng::CreateElement("C", false, root);
  AddQuiet(root, "r");
  AddQuiet(child, "c");
  Probe* other = AddQuiet(eng::CreateElement("O"), "o");
  eng::Ref<Element> rootRef(root), childRef(child);

  // "o" destroys the tree during its frame: the tree still exists until the end of the frame.
  bool seenAfter = false;
  other->onHook = [&](Probe&, const std::string& hook) {
    if (hook == "frame") {
      eng::Destroy(root);
      // Read straight after Destroy, inside the hook: the reference still resolves and the element
      // is only marked as pending.
      seenAfter = static_cast<bool>(rootRef) && root->destroyPending();
    }
  };
  w.Step();
  EXPECT_TRUE(seenAfter);
  V got = Take();
  // The last four entries are the teardown. They come after "o:late", so even the disabled hooks
  // wait for the end of the frame; they go parent first, then destroyed goes child first.
  V tail(got.end() - 4, got.end());
  EXPECT_EQ(tail, (V{"r:disabled", "c:disabled", "c:destroyed", "r:destroyed"}));
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(rootRef.get(), nullptr);
  // The one root left is "O", which did the destroying.
  EXPECT_EQ(w->activeScene()->roots().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsElement) {
  Element* e = eng::CreateElement("A");
  Probe* p = AddQuiet(e, "a");
  Take();
  eng::Ref<Probe> ref(p);
  eng::Destroy(p);
  // The weak reference holds until the step ends, while lookup through the element stops finding
  // the component at once.
  EXPECT_TRUE(ref);
  EXPECT_EQ(e->GetComponent<Probe>(), nullptr);  // pending components are no longer found
  w.Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(e->components().empty());
  EXPECT_EQ(Take(), (V{"a:disabled", "a:destroyed"}));  // no first run once destruction is pending
}

TEST_F(LifecycleTest, NeverActivatedComponentGetsNoDestroyedHook) {
  Element* e = eng::CreateElement("A");
  e->SetActive(false);
  AddProbe(e, "a");
  eng::Destroy(e);
  w.Step();
  // Created never ran because the element was never active, so there is no matching disabled or
  // destroyed hook either.
  EXPECT_EQ(Take(), V{});
}

TEST_F(LifecycleTest, DestroyFromDestroyedHookIsProcessedInTheSameFrame) {
  Element* a = eng::CreateElement("A");
  Element* b = eng::CreateElement("B");
  Probe* pa = AddQuiet(a, "a");
  AddQuiet(b, "b");
  eng::Ref<Element> bRef(b);
  pa->onHook = [&](Probe&, const std::string& hook) {
    // This runs while the end-of-frame destruction is already under way, so that pass must also
    // pick up requests added during it; otherwise bRef would stay set until another step.
    if (hook == "destroyed") eng::Destroy(b);
  };
  eng::Destroy(a);
  w.Step();
  EXPECT_FALSE(bRef);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
  test::LogCapture log;
  Element* e = eng::CreateElement("A");
  Probe* bad = AddQuiet(e, "bad");
  AddQuiet(eng::CreateElement("B"), "good");
  bad->onHook = [](Probe&, const std::string& hook) {
    if (hook == "frame") throw std::runtime_error("boom");
  };
  w.Step();
  V got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "good:frame"), got.end());
  // The message is made of the hook, the registered type name, the element name and the exception
  // text.
  EXPECT_TRUE(log.Contains("OnFrame of LifecycleTest.Probe on A: boom"));
}

TEST_F(LifecycleTest, KeptElementsSurviveASceneLoad) {
  w->RegisterScene("One", {{"format", 1}});
  w->RegisterScene("Two", {{"format", 1}});
  w->LoadSceneImmediate("One");
  Element* kept = eng::CreateElement("Kept");
  Element* child = eng::CreateElement("Child", false, kept);
  Element* dropped = eng::CreateElement("Dropped");
  eng::KeepAcrossScenes(child);  // the whole root goes
  eng::Ref<Element> keptRef(kept), droppedRef(dropped);
  // Returns true once the load is accepted; the switch itself happens during the step that
  // follows.
  EXPECT_TRUE(w->LoadScene("Two"));
  w.Step();
  EXPECT_EQ(w->activeScene()->name(), "Two");
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(kept->activeInHierarchy());
  EXPECT_FALSE(droppedRef);
}

TEST_F(LifecycleTest, SceneLoadDestroysOldBeforeBuildingNewThenAnnounces) {
  w->RegisterScene("Old",
                   {{"format", 1},
                    {"roots", {{{"name", "OldRoot"}, {"components", {{{"type", "LifecycleTest.Probe"}}}}}}}});
  w->RegisterScene("New",
                   {{"format", 1},
                    {"roots", {{{"name", "NewRoot"}, {"components", {{{"type", "LifecycleTest.Probe"}}}}}}}});
  w->LoadSceneImmediate("Old");
  w.Step();
  // Drops the hooks of the old scene's start, so that the first "?:created" found later can only
  // come from the new scene. Probes built from scene data keep the default tag "?".
  Take();
  w->AddSceneLoadedListener([&](eng::Scene& s) { calls.push_back("loaded:" + s.name()); });
  w->LoadScene("New");
  EXPECT_EQ(w->activeScene()->name(), "Old");  // only at the end of the frame
  w.Step();
  V got = Take();
  // The old root's probe is torn down before the new scene's probe is created.
  auto pos = [&](const std::string& s) { return std::find(got.begin(), got.end(), s) - got.begin(); };
  EXPECT_LT(pos("?:destroyed"), pos("?:created"));
  EXPECT_EQ(got.back(), "loaded:New");
  // The index follows registration order from zero: "Old" is 0 and "New" is 1.
  EXPECT_EQ(w->activeScene()->buildIndex(), 1);
  EXPECT_FALSE(w->LoadScene("Missing"));
}

TEST_F(LifecycleTest, PauseAndQuitReachCreatedBehaviours) {
  struct Pauser : eng::Behaviour {
    std::vector<std::string>* log;
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
  };
  Element* e = eng::CreateElement("P");
  auto* p = e->AddComponent<Pauser>();
  // Setting log after AddComponent is early enough, because neither overridden hook runs on
  // creation.
  p->log = &calls;
  w->SetPaused(true);
  // Repeating the current state is no change and sends nothing, so three SetPaused calls give two
  // entries.
  w->SetPaused(true);
  w->SetPaused(false);
  w->Shutdown();
  EXPECT_EQ(Take(), (V{"pause", "resume", "quit"}));
}

}  // namespace
}  // namespace lifecycle_test

namespace lifecycle_test {
namespace {

TEST_F(LifecycleTest, ActivationReachesEverySiblingWhenAHookReordersThem) {
  Element* p = eng::CreateElement("P");
  p->SetActive(false);
  Element* a = eng::CreateElement("A", false, p);
  Element* b = eng::CreateElement("B", false, p);
  Probe* pa = AddProbe(a, "a");
  AddProbe(b, "b");
  // Bringing itself to the front is what popups do when they open.
  pa->onHook = [](Probe& self, const std::string& hook) {
    // The move happens while the parent is still activating its children. Walking the live list by
    // index would go from [A, B] at 0 to [B, A] at 1, meeting A twice and B never.
    if (hook == "enabled") self.element().SetAsLastSibling();
  };
  p->SetActive(true);
  EXPECT_EQ(Take(), (V{"a:created", "a:enabled", "b:created", "b:enabled"}));
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(p->GetChild(1), a);
}

TEST_F(LifecycleTest, DestroyingAnElementTakesItsSubtreeOutOfTheFrameAtOnce) {
  Element* root = eng::CreateElement("R");
  Element* child = eng::CreateElement("C", false, root);
  Probe* killer = AddQuiet(eng::CreateElement("K"), "k");
  AddQuiet(child, "c");
  // Uses up the first-run hooks, so the next step holds plain frames only.
  w.Step();
  Take();
  bool hidden = false;
  killer->onHook = [&](Probe&, const std::string& hook) {
    if (hook != "frame") return;
    eng::Destroy(root);
    // Only the root was passed to Destroy, yet the lookup on its child must already come back
    // empty.
    hidden = child->GetComponent<Probe>() == nullptr;
  };
  w.Step();
  V got = Take();
  // "c" was created after "k", so it would have had its frame after k's unless taken out.
  EXPECT_EQ(std::count(got.begin(), got.end(), "c:frame"), 0);
  EXPECT_TRUE(hidden);
}

TEST_F(LifecycleTest, ASceneLoadedListenerMayRemoveItself) {
  w->RegisterScene("S", {{"format", 1}});
  int first = 0, second = 0;
  // Declared before the listener and captured by reference, so the callback sees the id assigned
  // after registration.
  int id = 0;
  id = w->AddSceneLoadedListener([&](eng::Scene&) {
    ++first;
    w->RemoveSceneLoadedListener(id);
  });
  w->AddSceneLoadedListener([&](eng::Scene&) { ++second; });
  w->LoadSceneImmediate("S");
  w->LoadSceneImmediate("S");
  // The first load reaches both listeners and the second load only the remaining one. Removing an
  // entry during the announcement must not make the other miss its turn.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(LifecycleTest, TransformReferencesSurviveGainingARect) {
  Element* e = eng::CreateElement("E");
  eng::Transform& t = e->transform();
  t.set_localPosition({3, 4, 5});
  e->SetHasRect(true);
  // Compares addresses: code may hold a Transform reference for long, so gaining a rect must not
  // replace the object.
  EXPECT_EQ(&e->transform(), &t);
  ASSERT_NE(e->rectTransform(), nullptr);
  EXPECT_EQ(t.localPosition(), eng::Vec3(3, 4, 5));
  e->SetHasRect(false);
  EXPECT_EQ(e->rectTransform(), nullptr);
  EXPECT_EQ(t.localPosition(), eng::Vec3(3, 4, 5));
}

}  // namespace
}  // namespace lifecycle_test
