#pragma once
// The lobby's UI module: its pages and dialogs open on it (the player state hands it out outside the
// level scene).
#include "ui/stack/UIMod.h"

namespace game {

class LobbyUIMod : public KelmUI::UIMod<LobbyUIMod> {
 public:
  ENG_OBJECT(LobbyUIMod, KelmUI::UIMod<LobbyUIMod>)
};

}  // namespace game
