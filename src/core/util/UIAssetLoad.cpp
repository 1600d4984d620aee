/*
 * Parses a JSON resource of template and image paths into one cached object, then loads templates
 * from those paths on request. Callers get the object from uiAssetLoader, which checks the
 * resource on each call and rebuilds when it has changed.
 */
#include "core/util/UIAssetLoad.h"

#include <memory>
#include <string>

#include "core/json/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"

namespace game {

namespace J = KelmPlugin::Data::Json;

// The static cache owns the object, so a returned pointer is valid only until a later call
// rebuilds it; fetch it again instead of storing it.
UIAssetLoad* UIAssetLoad::uiAssetLoader() {
  static std::unique_ptr<UIAssetLoad> cached;
  static const eng::TextAsset* source = nullptr;
  static std::string sourceText;
  const auto* text = eng::Resources::Load<eng::TextAsset>("UIAssetLoad");
  if (!text) {
    eng::Log::Error("UIAssetLoad", "missing resource UIAssetLoad");
    return nullptr;
  }
  // Rebuilt only when the asset behind it changes (a reloaded folder may reuse the old address).
  if (!cached || text != source || text->text() != sourceText) {
    // Dropping the old object first means a failed parse leaves nothing stale, and the next call
    // tries again.
    cached.reset();
    J::JRef<J::JToken> doc = J::JToken::OptParse(text->text(), nullptr);
    if (!doc || !doc->IsObject()) {
      eng::Log::Error("UIAssetLoad", "resource UIAssetLoad is not a JSON object");
      return nullptr;
    }
    auto a = std::make_unique<UIAssetLoad>();
    const J::JToken& d = *doc;
    // Each pair ties a JSON key to the member that receives its string.
    for (auto [name, field] : {std::pair{"Muffin", &a->Muffin},
                               {"Maple", &a->Maple},
                               {"MayoAndStraw", &a->MayoAndStraw},
                               {"Mayonnaise", &a->Mayonnaise},
                               {"MapleAndCheese", &a->MapleAndCheese},
                               {"Juice", &a->Juice},
                               {"DiamondImg", &a->DiamondImg},
                               {"CoinImg", &a->CoinImg},
                               {"DishesImg", &a->DishesImg},
                               {"GoodImg", &a->GoodImg}})
      *field = d[name]->OptString();
    // Keys count from 1 and the array from 0: "ResFood1" fills ResFood[0].
    for (int h = 0; h < 4; ++h) {
      J::JRef<J::JToken> list = d["ResFood" + std::to_string(h + 1)];
      for (int i = 0; i < list->Count(); ++i)
        a->ResFood[static_cast<size_t>(h)].push_back((*list)[i]->OptString());
    }
    // The cache is set only once fully filled, together with the address and text that the next
    // call compares.
    cached = std::move(a);
    source = text;
    sourceText = text->text();
  }
  return cached.get();
}

eng::Template* UIAssetLoad::Load(const std::string& path) const {
  // An empty path gives null without a resource lookup.
  return path.empty() ? nullptr : eng::Resources::Load<eng::Template>(path);
}

eng::Template* UIAssetLoad::ResFoodTemplate(int hall, int index) const {
  // hall counts from 1 and index from 0: hall 2, index 0 reads ResFood[1][0]. Out-of-range values
  // give null without a log entry.
  if (hall < 1 || hall > 4 || index < 0) return nullptr;
  const auto& list = ResFood[static_cast<size_t>(hall - 1)];
  return static_cast<size_t>(index) < list.size() ? Load(list[static_cast<size_t>(index)]) : nullptr;
}

}  // namespace game
