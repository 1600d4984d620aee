#pragma once
#include <gmpxx.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"

namespace eng {
class Camera;
class SpriteRenderer;
class Template;
}  // namespace eng

namespace game {

// Shared helpers: JSON values kept as text in the encrypted preferences store, number formatting.
class Utils {
 public:
  using Token = KelmPlugin::Data::Json::JRef<KelmPlugin::Data::Json::JToken>;

  // A new empty object when nothing is stored; a damaged entry is logged and reads as empty too,
  // so one bad module state cannot stop every start.
  static Token GetJson(std::string_view key);
  static void SaveJson(std::string_view key, const Token& value);
  // Parses the built-in text asset `key`; null (logged) when absent or not JSON.
  static Token GetLocalJson(std::string_view key);

  // 999 -> "999", 12345 -> "12.34a", 1234567 -> "1.23b"; digits past the second decimal are dropped.
  static std::string FormatBigInt(const mpz_class& value);
  static mpz_class ToBigInt(double value);
  // Half to the even neighbour.
  static int ToPercent(double value);
  static int ToPercent(float value);
  static char GetA_Z(int num);
  // Throws std::invalid_argument on an empty or non-decimal piece.
  static std::vector<int> Str2IntArr(std::string_view text);
  static eng::Template* GetCharacterObj(int level);

  // The scene's main camera, looked up again only once the cached one is gone.
  static eng::Camera* MainCameraCache();
  static void SetUpUILayer(eng::SpriteRenderer* renderer);
  static void SetGameLayer(eng::SpriteRenderer* renderer);
  // Whether the pointer is over any UI graphic; false without an event system.
  static bool IfTouchUI();
};

}  // namespace game
