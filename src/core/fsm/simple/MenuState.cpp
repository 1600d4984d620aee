/*
 * Waits for a pointer press, then stops running tweens and asks Control to move from menu to play.
 * OnCreated gives the state its id and the transition that Reason later requests, so it has to run
 * before the first press is handled.
 */
#include "core/fsm/simple/MenuState.h"

#include "core/fsm/simple/Control.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/input/Input.h"

ENG_REGISTER(game::MenuState, "game.MenuState") {
  t.Field("Control", &game::MenuState::Control);
}

namespace game {

std::function<void()>& MenuState::StopAllTweens() {
  static std::function<void()> hook;
  return hook;
}

void MenuState::OnCreated() {
  stateID = PaskUtil::FsmSystem::StateID::Menu;
  AddTransition(PaskUtil::FsmSystem::Transition::MenuToPlay, PaskUtil::FsmSystem::StateID::Play);
}

void MenuState::Reason() {
  if (!eng::Input::GetPointerDown()) return;
  // An empty std::function throws when called, so the hook is tested first. It runs before the
  // Control check, so a press stops tweens even when Control is unset.
  if (auto& stop = StopAllTweens()) stop();
  if (!Control) {
    eng::Log::Error("MenuState", "no Control set on " + element().Path());
    return;
  }
  Control->SetTransition(PaskUtil::FsmSystem::Transition::MenuToPlay);
}

void MenuState::DoBeforeEntering() {
  eng::Log::Info("MenuState", "Enter MenuState..");
}

void MenuState::DoBeforeLeaving() {
  eng::Log::Info("MenuState", "Level MenuState..");
}

}  // namespace game
