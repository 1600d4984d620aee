/*
 * Reads two sprite paths from one JSON text asset into a single cached object, and turns each path
 * into a sprite on request.
 */
#include "data/AssetManager.h"

#include <memory>
#include <string>

#include "core/json/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"

namespace game {

namespace J = KelmPlugin::Data::Json;

// An empty path gives null without a resource lookup.
eng::Sprite* AssetManager::cookingTimerImg() const {
  return cookingTimerImgPath.empty() ? nullptr : eng::Resources::Load<eng::Sprite>(cookingTimerImgPath);
}

eng::Sprite* AssetManager::cookFinishTimerImg() const {
  return cookFinishTimerImgPath.empty() ? nullptr : eng::Resources::Load<eng::Sprite>(cookFinishTimerImgPath);
}

AssetManager* AssetManager::GetUiAssetManager() {
  static std::unique_ptr<AssetManager> cached;
  static const eng::TextAsset* source = nullptr;
  static std::string sourceText;
  const auto* text = eng::Resources::Load<eng::TextAsset>("Asset/AssetManager");
  if (!text) {
    eng::Log::Error("AssetManager", "missing resource Asset/AssetManager");
    return nullptr;
  }
  // Rebuilt only when the asset behind it changes (a reloaded folder may reuse the old address).
  if (!cached || text != source || text->text() != sourceText) {
    // Dropped before parsing, so if the new text is broken the next call parses again instead of
    // serving old paths. Pointers returned earlier end here; callers should fetch the manager anew
    // rather than keep it.
    cached.reset();
    J::JRef<J::JToken> doc = J::JToken::OptParse(text->text(), nullptr);
    if (!doc || !doc->IsObject()) {
      eng::Log::Error("AssetManager", "Asset/AssetManager is not a JSON object");
      return nullptr;
    }
    cached = std::make_unique<AssetManager>();
    cached->cookingTimerImgPath = (*doc)["cookingTimerImg"]->OptString();
    cached->cookFinishTimerImgPath = (*doc)["cookFinishTimerImg"]->OptString();
    source = text;
    sourceText = text->text();
  }
  return cached.get();
}

}  // namespace game
