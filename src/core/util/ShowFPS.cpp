/*
 * Counts frames in OnFrame, turns the count into a rate once per interval, and shows it from
 * OnLateFrame. The label lives on a separate root canvas that is built at the first draw and laid
 * out again on every later one. Because that canvas is not a child of this element, the enable,
 * disable and destroy hooks pass their effect on to it.
 */
#include "core/util/ShowFPS.h"

#include <SDL.h>

#include <charconv>
#include <memory>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace HollinUtility {

ENG_REGISTER(ShowFPS, "HollinUtility.ShowFPS") {
  t.Field("fontSize", &ShowFPS::fontSize)
      .Field("updateInterval", &ShowFPS::updateInterval)
      .Field("lastInterval", &ShowFPS::lastInterval)
      .Field("frames", &ShowFPS::frames)
      .Field("fps", &ShowFPS::fps);
}

namespace {
constexpr int kOverlayOrder = 32767;  // above every screen

// An initialised SDL video subsystem stands for an open window.
bool WindowOpen() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

std::string ShowFPS::Label() const {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, fps, std::chars_format::fixed, 2);
  // to_chars writes no terminator, so the end of the text comes from res.ptr.
  return "fps " + std::string(buf, res.ptr);
}

eng::Color ShowFPS::LabelColor() const {
  return fps < 30 ? eng::Color{1, 0, 0, 1} : eng::Color{0, 1, 0, 1};
}

// At height 1280 the scale is 2, so the default size 16 becomes 32.
int ShowFPS::LabelFontSize(int screenHeight) const {
  float s = static_cast<float>(screenHeight) / 640.f;
  return static_cast<int>(s * static_cast<float>(fontSize));
}

// Height 1280 gives x 200, y 1180, width 200 and height 40; the 100 pixels up from the bottom edge
// are not scaled.
eng::Rect ShowFPS::LabelRect(int screenHeight) const {
  float s = static_cast<float>(screenHeight) / 640.f;
  return {s * 100, static_cast<float>(screenHeight) - 100, s * 100, s * 20};
}

void ShowFPS::OnFrame() {
  ++frames;
  auto now = static_cast<float>(eng::Time::realTime());
  // Averaging over the interval steadies the figure: 6 frames in 0.12 seconds read as 50. Count
  // and start time are reset together, so each frame belongs to one measurement.
  if (now > lastInterval + updateInterval) {
    fps = static_cast<float>(frames) / (now - lastInterval);
    frames = 0;
    lastInterval = now;
  }
}

void ShowFPS::OnLateFrame() {
  if (WindowOpen()) DrawDisplay();
}

void ShowFPS::DrawDisplay() {
  if (!overlay_) {
    auto root = std::make_unique<eng::Element>("ShowFPS Overlay", true);
    eng::Element* e = eng::Element::Attach(std::move(root), nullptr, element().scene());
    auto* canvas = e->AddComponent<eng::ui::Canvas>();
    canvas->sortingOrder = kOverlayOrder;
    eng::Element* l = eng::CreateElement("Label", true, e);
    auto* t = l->AddComponent<eng::ui::Text>();
    t->wrap = false;
    // The label must not catch pointer input meant for the screens beneath it.
    t->raycastTarget = false;
    overlay_ = eng::Ref<eng::Element>(e);
    text_ = eng::Ref<eng::ui::Text>(t);
  }
  eng::ui::Text* t = text_.get();
  if (!t) return;
  const int h = eng::Screen::height();
  const eng::Rect r = LabelRect(h);
  eng::RectTransform& rt = t->rectTransform();
  // With anchors and pivot at zero, the position is the offset between the two bottom-left
  // corners; at height 1280, y is 1280 - 1180 - 40 = 60.
  rt.anchorMin = rt.anchorMax = eng::Vec2(0, 0);
  rt.pivot = eng::Vec2(0, 0);
  // The canvas measures from the bottom-left; the layout from the top.
  rt.anchoredPosition = eng::Vec2(r.x, static_cast<float>(h) - r.y - r.height);
  rt.sizeDelta = eng::Vec2(r.width, r.height);
  t->fontSize = LabelFontSize(h);
  t->color = LabelColor();
  t->text = Label();
}

eng::ui::Text* ShowFPS::label() const {
  return text_.get();
}

void ShowFPS::OnEnabled() {
  if (eng::Element* o = overlay_.get()) o->SetActive(true);
}

void ShowFPS::OnDisabled() {
  if (eng::Element* o = overlay_.get()) o->SetActive(false);
}

void ShowFPS::OnDestroyed() {
  eng::Destroy(overlay_);
}

}  // namespace HollinUtility
