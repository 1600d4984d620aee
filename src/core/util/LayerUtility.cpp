/*
 * Converts between layer numbers and one-bit masks, and writes the result to an element or its
 * whole subtree. The setters resolve and check the layer first, so a bad argument leaves the
 * elements untouched.
 */
#include "core/util/LayerUtility.h"

#include <string>

#include "engine/Log.h"

namespace HollinUtility {

namespace {
constexpr int kLayers = 32;

void SetRecursive(eng::Element& e, int layer) {
  e.layer = layer;
  for (size_t i = 0; i < e.childCount(); ++i) SetRecursive(*e.GetChild(i), layer);
}

bool ValidLayer(int layer) {
  if (layer >= 0 && layer < kLayers) return true;
  eng::Log::Error("LayerUtility", "layer index " + std::to_string(layer) + " is outside 0 to 31");
  return false;
}
}  // namespace

// Scanning down from the top bit finds the highest set one: mask 12 gives 3, since 12 >> 3 is 1.
// Zero never matches.
int LayerUtility::GetLayerIndex(int mask) {
  // Arithmetic shift: a mask with the sign bit set never reaches 1, as intended.
  for (int i = kLayers - 1; i >= 0; --i)
    if ((mask >> i) == 1) return i;
  eng::Log::Error("LayerUtility", "获取layermask的序号时出错");
  return -1;
}

int LayerUtility::GetLayerMaskFromIndex(int index) {
  if (!ValidLayer(index)) return 0;
  // Index 3 gives 8.
  return static_cast<int>(1u << index);
}

void LayerUtility::SetLayer(eng::Element& e, int mask) {
  int layer = GetLayerIndex(mask);
  if (layer >= 0) e.layer = layer;
}

void LayerUtility::SetLayerRecursion(eng::Element& e, int mask) {
  int layer = GetLayerIndex(mask);
  if (layer >= 0) SetRecursive(e, layer);
}

void LayerUtility::SetLayerRecursionByIndex(eng::Element& e, int layer) {
  if (ValidLayer(layer)) SetRecursive(e, layer);
}

}  // namespace HollinUtility
