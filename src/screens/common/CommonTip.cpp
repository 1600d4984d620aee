/*
 * Shows a short toast, creating the single instance on first use. Show makes sure an instance
 * exists and passes the text to Play, which restarts the fade in, hold and fade out sequence and
 * hides the element at the end.
 */
#include "screens/common/CommonTip.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/tween/Tweens.h"
#include "screens/common/ModTip.h"

namespace game {

ENG_REGISTER(CommonTip, "CommonTip") {
  t.Field("CanvasGroup", &CommonTip::CanvasGroup).Field("Content", &CommonTip::Content);
}

namespace {
constexpr const char* kTag = "CommonTip";
}

void CommonTip::Show(const std::string& text) {
  if (!Ins()) {
    ModTip* mod = ModTip::Ins();
    if (!mod) {
      eng::Log::Error(kTag, "no toast module in the scene; toast \"" + text + "\" not shown");
      return;
    }
    // The new instance publishes itself while it is built.
    mod->Spawn(kTemplate);
    // Asked again because spawning the template does not prove that it held a CommonTip.
    if (!Ins()) {
      eng::Log::Error(
          kTag, std::string("\"") + kTemplate + "\" carries no toast; toast \"" + text + "\" not shown");
      return;
    }
  }
  Ins()->Play(text);
}

void CommonTip::Play(const std::string& text) {
  element().SetActive(true);
  if (eng::ui::Text* content = Content.get()) content->text = text;
  eng::ui::CanvasGroup* group = CanvasGroup.get();
  if (group) group->alpha = 0;
  // A newer toast replaces the running one. Left alive, the old sequence would reach its last step
  // and hide the new text too early.
  se.Kill();

  se = eng::Tweens::NewSequence();
  if (group) {
    se.Append(eng::Tweens::Fade(*group, 1, kFadeInTime))
        .AppendInterval(kHoldTime)
        .Append(eng::Tweens::Fade(*group, 0, kFadeOutTime));
  } else {
    eng::Log::Warning(kTag, "the toast has no canvas group; it shows without fading");
    // Waits the sum of the three phases, so the toast stays up as long as a fading one.
    se.AppendInterval(kFadeInTime + kHoldTime + kFadeOutTime);
  }
  se.AppendCallback([this] { element().SetActive(false); });
  se.SetTarget(this);
  se.SetUnscaled();
}

}  // namespace game
