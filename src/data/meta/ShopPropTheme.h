#pragma once
// One row of the prop shop, set in the scene: which prop, how many come at once, for how many
// diamonds, and from which level it can be bought.
#include "engine/Object.h"
#include "engine/ReflectionJson.h"
#include "engine/render/Texture.h"

namespace game {

struct ShopPropTheme {
  int ShopId = 0;  // the prop id of ModShop::GetPropById
  int OwnNum = 0;
  int Price = 0;
  eng::Ref<eng::Sprite> PropIcon;
  int UnlockLevelIndex = 0;
};

}  // namespace game

namespace eng {
template <>
struct FieldCodec<game::ShopPropTheme> {
  static Json ToJson(const game::ShopPropTheme& t, JsonWriteContext& ctx) {
    return Json{{"ShopId", t.ShopId},
                {"OwnNum", t.OwnNum},
                {"Price", t.Price},
                {"PropIcon", FieldCodec<Ref<Sprite>>::ToJson(t.PropIcon, ctx)},
                {"UnlockLevelIndex", t.UnlockLevelIndex}};
  }
  static void FromJson(const Json& j, game::ShopPropTheme& t, JsonReadContext& ctx) {
    if (!j.is_object()) detail::ThrowFieldType("shop row object", j);
    if (auto it = j.find("ShopId"); it != j.end()) FieldCodec<int>::FromJson(*it, t.ShopId, ctx);
    if (auto it = j.find("OwnNum"); it != j.end()) FieldCodec<int>::FromJson(*it, t.OwnNum, ctx);
    if (auto it = j.find("Price"); it != j.end()) FieldCodec<int>::FromJson(*it, t.Price, ctx);
    if (auto it = j.find("PropIcon"); it != j.end()) FieldCodec<Ref<Sprite>>::FromJson(*it, t.PropIcon, ctx);
    if (auto it = j.find("UnlockLevelIndex"); it != j.end())
      FieldCodec<int>::FromJson(*it, t.UnlockLevelIndex, ctx);
  }
};
}  // namespace eng
