/*
 * Reads the balance constants from a JSON resource over the defaults declared in the class. Ins
 * loads the asset, rebuilds one shared object through Apply when the asset or its text has
 * changed, and returns the same address each time, so a pointer kept by a caller sees the new
 * values after a reload.
 */
#include "core/util/Config.h"

#include <string>

#include "core/json/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace game {

namespace J = KelmPlugin::Data::Json;

bool Config::Apply(const char* jsonText) {
  J::JRef<J::JToken> doc = J::JToken::OptParse(jsonText, nullptr);
  // Returns before any field is written.
  if (!doc || !doc->IsObject()) return false;
  const J::JToken& d = *doc;
  // Each field's current value is passed as the default, so a text holding only PropPrice 80 is
  // meant to change that one field.
  auto i = [&](const char* name, int& field) { field = d[name]->OptInt(field); };
  auto f = [&](const char* name, float& field) { field = d[name]->OptFloat(field); };
  i("totalLevelNum", totalLevelNum);
  i("emptyForNavigation", emptyForNavigation);
  i("FreeDiamondTime", FreeDiamondTime);
  i("FreeDiamond", FreeDiamond);
  i("CollectStamiaTime", CollectStamiaTime);
  i("PigBankTime", PigBankTime);
  i("pigBankMinNum", pigBankMinNum);
  i("pigBankMaxNum", pigBankMaxNum);
  i("OriginalCoinNum", OriginalCoinNum);
  i("OriginalStaminaNum", OriginalStaminaNum);
  i("OriginalDiamondNum", OriginalDiamondNum);
  i("freeDiamondNum", freeDiamondNum);
  f("CustomerPatience", CustomerPatience);
  f("CustomerComeInTime", CustomerComeInTime);
  i("watchVideoAddTimeValue", watchVideoAddTimeValue);
  i("AddTimePropValue", AddTimePropValue);
  i("PropPrice", PropPrice);
  i("moreDiamondNum", moreDiamondNum);
  return true;
}

const Config* Config::Ins() {
  // The loader hands back the same text asset until its cache is emptied. One shared object, rebuilt
  // only when the asset behind it changes (a reloaded folder may reuse the old asset's address).
  static Config shared;
  static const eng::TextAsset* source = nullptr;
  static std::string sourceText;
  static Config fallback;
  const auto* text = eng::Resources::Load<eng::TextAsset>("config");
  if (!text) {
    eng::Log::Error("Config", "missing resource config");
    // Forgetting the source forces a rebuild once the resource can be loaded again.
    source = nullptr;
    return &fallback;
  }
  if (text != source || text->text() != sourceText) {
    // Starts from the defaults, so members absent from the new text do not keep values from the
    // old one.
    shared = Config{};
    if (!shared.Apply(text->text().c_str()))
      eng::Log::Error("Config", "resource config is not a JSON object");
    // Remembered even when Apply failed, so a bad text is parsed and logged once and not on each
    // call.
    source = text;
    sourceText = text->text();
  }
  return &shared;
}

}  // namespace game
