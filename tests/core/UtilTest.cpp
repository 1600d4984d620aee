// The utility library: layers, interpolation, the frame-rate display, stopwatches, culling distances,
// timed and immediate self-destruction, template loading and the toggle switch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <chrono>
#include <climits>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "core/util/AutoDestroy.h"
#include "core/util/CameraLayerCull.h"
#include "core/util/CommonPlayerSetting.h"
#include "core/util/DestroyOnAwake.h"
#include "core/util/LayerUtility.h"
#include "core/util/LoadPrefabOnAwake.h"
#include "core/util/MathUtility.h"
#include "core/util/PaskToggleSet.h"
#include "core/util/RangeFloat.h"
#include "core/util/ShowFPS.h"
#include "core/util/StopWatchUtil.h"
#include "engine/Element.h"
#include "engine/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/TestSupport.h"

namespace util_test {
namespace {

using namespace HollinUtility;

// Attaches the utilities to elements in a TestWorld, advances frames by hand with Step and then
// compares fields, element state and captured log lines; pure calculations are called directly.
// Some settings are static and outlast a test, such as the time scale, the culling bias and the
// stopwatch clock, so a test that changes one sets it again before it ends. Components that read
// their fields on awakening are set up on an inactive element, which is then switched on.
TEST(UtilLayerTest, LayerIndexOfAMaskAndMaskOfAnIndex) {
  test::TestWorld w;
  // With several bits set the highest one wins: 8 | 32 gives 5. An empty mask and a mask of bit 31
  // alone both give -1 and a log line.
  const std::vector<std::tuple<int, int, bool>> indexCases = {
      {1 << 5, 5, false}, {(1 << 3) | (1 << 5), 5, false}, {1, 0, false}, {1 << 30, 30, false}, {0, -1, true},
      {INT_MIN, -1, true}};
  for (const auto& [mask, index, logged] : indexCases) {
    test::LogCapture logs;
    EXPECT_EQ(LayerUtility::GetLayerIndex(mask), index) << mask;
    EXPECT_EQ(logs.Contains("获取layermask的序号时出错"), logged) << mask;
  }
  // Valid indices run from 0 to 31. Index 31 sets the sign bit, so its mask is INT_MIN; an index
  // outside the range gives an empty mask and one error.
  const std::vector<std::tuple<int, int, bool>> maskCases = {
      {0, 1, false}, {5, 32, false}, {31, INT_MIN, false}, {32, 0, true}, {-1, 0, true}};
  for (const auto& [index, mask, logged] : maskCases) {
    test::LogCapture logs;
    EXPECT_EQ(LayerUtility::GetLayerMaskFromIndex(index), mask) << index;
    EXPECT_EQ(logs.Count(eng::LogLevel::Error), logged ? 1 : 0) << index;
  }
}

TEST(UtilLayerTest, SetLayerRecursionReachesEveryDescendantAndABadLayerChangesNothing) {
  test::TestWorld w;
  eng::Element* root = eng::CreateElement("Root");
  eng::Element* child = eng::CreateElement("Child", false, root);
  eng::Element* leaf = eng::CreateElement("Leaf", false, child);
  // This call takes a mask, while the layer field holds an index: 1 << 8 is stored as 8.
  LayerUtility::SetLayerRecursion(*root, 1 << 8);
  for (eng::Element* e : {root, child, leaf}) EXPECT_EQ(e->layer, 8);
  // The plain form touches the given element only, so the parent keeps 8.
  LayerUtility::SetLayer(*leaf, 1 << 2);
  EXPECT_EQ(leaf->layer, 2);
  EXPECT_EQ(child->layer, 8);

  test::LogCapture logs;
  // An empty mask names no layer and 40 is past the last index, so each call logs one error and
  // leaves the tree as it was.
  LayerUtility::SetLayer(*root, 0);
  LayerUtility::SetLayerRecursionByIndex(*root, 40);
  EXPECT_EQ(root->layer, 8);
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 2);
  LayerUtility::SetLayerRecursionByIndex(*root, 5);
  EXPECT_EQ(leaf->layer, 5);
}

TEST(UtilMathTest, UniformLerpMovesAtAnEvenRateAndStopsAtTheEnd) {
  test::TestWorld w;
  // Raises the cap on a frame's length so that the half-second steps below count in full.
  w->set_maximumDelta(1);
  float timer = 0;
  std::vector<float> got;
  for (int i = 0; i < 5; ++i) {
    w.Step(1, 0.5);
    // The caller owns the timer, and each call adds the frame's time to it. At 0.5 of 2 seconds a
    // call moves a quarter of the way, 2.5 of 10; the fifth call is past the end and stays at 10.
    got.push_back(MathUtility::UniformLerp(timer, 0.f, 10.f, 2.f));
  }
  EXPECT_EQ(got, (std::vector<float>{2.5f, 5.f, 7.5f, 10.f, 10.f}));

  float vt = 0;
  w.Step(1, 0.5);
  EXPECT_EQ(MathUtility::UniformLerp(vt, eng::Vec3(0), eng::Vec3(4, 8, 0), 2.f), eng::Vec3(1, 2, 0));
  // No step is taken before this call, so it uses the same half-second frame: half of one second
  // turns half of 90 degrees.
  float qt = 0;
  eng::Quat q = MathUtility::UniformLerp(qt, eng::Quat(1, 0, 0, 0), eng::QuatFromEuler({0, 0, 90}), 1.f);
  EXPECT_NEAR(eng::EulerFromQuat(q).z, 45, 0.5);
  float zt = 0;  // no duration: there at once
  EXPECT_EQ(MathUtility::UniformLerp(zt, 1.f, 3.f, 0.f), 3.f);
}

TEST(UtilMathTest, MoveTowardsAngleTakesTheShorterWay) {
  // From 350 to 10 the short way is up through 360, so x becomes 355; from 10 to 350 it is down,
  // so y becomes 5.
  eng::Vec3 r = MathUtility::MoveTowardsAngle({350, 10, 0}, {10, 350, 3}, 5);
  EXPECT_FLOAT_EQ(r.x, 355);
  EXPECT_FLOAT_EQ(r.y, 5);
  EXPECT_FLOAT_EQ(r.z, 3);  // within a step: arrives
}

TEST(UtilRangeTest, TheTopIsOutsideAndPicksStayInside) {
  RangeFloat r(0, 1);
  EXPECT_TRUE(r.InsideRange(0));
  EXPECT_FALSE(r.InsideRange(1));
  EXPECT_FALSE(r.InsideRange(-0.01f));
  RangeFloat wide(2, 5);
  for (int i = 0; i < 100; ++i) {
    // The checks on picks admit both ends, unlike InsideRange, which leaves out the top.
    float v = wide.Random();
    EXPECT_GE(v, 2);
    EXPECT_LE(v, 5);
  }
}

TEST(UtilShowFpsTest, LaidOutForTheScreenHeightAndColouredByRate) {
  test::TestWorld w;
  auto* fps = eng::CreateElement("Fps")->AddComponent<ShowFPS>();
  EXPECT_EQ(fps->LabelFontSize(1280), 32);
  // The rectangle is measured from the top: it starts at 1180 and is 40 high, which leaves 60
  // below it on a 1280 screen. That 60 is the anchored y checked further down.
  EXPECT_EQ(fps->LabelRect(1280), (eng::Rect{200, 1180, 200, 40}));

  w.Step(120);  // a steady 60 frames a second on the test clock
  EXPECT_NEAR(fps->fps, 60, 0.5);
  EXPECT_EQ(fps->LabelColor(), (eng::Color{0, 1, 0, 1}));
  // The field is set directly to test the label alone; 29.996 rounds up to 30.00 at two decimals.
  fps->fps = 29.996f;
  EXPECT_EQ(fps->Label(), "fps 30.00");
  fps->fps = 12.5f;
  EXPECT_EQ(fps->Label(), "fps 12.50");
  EXPECT_EQ(fps->LabelColor(), (eng::Color{1, 0, 0, 1}));

  // Headless nothing is drawn; asked to, it builds its label on an overlay canvas.
  EXPECT_EQ(fps->label(), nullptr);
  // The screen size has to be known before drawing, as the layout follows from its height.
  eng::Screen::Set(720, 1280);
  fps->DrawDisplay();
  ASSERT_NE(fps->label(), nullptr);
  EXPECT_EQ(fps->label()->text, "fps 12.50");
  EXPECT_EQ(fps->label()->fontSize, 32);
  EXPECT_EQ(fps->label()->rectTransform().anchoredPosition, eng::Vec2(200, 60));
  // The reference can still be asked after the label is gone, which a raw pointer could not. Only
  // the component is destroyed here, and its label must go with it.
  eng::Ref<eng::ui::Text> label(fps->label());
  eng::Destroy(fps);
  w.Step();
  EXPECT_FALSE(label);
}

TEST(UtilStopWatchTest, LogsTheWholeMillisecondsAndRefusesMisuse) {
  test::TestWorld w;
  // The clock lambda holds this variable by reference, so adding to it moves the stopwatch without
  // any real waiting.
  auto now = std::chrono::steady_clock::time_point{};
  StopWatchUtil::SetClock([&now] { return now; });
  test::LogCapture logs;
  StopWatchUtil::Start("load");
  EXPECT_THROW(StopWatchUtil::Start("load"), std::invalid_argument);
  // 42.9 milliseconds are cut to 42, not rounded to 43.
  now += std::chrono::microseconds(42900);
  EXPECT_EQ(StopWatchUtil::Stop("load"), 42);
  EXPECT_TRUE(logs.Contains("load : 42"));
  // Stopping removes the name, so a second stop finds nothing.
  EXPECT_THROW(StopWatchUtil::Stop("load"), std::out_of_range);
  // The clock is static and refers to a local variable, so it must be dropped before the test
  // returns.
  StopWatchUtil::SetClock(nullptr);
}

TEST(UtilCameraCullTest, DistancesPerLayerWithTheBias) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Camera");
  e->AddComponent<eng::Camera>();
  auto* cull = e->AddComponent<CameraLayerCull>();
  EXPECT_EQ(CameraLayerCull::Ins(), cull);
  // Each entry is a layer and a distance. Layer 3 appears twice, and 32 is one past the last
  // layer.
  cull->LayerCull = {{3, 50}, {9, 10}, {3, 70}, {32, 5}};
  CameraLayerCull::Bias = 2;
  test::LogCapture logs;
  w.Step();  // starts
  // The bias was applied when the component started, so setting it to 1 now leaves the distances
  // doubled: 70 gives 140 and 10 gives 20.
  CameraLayerCull::Bias = 1;
  const auto& d = cull->layerCullDistances();
  EXPECT_EQ(d[3], 140);  // the later entry wins
  EXPECT_EQ(d[9], 20);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 1);  // layer 32 skipped
}

TEST(UtilLifetimeTest, AutoDestroyOnGameTimeOrRealTime) {
  test::TestWorld w;
  eng::Element* scaled = eng::CreateElement("Scaled");
  scaled->AddComponent<AutoDestroy>()->delay = 0.5f;
  eng::Element* real = eng::CreateElement("Real");
  auto* r = real->AddComponent<AutoDestroy>();
  r->delay = 0.5f;
  r->ignoreTimeScale = true;
  eng::Ref<eng::Element> scaledRef(scaled), realRef(real);
  // Forty frames are about 0.67 seconds, longer than either delay, but game time stands still, so
  // only the real-time element goes.
  eng::Time::set_timeScale(0);
  w.Step(40);
  EXPECT_FALSE(realRef);
  EXPECT_TRUE(scaledRef);
  eng::Time::set_timeScale(1);
  w.Step(40);
  EXPECT_FALSE(scaledRef);
}

TEST(UtilLifetimeTest, DestroyOnAwakeTakesItsElementOutAtOnce) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("EditorOnly");
  eng::Element* child = eng::CreateElement("Child", false, e);
  auto* probe = child->AddComponent<CameraLayerCull>();  // any behaviour under it
  eng::Ref<eng::Element> ref(e);
  e->AddComponent<DestroyOnAwake>();
  // The element is switched off while the component is being added, before any frame runs, which
  // also disables the behaviours below it; the object itself is gone after the step.
  EXPECT_FALSE(e->activeSelf());
  EXPECT_FALSE(probe->activeAndEnabled());
  w.Step();
  EXPECT_FALSE(ref);
}

TEST(UtilLoadTest, LoadPrefabOnAwakeCopiesTemplatesInOrder) {
  test::TestWorld w;
  eng::Template a(nlohmann::json{{"format", 1}, {"root", {{"name", "A"}}}});
  eng::Template b(nlohmann::json{{"format", 1}, {"root", {{"name", "B"}}}});
  eng::Element* host = eng::CreateElement("Host");
  // Keeps the component from awakening until its fields are filled; the copies are made inside the
  // later SetActive(true).
  host->SetActive(false);
  auto* load = host->AddComponent<LoadPrefabOnAwake>();
  // Makes the copies children of the host, where the test can count them.
  load->_asParent = true;
  load->Prefabs = {eng::Ref<eng::Template>(&a), eng::Ref<eng::Template>(&b)};
  // A path that cannot be found is logged and does not prevent the two templates from being
  // copied.
  load->PrefabsInRes = {"Nowhere/Missing"};
  test::LogCapture logs;
  host->SetActive(true);
  ASSERT_EQ(host->childCount(), 2u);
  EXPECT_EQ(host->GetChild(0)->name(), "A");
  EXPECT_EQ(host->GetChild(1)->name(), "B");
  EXPECT_TRUE(logs.Contains("Nowhere/Missing"));
}

TEST(UtilToggleTest, PaskToggleSetShowsTheNodeOfTheToggleState) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Switch");
  eng::Element* on = eng::CreateElement("On", false, e);
  eng::Element* off = eng::CreateElement("Off", false, e);
  // The toggle and the switch get their nodes before they awaken.
  e->SetActive(false);
  auto* toggle = e->AddComponent<eng::ui::Toggle>();
  auto* set = e->AddComponent<game::PaskToggleSet>();
  set->onNode = on;
  set->offNode = off;
  e->SetActive(true);
  toggle->set_isOn(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  toggle->set_isOn(false);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
}

TEST(UtilSettingsTest, CommonPlayerSettingIsHarmlessWithoutAWindow) {
  test::TestWorld w;
  test::LogCapture logs;
  auto* s = eng::CreateElement("Settings")->AddComponent<CommonPlayerSetting>();
  EXPECT_TRUE(s->neverSleep);
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 0);
}

// The window-only utilities with SDL's video up (the dummy driver needs no display).
TEST(UtilSettingsTest, WithAWindowTheCounterDrawsItselfAndTheScreenStaysAwake) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  // A machine without any usable video driver skips the test instead of failing it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
  // Starts from a known state, so that the later check shows that the component turned the screen
  // saver off.
  SDL_EnableScreenSaver();
  {
    // The inner scope ends the world, and the label with it, before SDL's video is shut down.
    test::TestWorld w;
    eng::CreateElement("Settings")->AddComponent<CommonPlayerSetting>();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    auto* fps = eng::CreateElement("Fps")->AddComponent<ShowFPS>();
    // DrawDisplay is not called here; with video up the component builds its label during ordinary
    // frames.
    w.Step(30);
    ASSERT_NE(fps->label(), nullptr);
    EXPECT_EQ(fps->label()->text, fps->Label());
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace util_test
