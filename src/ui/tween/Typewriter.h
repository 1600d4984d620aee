#pragma once
// Reveals the text of its label one character (code point) after another, `delayBetweenSymbols`
// seconds of scaled time apart, with a random typing sound from `typeSoundEffects` whenever the count
// moves. It starts again from nothing each time it is enabled; a text written meanwhile is revealed
// from the present count on.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"

namespace game {

class Typewriter : public eng::Behaviour {
 public:
  ENG_OBJECT(Typewriter, eng::Behaviour)
  float delayBetweenSymbols = 0.1f;
  std::vector<eng::Ref<eng::AudioClip>> typeSoundEffects;
  eng::Ref<eng::AudioSource> audioSourceForTypeEffect;

  void OnEnabled() override;
  void OnDisabled() override;
  bool typing() const;

 private:
  eng::Routine PlayTypewriter();
  float _timer = 0;
  eng::Ref<eng::ui::Text> _visibleLimitComponent;  // the label whose visible-character limit is driven
  eng::Ref<eng::ui::Text> _textComponent;
  eng::RoutineId routine_ = 0;
};

}  // namespace game
