/*
 * Keeps a process-wide table of shaders keyed by name and gives each material a shader from it
 * plus named parameters. Materials hold plain pointers into the table; nothing here removes an
 * entry, so those pointers stay valid while the table exists. A parameter that was never set reads
 * as zero.
 */
#include "engine/render/Material.h"

#include <memory>
#include <unordered_map>

namespace eng {

ENG_REGISTER(Material, "Material") {}

namespace {
std::unordered_map<std::string, std::unique_ptr<Shader>>& Shaders() {
  // Built on first use, so a lookup made during static initialisation already finds these four
  // names. The unique_ptr keeps a Shader at one address when the map rehashes.
  static std::unordered_map<std::string, std::unique_ptr<Shader>> s = [] {
    std::unordered_map<std::string, std::unique_ptr<Shader>> m;
    for (const char* n : {"UI/Default", "UI/Default-Grey", "Unlit/Sprite/Transparent", "Unlit/Sprite/Opaque"})
      m.emplace(n, std::make_unique<Shader>(n));
    return m;
  }();
  return s;
}
}  // namespace

Shader* Shader::Find(std::string_view name) {
  auto& m = Shaders();
  auto it = m.find(std::string(name));
  return it == m.end() ? nullptr : it->second.get();
}

Shader* Shader::Register(std::string_view name) {
  auto& m = Shaders();
  // An existing name keeps its shader, so pointers handed out earlier still match; the null
  // placeholder is filled only for a new name.
  auto [it, fresh] = m.try_emplace(std::string(name), nullptr);
  if (fresh) it->second = std::make_unique<Shader>(std::string(name));
  return it->second.get();
}

Material::Material() : shader(Shader::Find("UI/Default")) {}

Material::Material(Shader* s) : shader(s) {}

Material::Material(const Material& o)
    : Asset(),
      shader(o.shader),
      color(o.color),
      mainTexture(o.mainTexture),
      offsets_(o.offsets_),
      floats_(o.floats_),
      ints_(o.ints_) {
  set_name(o.name() + " (Instance)");
}

Vec2 Material::GetTextureOffset(const std::string& prop) const {
  auto it = offsets_.find(prop);
  return it == offsets_.end() ? Vec2(0, 0) : it->second;
}

float Material::GetFloat(const std::string& prop) const {
  auto it = floats_.find(prop);
  return it == floats_.end() ? 0.f : it->second;
}

int Material::GetInt(const std::string& prop) const {
  auto it = ints_.find(prop);
  // A property set only as a float is truncated toward zero: 2.9 reads as 2 and -2.9 as -2.
  // GetFloat has no such fallback to ints.
  if (it != ints_.end()) return it->second;
  auto f = floats_.find(prop);
  return f == floats_.end() ? 0 : static_cast<int>(f->second);
}

bool Material::HasProperty(const std::string& prop) const {
  // These two are plain fields, not map entries, so they count as present on any material.
  return prop == "_Color" || prop == "_MainTex" || offsets_.count(prop) || floats_.count(prop) ||
         ints_.count(prop);
}

Material* Material::DefaultUI() {
  static Material* m = [] {
    auto* d = new Material(Shader::Find("UI/Default"));  // lives for the whole process
    d->set_name("Default UI Material");
    return d;
  }();
  return m;
}

Material* Material::GreyUI() {
  static Material* m = [] {
    auto* d = new Material(Shader::Find("UI/Default-Grey"));
    d->set_name("Grey UI Material");
    return d;
  }();
  return m;
}

}  // namespace eng
