/*
 * Each method asks the shared LocalizedDict to load one named text table; ModLocalization::Startup
 * calls the first two.
 */
#include "data/lang/LString.h"

#include "core/localization/LocalizedDict.h"

namespace game {

using KelmPlugin::Localization::LocalizedDict;

void LString::Load_ScriptText() {
  LocalizedDict::Ins().Load("ScriptText");
}
void LString::Load_UIPrefabText() {
  LocalizedDict::Ins().Load("UIPrefabText");
}
void LString::Load_TaviText() {
  LocalizedDict::Ins().Load("TaviText");
}

}  // namespace game
