/*
 * Builds sprites from atlas files and from whole pictures, and registers both loaders with
 * Resources during static initialisation. An atlas file goes through LoadAtlas to FromJson, which
 * decodes the picture and then adds one sprite per usable entry. The sub-resolver serves a single
 * sprite by loading its atlas and asking Get for the name. The atlas owns its sprites as well as
 * its picture, so pointers from Get and Add last no longer than the atlas.
 */
#include "engine/render/Atlas.h"

#include <fstream>
#include <sstream>

#include "engine/JsonGuard.h"
#include "engine/Log.h"

namespace eng {

ENG_REGISTER(SpriteAtlas, "SpriteAtlas") {}

namespace {

// Demands exactly `n` numbers. A failure part way leaves earlier elements written, so callers use
// `out` only after true.
bool ReadFloats(const nlohmann::json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

std::unique_ptr<Asset> LoadAtlas(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json doc = ParseOutsideJson(ss.str());
  return SpriteAtlas::FromJson(doc, file.parent_path(), file.string());
}

// A whole picture as one sprite, sharing the texture that Load<Texture> gives for the same path.
std::unique_ptr<Asset> LoadWholeSprite(const std::filesystem::path& file) {
  // With an error_code, relative() reports a filesystem failure through `ec` instead of throwing.
  std::error_code ec;
  std::filesystem::path rel = std::filesystem::relative(file, Resources::Root(), ec);
  // Rebuilds the resource key by dropping root and extension: UI/logo.png under the root becomes
  // "UI/logo".
  std::string key = (rel.parent_path() / rel.stem()).generic_string();
  Texture* tex = Resources::Load<Texture>(key);
  if (!tex) return nullptr;
  auto s = std::make_unique<Sprite>();
  s->texture = Ref<Texture>(tex);
  s->rect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  return s;
}

// The constant exists so that its initialiser runs the registrations.
[[maybe_unused]] const bool kRegistered = [] {
  Resources::RegisterLoader(SpriteAtlas::StaticType(), {".atlas.json"}, LoadAtlas);
  Resources::RegisterLoader(Sprite::StaticType(), {".png", ".jpg", ".jpeg"}, LoadWholeSprite);
  Resources::RegisterSubResolver(
      Sprite::StaticType(), [](std::string_view container, std::string_view name) -> Asset* {
        SpriteAtlas* atlas = Resources::Load<SpriteAtlas>(container);
        Sprite* s = atlas ? atlas->Get(name) : nullptr;
        // Only a missing sprite is reported here; a missing atlas just gives null.
        if (atlas && !s)
          Log::Warning("Atlas", atlas->path() + " has no sprite \"" + std::string(name) + "\"");
        return s;
      });
  return true;
}();

}  // namespace

Sprite* SpriteAtlas::Get(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

// Adding an existing name reuses its Sprite, so pointers handed out earlier stay valid and its
// rect, pivot and border are kept. The atlas's `texture` must be set first, because it is copied
// into the sprite here.
Sprite* SpriteAtlas::Add(const std::string& name) {
  auto& slot = sprites_[name];
  if (!slot) slot = std::make_unique<Sprite>();
  slot->set_name(name);
  slot->texture = texture;
  return slot.get();
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::FromJson(const nlohmann::json& doc,
                                                   const std::filesystem::path& folder,
                                                   const std::string& source) {
  // Each contains() guards the [] after it: on a const document, [] with an absent key is
  // undefined.
  if (!doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string() ||
      !doc.contains("sprites") || !doc["sprites"].is_object()) {
    Log::Error("Atlas", source + ": expected {\"texture\": path, \"sprites\": {...}}");
    return nullptr;
  }
  std::filesystem::path texFile = folder / doc["texture"].get<std::string>();
  std::ifstream in(texFile, std::ios::binary);
  if (!in) {
    Log::Error("Atlas", source + ": cannot read its picture " + texFile.string());
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::unique_ptr<Texture> tex = Texture::Decode(ss.str(), texFile.string());
  if (!tex) return nullptr;
  auto atlas = std::make_unique<SpriteAtlas>();
  // The atlas owns its picture; sprites refer to it weakly.
  auto* texRaw = tex.release();
  atlas->owned_ = std::unique_ptr<Texture>(texRaw);
  atlas->texture = Ref<Texture>(texRaw);
  const float th = static_cast<float>(texRaw->height());
  for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it) {
    const nlohmann::json& sj = it.value();
    float r[4];
    // A bad rect costs only this entry and the loop goes on. Zero width or height is accepted.
    if (!sj.is_object() || !sj.contains("rect") || !ReadFloats(sj["rect"], r, 4) || r[2] < 0 || r[3] < 0) {
      Log::Warning("Atlas", source + ": sprite \"" + it.key() + "\" needs \"rect\": [x, y, w, h]");
      continue;
    }
    Sprite* s = atlas->Add(it.key());
    // Flips from top-left to bottom-left origin: in a picture 256 high, y 20 with height 40
    // becomes 256 - 20 - 40 = 196, the sprite's lower edge.
    s->rect = {r[0], th - r[1] - r[3], r[2], r[3]};
    float p[2], b[4];
    // Pivot and border are optional; one that is absent or of the wrong shape leaves the sprite's
    // own default.
    if (sj.contains("pivot") && ReadFloats(sj["pivot"], p, 2)) s->pivot = {p[0], p[1]};
    if (sj.contains("border") && ReadFloats(sj["border"], b, 4)) s->border = {b[0], b[1], b[2], b[3]};
    // Must be above zero because SpriteRenderer::Draw divides by it.
    if (auto ppu = sj.find("pixelsPerUnit"); ppu != sj.end() && ppu->is_number() && ppu->get<float>() > 0)
      s->pixelsPerUnit = ppu->get<float>();
  }
  return atlas;
}

}  // namespace eng
