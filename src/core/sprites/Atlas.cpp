/*
 * Loads a named sprite list from an atlas index file and answers lookups by name. The static
 * registration ties LoadAtlas to the file suffix; the loader fetches the engine's atlas for the
 * same file, fills the parallel name and sprite lists from the index, and calls Setup to build the
 * map that GetSprite searches.
 */
#include "core/sprites/Atlas.h"

#include <fstream>
#include <sstream>

#include "engine/JsonGuard.h"
#include "engine/Log.h"

namespace game {

ENG_REGISTER(Atlas, "Atlas") {}

namespace {

std::unique_ptr<eng::Asset> LoadAtlas(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path rel = std::filesystem::relative(file, eng::Resources::Root(), ec);
  std::string key = rel.generic_string();
  // The resource key is the path under the root without the suffix: "ui/hall.atlas.json" becomes
  // "ui/hall".
  key.resize(key.size() - std::string_view(".atlas.json").size());
  // Share the engine's atlas for the same file, so sprites are the same objects either way.
  eng::SpriteAtlas* packed = eng::Resources::Load<eng::SpriteAtlas>(key);
  if (!packed) return nullptr;
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const nlohmann::json doc = eng::ParseOutsideJson(ss.str());
  auto atlas = std::make_unique<Atlas>();
  atlas->SpriteAtlas = eng::Ref<eng::SpriteAtlas>(packed);
  // The index may list its sprites in drawing order; otherwise take the sprites table's order.
  std::vector<std::string> names;
  if (doc.contains("order") && doc["order"].is_array()) {
    for (const auto& n : doc["order"])
      if (n.is_string()) names.push_back(n.get<std::string>());
  } else if (doc.contains("sprites") && doc["sprites"].is_object()) {
    // nlohmann::json keeps object keys sorted, so this order is by name, not by position in the
    // file.
    for (const auto& [name, value] : doc["sprites"].items()) names.push_back(name);
  }
  for (const auto& n : names) {
    atlas->SpriteNames.push_back(n);
    // A null result is still added to keep both lists in step; Setup logs and skips it.
    atlas->Sprites.push_back(packed->Get(n));
  }
  atlas->Setup();
  return atlas;
}

[[maybe_unused]] const bool kRegistered = [] {
  eng::Resources::RegisterLoader(Atlas::StaticType(), {".atlas.json"}, LoadAtlas);
  return true;
}();

}  // namespace

void Atlas::Setup() {
  built_ = true;
  dics_.clear();
  for (size_t i = 0; i < Sprites.size(); ++i) {
    const std::string& name = i < SpriteNames.size() ? SpriteNames[i] : std::string();
    if (!Sprites[i]) {
      eng::Log::Error("Atlas", "null sprite for " + name);
      continue;
    }
    // try_emplace leaves an existing entry alone, which is what makes the first sprite of a name
    // win.
    dics_.try_emplace(name, Sprites[i]);
  }
}

eng::Sprite* Atlas::GetSprite(std::string_view spriteName) {
  // Builds the map only once; after a later change to the lists, Setup must be called again for
  // lookups to see it.
  if (!built_) Setup();
  auto it = dics_.find(std::string(spriteName));
  return it == dics_.end() ? nullptr : it->second;
}

}  // namespace game
