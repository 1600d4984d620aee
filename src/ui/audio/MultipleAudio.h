#pragma once
// The cooking stations' own sounds: one sound object per station id, so a station can stop its sizzle
// without cutting the others or the effects player.
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Object.h"

namespace game {

class MultipleAudio : public eng::Behaviour {
 public:
  ENG_OBJECT(MultipleAudio, eng::Behaviour)

  // Station id -> the sound object registered for it.
  std::map<int, eng::Ref<eng::Element>> audioDict;

  // A new child sound object named by the id plays the clip once when the effects player is audible. It
  // is registered only when the id has none yet; an unregistered one is not reached by DestroyAudio.
  void AddOneAudio(int comalIndex, const std::string& clipPath);
  // Stops the id's registered sound now and removes its object 0.5 s (scaled) later.
  void DestroyAudio(int comalIndex);

  // The sound object registered for the id, or null.
  eng::Element* Registered(int comalIndex) const;

  void OnFrame() override;

 private:
  struct Sound {
    int id = 0;
    eng::Ref<eng::Element> element;
    bool removing = false;  // waiting for DestroyAudio's delayed removal
  };
  void Remove(const eng::Ref<eng::Element>& element);

  std::vector<Sound> sounds_;
};

}  // namespace game
