#pragma once
// The toast: one line of text that fades in, stays and fades out, two seconds in all. It runs on the
// unscaled clock so that it also shows over a level frozen by a dialog. One instance, made on first use
// in the toast module and hidden between toasts; a new toast replaces the running one at once.
#include <string>

#include "core/singleton/Singleton.h"
#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

class CommonTip : public Singleton<CommonTip> {
 public:
  ENG_OBJECT(CommonTip, eng::Behaviour)

  static constexpr const char* kTemplate = "UI/CommonTip";
  static constexpr float kFadeInTime = 0.2f;
  static constexpr float kHoldTime = 1.2f;
  static constexpr float kFadeOutTime = 0.6f;

  eng::Ref<eng::ui::CanvasGroup> CanvasGroup;
  eng::Ref<eng::ui::Text> Content;
  eng::Sequence se;  // the running fade, if any

  static CommonTip* Ins() { return Singleton<CommonTip>::Ins(); }

  // Shows `text` (already localised), spawning the toast in the toast module the first time; logged and
  // skipped when there is no toast module or its template lacks the toast.
  static void Show(const std::string& text);

 private:
  void Play(const std::string& text);
};

}  // namespace game
