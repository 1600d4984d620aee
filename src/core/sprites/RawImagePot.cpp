/*
 * Collapses the anchors to one point before setting sizeDelta, so OriginSize is the resulting size
 * and not an addition to a stretched one.
 */
#include "core/sprites/RawImagePot.h"

#include "engine/ReflectionJson.h"
#include "engine/Transform.h"

namespace game {

ENG_REGISTER(RawImagePot, "RawImagePot") {
  t.Field("OriginSize", &RawImagePot::OriginSize);
}

void RawImagePot::SetOriginSize() {
  eng::RectTransform& rt = rectTransform();
  rt.anchorMax = rt.anchorMin;
  rt.sizeDelta = OriginSize;
  MarkLayoutDirty();
}

}  // namespace game
