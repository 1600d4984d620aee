/*
 * Keeps one grey material for the whole program and swaps it in and out of graphics. Since being
 * grey is judged by that material alone, no separate flag has to be kept in step.
 */
#include "ui/util/KanviGrey.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// Made when the program loads, before any scene.
[[maybe_unused]] const bool g_greyReady = (KanviGrey::Init(), true);
}  // namespace

void KanviGrey::Init() {
  if (greyMat_) return;
  if (eng::Shader::Find("UI/Default-Grey")) {
    greyMat_ = eng::Material::GreyUI();
    return;
  }
  eng::Log::Error("KanviGrey", "没有找到UI/Default-Grey，你是否移除了它?");
  // Static, because `greyMat_` keeps pointing at it after this call returns.
  static eng::Material bare(nullptr);  // greying still swaps materials, the look is the backend's
  bare.set_name("Grey UI Material");
  greyMat_ = &bare;
}

eng::Material* KanviGrey::UI_Default_Grey_Mat() {
  // Covers a caller that runs during static initialisation, before `g_greyReady` is set.
  Init();
  return greyMat_;
}

void KanviGrey::SetGreyMaterail(eng::ui::Graphic& graphic, bool grey, eng::Material* originMaterial) {
  graphic.set_material(grey ? UI_Default_Grey_Mat() : originMaterial);
}

void KanviGrey::SetBtnDisableGrey(eng::ui::Selectable& button, bool grey) {
  button.interactable = !grey;
  // Turning grey off passes null, so the images go to their default material whatever they wore
  // before.
  for (eng::ui::Image* image : button.element().FindAllInSubtree<eng::ui::Image>(false))
    SetGreyMaterail(*image, grey, nullptr);
}

bool KanviGrey::IsGrey(const eng::ui::Graphic& graphic) {
  // Compares identity: another material made from the same shader does not count as grey.
  return graphic.material() == UI_Default_Grey_Mat();
}

}  // namespace game
