#pragma once
// Shaders are names the backend knows how to draw ("UI/Default", "UI/Default-Grey"); a material picks
// one and carries its parameters.
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"

namespace eng {

class Shader {
 public:
  explicit Shader(std::string n) : name(std::move(n)) {}
  const std::string name;
  // Null unless registered; the engine registers "UI/Default", "UI/Default-Grey" and the sprite shaders.
  static Shader* Find(std::string_view name);
  static Shader* Register(std::string_view name);
};

class Material : public Asset {
 public:
  ENG_OBJECT(Material, Asset)
  Material();
  explicit Material(Shader* s);
  // A per-renderer instance: same shader and parameters, independent from then on.
  Material(const Material& other);

  Shader* shader = nullptr;
  Color color{1, 1, 1, 1};  // "_Color"
  Ref<Texture> mainTexture;

  void SetTextureOffset(const std::string& prop, Vec2 v) { offsets_[prop] = v; }
  Vec2 GetTextureOffset(const std::string& prop) const;
  void SetFloat(const std::string& prop, float v) { floats_[prop] = v; }
  float GetFloat(const std::string& prop) const;
  void SetInt(const std::string& prop, int v) { ints_[prop] = v; }
  int GetInt(const std::string& prop) const;
  bool HasProperty(const std::string& prop) const;

  bool grey() const { return shader && shader->name == "UI/Default-Grey"; }

  // The shared default UI material and its grey twin.
  static Material* DefaultUI();
  static Material* GreyUI();

 private:
  std::map<std::string, Vec2> offsets_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
};

}  // namespace eng
