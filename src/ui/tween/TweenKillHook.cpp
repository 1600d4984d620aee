// The demonstration menu state stops every running tween on a tap; the tween engine is what it stops.
#include "core/fsm/simple/MenuState.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

[[maybe_unused]] const bool g_hooked = [] {
  MenuState::StopAllTweens() = [] { eng::Tweens::KillAll(); };
  return true;
}();

}  // namespace
}  // namespace game
