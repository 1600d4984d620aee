/*
 * Runs the typing as a coroutine that lives from enabling to disabling at most. It sets the
 * label's visible limit to 0, then on each frame derives the limit from the total time gathered.
 * Disabling stops it and leaves the limit where it stood.
 */
#include "ui/tween/Typewriter.h"

#include <cmath>
#include <limits>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

ENG_REGISTER(game::Typewriter, "Typewriter") {
  t.Field("delayBetweenSymbols", &game::Typewriter::delayBetweenSymbols);
  t.Field("typeSoundEffects", &game::Typewriter::typeSoundEffects);
  t.Field("audioSourceForTypeEffect", &game::Typewriter::audioSourceForTypeEffect);
}

namespace game {

namespace {
// Whole characters due after `timer` seconds; never undefined, however large.
int Due(float timer, float delay) {
  // With a delay of 0.1, a timer of 0.35 gives 3.5 and so 3 characters.
  const double n = std::floor(static_cast<double>(timer) / delay);
  // Written as a negated comparison so that NaN and infinity also return here, before the cast
  // they would make undefined.
  if (!(n < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return n < 0 ? 0 : static_cast<int>(n);
}
}  // namespace

void Typewriter::OnEnabled() {
  if (!_visibleLimitComponent) _visibleLimitComponent = element().GetComponent<eng::ui::Text>();
  if (!_textComponent) _textComponent = element().GetComponent<eng::ui::Text>();
  // A routine left over from before must go first, or two would write the same limit.
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(PlayTypewriter());
}

void Typewriter::OnDisabled() {
  if (routine_) StopRoutine(routine_);
  routine_ = 0;
}

bool Typewriter::typing() const {
  eng::World* w = eng::World::CurrentOrNull();
  // `routine_` keeps its id when the typing ends by itself, so the world has to be asked whether
  // it still runs.
  return routine_ && w && w->RoutineRunning(routine_);
}

eng::Routine Typewriter::PlayTypewriter() {
  if (!_textComponent || !_visibleLimitComponent) {
    eng::Log::Error("Typewriter", "no text label on " + element().Path() + "; nothing to type");
    co_return;
  }
  _timer = 0;
  _visibleLimitComponent->visibleCharLimit = 0;
  co_await eng::NextFrame{};
  for (;;) {
    eng::ui::Text* text = _textComponent.get();
    eng::ui::Text* limiter = _visibleLimitComponent.get();
    // Looked up again on each pass, since the label may have gone while the routine was suspended.
    if (!text || !limiter) co_return;
    const auto length = static_cast<int>(std::min<size_t>(eng::ui::Utf8Length(text->text), INT32_MAX));
    if (!(delayBetweenSymbols > 0)) {
      // No time between characters: the whole text at once.
      eng::Log::Error("Typewriter", "delayBetweenSymbols " + std::to_string(delayBetweenSymbols) + " on " +
                                        element().Path() + " is not above 0; showing the whole text");
      limiter->visibleCharLimit = length;
      co_return;
    }
    // Strictly less: a text of 5 ends only on the frame after the limit has passed 5, and the
    // limit is then set back to 5.
    if (length < limiter->visibleCharLimit) {
      limiter->visibleCharLimit = length;
      co_return;
    }
    _timer += eng::Time::delta();
    const int due = Due(_timer, delayBetweenSymbols);
    eng::AudioSource* source = audioSourceForTypeEffect.get();
    // One sound for each change, however many characters it brings: a first frame of 0.25 s at a
    // delay of 0.1 shows 2 with a single sound.
    if (!typeSoundEffects.empty() && source && limiter->visibleCharLimit != due) {
      const int pick = eng::Random::Range(0, static_cast<int>(typeSoundEffects.size()));
      if (eng::AudioClip* clip = typeSoundEffects[static_cast<size_t>(pick)].get()) source->PlayOnce(clip);
    }
    limiter->visibleCharLimit = due;
    co_await eng::NextFrame{};
  }
}

}  // namespace game
