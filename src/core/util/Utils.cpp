/*
 * Shared static helpers: JSON text in the encrypted preferences store, number formatting and
 * parsing, and short lookups of engine objects. SaveJson and GetJson work on the same store keys,
 * while GetLocalJson reads built-in text assets and reports failure as null instead of a new
 * object. The camera reference in MainCameraCache is the one thing kept between calls.
 */
#include "core/util/Utils.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/security/PrefsStoreAES.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace game {

namespace J = KelmPlugin::Data::Json;
using KelmPlugin::Security::PrefsStoreAES;

Utils::Token Utils::GetJson(std::string_view key) {
  const std::string text = PrefsStoreAES::GetString(key, "");
  try {
    Token t = J::JToken::Parse(std::string_view(text));
    if (t) return t;
  } catch (const std::exception& e) {
    eng::Log::Error("Utils", "GetJson " + std::string(key) + ": stored text is not JSON (" + e.what() + ")");
  }
  return J::JObject::New();
}

void Utils::SaveJson(std::string_view key, const Token& value) {
  // A null token is written as the JSON text null, so the entry still parses on the next read.
  PrefsStoreAES::SetString(key, value ? value->ToString() : std::string("null"));
}

Utils::Token Utils::GetLocalJson(std::string_view key) {
  const auto* text = eng::Resources::Load<eng::TextAsset>(key);
  if (!text) {
    eng::Log::Error("Utils", "GetLocalJson: missing text asset " + std::string(key));
    return nullptr;
  }
  Token t = J::JToken::OptParse(text->text(), nullptr);
  if (!t) eng::Log::Error("Utils", "GetLocalJson: " + std::string(key) + " is not JSON");
  return t;
}

// The first r + 1 digits go before the point, two follow it, and the letter counts the groups of
// three dropped. For 987654321, n is 9, r is 2 and group is 2, giving "987.65b".
std::string Utils::FormatBigInt(const mpz_class& value) {
  const std::string digits = value.get_str(10);
  const size_t n = digits.size();
  // Negative values leave here because the minus sign would be counted as a digit in n.
  if (n < 4 || value < 0) return digits;
  const size_t r = (n - 1) % 3;
  std::string out = digits.substr(0, r + 1) + "." + digits.substr(r + 1, 2);
  const size_t group = (n - 1) / 3;
  // Past "z" the letters would run into other characters; keep the plain digits instead.
  if (group > 26) return digits;
  out += static_cast<char>(96 + group);
  return out;
}

mpz_class Utils::ToBigInt(double value) {
  // GMP has no integer for infinity or NaN, so they become 0 before mpz_set_d is reached.
  if (!std::isfinite(value)) return 0;
  mpz_class out;
  mpz_set_d(out.get_mpz_t(), value);  // truncates towards zero
  return out;
}

int Utils::ToPercent(double value) {
  // With the default rounding mode, 0.125 becomes 12.5 and then 12, while 0.375 becomes 37.5 and
  // then 38.
  return static_cast<int>(std::nearbyint(value * 100.0));
}
int Utils::ToPercent(float value) {
  return static_cast<int>(std::nearbyint(value * 100.0f));
}

char Utils::GetA_Z(int num) {
  // Expects 1 to 26: 1 gives 'a' and 26 gives 'z'.
  return static_cast<char>(num + 96);
}

std::vector<int> Utils::Str2IntArr(std::string_view text) {
  std::vector<int> out;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string piece(
        text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start));
    char* end = nullptr;
    // strtol reports overflow through errno and does not reset it, so a stale ERANGE would reject
    // a good number.
    errno = 0;
    const long v = std::strtol(piece.c_str(), &end, 10);
    if (piece.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
      throw std::invalid_argument("Input string was not in a correct format: '" + piece + "'");
    out.push_back(static_cast<int>(v));
    // The check comes after the push, so the piece behind a final comma is parsed too: "3," throws
    // on its empty last piece.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

eng::Template* Utils::GetCharacterObj(int level) {
  return eng::Resources::Load<eng::Template>("Character/" + std::to_string(level));
}

eng::Camera* Utils::MainCameraCache() {
  static eng::Ref<eng::Camera> cached;
  if (!cached) cached = eng::Ref<eng::Camera>(eng::Camera::main());
  return cached.get();
}

namespace {
void SetLayer(eng::SpriteRenderer* renderer, std::string_view layer) {
  if (!renderer) return;
  const int id = eng::SortingLayers::IdOf(layer);
  // An unknown name leaves the renderer on the layer it had.
  if (id < 0) {
    eng::Log::Warning("Utils", "unknown sorting layer " + std::string(layer));
    return;
  }
  renderer->sortingLayer = id;
}
}  // namespace

void Utils::SetUpUILayer(eng::SpriteRenderer* renderer) {
  SetLayer(renderer, "UpUI");
}
void Utils::SetGameLayer(eng::SpriteRenderer* renderer) {
  SetLayer(renderer, "Game");
}

bool Utils::IfTouchUI() {
  if (!eng::ui::EventSystem::current()) return false;
  const eng::ui::UISystem* ui = eng::ui::UISystem::Current();
  return ui && !ui->RaycastAll(eng::Input::pointerPosition()).empty();
}

}  // namespace game
