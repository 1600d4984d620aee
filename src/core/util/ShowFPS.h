#pragma once
// A frame-rate counter drawn in a corner of the window: green from 30 frames a second, red below.
// Without a window (headless runs) it only counts.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace eng::ui {
class Text;
}

namespace HollinUtility {

class ShowFPS : public eng::Behaviour {
 public:
  ENG_OBJECT(ShowFPS, eng::Behaviour)
  int fontSize = 16;
  float updateInterval = 0.1f;
  float lastInterval = 0;  // real time of the last measurement
  int frames = 0;
  float fps = 0;

  // "fps " and the rate with two decimals, and its colour.
  std::string Label() const;
  eng::Color LabelColor() const;
  // Laid out for a screen of that height (scale = height / 640): the font size, and the rectangle in
  // pixels with y measured from the top.
  int LabelFontSize(int screenHeight) const;
  eng::Rect LabelRect(int screenHeight) const;

  // Builds or refreshes the on-screen label; done every frame while a window is open.
  void DrawDisplay();
  eng::ui::Text* label() const;

  void OnFrame() override;
  void OnLateFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  void OnDestroyed() override;

 private:
  eng::Ref<eng::Element> overlay_;  // a root canvas of its own, in this element's scene
  eng::Ref<eng::ui::Text> text_;
};

}  // namespace HollinUtility
