#pragma once
// Shows disabled buttons in grey by giving their images one shared grey material; a graphic is greyed
// exactly when it wears that material (focus navigation skips those).
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class KanviGrey {
 public:
  // Makes the shared grey material from the shader "UI/Default-Grey" (logged, and made without a
  // shader, when there is none). Runs once; the first use does it when nothing did before.
  static void Init();
  static eng::Material* UI_Default_Grey_Mat();

  // Grey gives the graphic the shared grey material; otherwise `originMaterial` (null: its default).
  static void SetGreyMaterail(eng::ui::Graphic& graphic, bool grey, eng::Material* originMaterial);
  // Makes the button not interactable while grey and greys every active image on its element and
  // below; inactive images and texts are left as they are.
  static void SetBtnDisableGrey(eng::ui::Selectable& button, bool grey);
  static bool IsGrey(const eng::ui::Graphic& graphic);

 private:
  inline static eng::Material* greyMat_ = nullptr;
};

}  // namespace game
