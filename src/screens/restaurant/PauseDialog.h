#pragma once
// The pause dialog of a level: the level number and the booster switches. The pause button stops game
// time before opening it; continue and close let the level go on and consume the boosters chosen
// meanwhile; exit asks for confirmation first.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "gameplay/props/PropsHub.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class PauseDialog : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(PauseDialog, KelmUI::UIBehaviour)

  // The booster switches, from the template.
  eng::Ref<PropsHub> _PropsHub;
  eng::Ref<eng::ui::Text> CutLevelText;

  // The scene root's HallSceneManager::CalcPropsNum, joined when the level starts. Unset, nothing is
  // consumed (logged).
  inline static std::function<void()> CalcPropsNumHook;

  // Covers the level's page with the backdrop and the dialog, keeping the page underneath.
  static void Show();

  void OnUIShow(const KelmUI::UIArgs& args) override;

  void OnContinueBtnClick() { GoOn(); }
  void OnCloseBtnClick() { GoOn(); }
  void OnExitBtnClick();

 private:
  void GoOn();
};

}  // namespace game
