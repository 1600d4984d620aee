#pragma once
// Per-layer culling distances for the camera on the same element, set when it starts: each entry's
// distance times `Bias` for its layer, 0 (the camera's own far distance) for the others.
#include <array>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/ReflectionJson.h"

namespace HollinUtility {

struct LayerCullData {
  int Layer = 0;  // 0 to 31
  int Distance = 0;
};

class CameraLayerCull : public game::Singleton<CameraLayerCull> {
 public:
  ENG_OBJECT(CameraLayerCull, game::Singleton<CameraLayerCull>)
  std::vector<LayerCullData> LayerCull;
  inline static float Bias = 1;

  // Computes the distances (entries outside 0 to 31 are logged and skipped; a later entry for the same
  // layer wins) and hands them to the camera.
  void Apply();
  const std::array<float, 32>& layerCullDistances() const { return distances_; }

  void OnFirstRun() override { Apply(); }

 private:
  std::array<float, 32> distances_{};
};

}  // namespace HollinUtility

namespace eng {
template <>
struct FieldCodec<HollinUtility::LayerCullData> {
  static Json ToJson(const HollinUtility::LayerCullData& d, JsonWriteContext&) {
    return Json{{"Layer", d.Layer}, {"Distance", d.Distance}};
  }
  static void FromJson(const Json& j, HollinUtility::LayerCullData& d, JsonReadContext& ctx) {
    if (!j.is_object()) detail::ThrowFieldType("object with Layer and Distance", j);
    if (auto it = j.find("Layer"); it != j.end()) FieldCodec<int>::FromJson(*it, d.Layer, ctx);
    if (auto it = j.find("Distance"); it != j.end()) FieldCodec<int>::FromJson(*it, d.Distance, ctx);
  }
};
}  // namespace eng
