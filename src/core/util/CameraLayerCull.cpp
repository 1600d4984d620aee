#include "core/util/CameraLayerCull.h"

#include <string>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/render/Camera.h"

namespace HollinUtility {

ENG_REGISTER(CameraLayerCull, "HollinUtility.CameraLayerCull") {
  t.Field("LayerCull", &CameraLayerCull::LayerCull);
}

void CameraLayerCull::Apply() {
  distances_.fill(0);
  for (const LayerCullData& d : LayerCull) {
    if (d.Layer < 0 || d.Layer >= static_cast<int>(distances_.size())) {
      eng::Log::Error("CameraLayerCull",
                      "layer " + std::to_string(d.Layer) + " is outside 0 to 31 on " + element().Path());
      continue;
    }
    distances_[static_cast<size_t>(d.Layer)] = Bias * static_cast<float>(d.Distance);
  }
  // Our 2D camera draws every layer to its full depth; the distances are kept here for it.
  if (!element().GetComponent<eng::Camera>())
    eng::Log::Error("CameraLayerCull", "no camera on " + element().Path());
}

}  // namespace HollinUtility
