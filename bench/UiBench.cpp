// A busy screen: 300 graphics (images and texts) under one canvas.
// Layout, meshes and the draw list with no backend; then the same with the software renderer and real
// text at 720 x 1560; and pointer dispatch over the screen.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRender.h"
#include "engine/render/SdlText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace eng;
using namespace eng::ui;

// Builds the whole scene in its constructor, so a benchmark only has to step `world`. Member order
// matters: members are destroyed in reverse, so `ui`, which was given the world and a raw pointer
// to `soft`, goes before both of them.
struct BusyScreen {
  World world;
  std::unique_ptr<SdlRenderBackend> soft;
  std::unique_ptr<SdlTextShaper> shaper;
  std::unique_ptr<UISystem> ui;

  // With `software` false, `soft` and `shaper` stay null and the UISystem is built on a null
  // backend.
  explicit BusyScreen(bool software) {
    Log::SetConsoleEnabled(false);
    Screen::Set(720, 1560);
    if (software) {
      soft = SdlRenderBackend::CreateOffscreen(720, 1560);
      shaper = std::make_unique<SdlTextShaper>();
      // The shaper is registered globally by raw pointer while this object keeps ownership, so the
      // destructor has to unregister it.
      Text::SetShaper(shaper.get());
    }
    ui = std::make_unique<UISystem>(world, soft.get());
    CreateElement("EventSystem")->AddComponent<EventSystem>();
    Element* root = CreateElement("Canvas", true);
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    root->AddComponent<PointerHitTester>();
    Element* bg = CreateElement("Background", true, root);
    // Anchors at opposite corners with a zero sizeDelta stretch the background over its whole
    // parent.
    bg->rectTransform()->anchorMin = {0, 0};
    bg->rectTransform()->anchorMax = {1, 1};
    bg->rectTransform()->sizeDelta = {0, 0};
    bg->AddComponent<Image>()->color = {0.9f, 0.8f, 0.6f, 1};
    // 30 rows of a cell with a panel, an icon, a button, a text and more images: 300 graphics in all.
    for (int row = 0; row < 30; ++row) {
      Element* cell = CreateElement("Cell", true, root);
      cell->rectTransform()->sizeDelta = {1000, 70};
      // Rows are 70 high and 75 apart, leaving a gap of 5: row 0 sits at 1100, row 29 at -1075.
      cell->rectTransform()->anchoredPosition = {0, 1100.f - row * 75.f};
      cell->AddComponent<Image>()->color = {1, 1, 1, 0.8f};
      for (int k = 0; k < 8; ++k) {
        Element* icon = CreateElement("Icon", true, cell);
        icon->rectTransform()->sizeDelta = {60, 60};
        icon->rectTransform()->anchoredPosition = {-450.f + k * 70.f, 0};
        icon->AddComponent<Image>()->color = {0.2f + 0.1f * k, 0.5f, 0.3f, 1};
        // Only the last icon of a row is a button, at x = -450 + 7 * 70 = 40.
        if (k == 7) icon->AddComponent<Button>();
      }
      Element* label = CreateElement("Label", true, cell);
      label->rectTransform()->sizeDelta = {400, 60};
      label->rectTransform()->anchoredPosition = {250, 0};
      auto* t = label->AddComponent<Text>();
      t->text = "Order " + std::to_string(row) + " 份松饼";
      t->fontSize = 32;
    }
    // These frames run before the caller's timed loop, which keeps first-frame work out of the
    // figures.
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
  }
  // The body runs before the members are destroyed, so Text lets go of the shaper while it still
  // exists.
  ~BusyScreen() { Text::SetShaper(nullptr); }
};

void BM_UiBuildNoBackend(benchmark::State& state) {
  BusyScreen s(false);
  for (auto _ : state) s.world.Frame(1.0 / 60);
  // Size of the list as the last frame left it, not a sum over the run.
  state.counters["commands"] = static_cast<double>(s.ui->drawList().size());
}
BENCHMARK(BM_UiBuildNoBackend)->Unit(benchmark::kMicrosecond);

void BM_UiFullFrameSoftware(benchmark::State& state) {
  BusyScreen s(true);
  if (!s.soft) {
    state.SkipWithError("no software renderer");
    return;
  }
  // Read after the constructor's frames, so the counter covers the timed loop alone, as a total
  // over all iterations.
  uint64_t before = s.shaper->rasterisedCount();
  for (auto _ : state) s.world.Frame(1.0 / 60);
  state.counters["commands"] = static_cast<double>(s.ui->drawList().size());
  state.counters["texts_rasterised"] = static_cast<double>(s.shaper->rasterisedCount() - before);
}
BENCHMARK(BM_UiFullFrameSoftware)->Unit(benchmark::kMicrosecond);

// The same frame with every command drawn through SDL_RenderGeometry, to compare the fast paths with.
void BM_UiFullFrameSoftwareGeometry(benchmark::State& state) {
  BusyScreen s(true);
  if (!s.soft) {
    state.SkipWithError("no software renderer");
    return;
  }
  // Switched after construction: the warm-up frames still used the default path, the timed ones do
  // not.
  s.soft->SetRectFastPath(false);
  for (auto _ : state) s.world.Frame(1.0 / 60);
  state.counters["geometry_commands"] = s.soft->geometryCommands();
}
BENCHMARK(BM_UiFullFrameSoftwareGeometry)->Unit(benchmark::kMicrosecond);

void BM_PointerDispatch(benchmark::State& state) {
  BusyScreen s(false);
  float y = 0;
  for (auto _ : state) {
    // Sweeps in steps of 7 up to 1505, the first value above 1500, then restarts at 0, staying
    // inside the 1560 high screen.
    y = y > 1500 ? 0 : y + 7;
    Input::QueuePointerMove({650, y});
    // Press and release each get their own frame, so one iteration steps the world twice; hence
    // the factor 2 in the items count.
    Input::InjectPointer({650, y}, true);
    s.world.Frame(1.0 / 60);
    Input::InjectPointer({650, y}, false);
    s.world.Frame(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PointerDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
