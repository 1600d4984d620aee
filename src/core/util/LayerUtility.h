#pragma once
// Layers by index (0 to 31) and by one-bit mask.
#include "engine/Element.h"

namespace HollinUtility {

class LayerUtility {
 public:
  // The highest i for which mask >> i is 1, so the layer of a one-layer mask; -1 (logged) when none.
  static int GetLayerIndex(int mask);
  // The mask of one layer; 0 (logged) for an index outside 0 to 31.
  static int GetLayerMaskFromIndex(int index);
  // Give the element (and, recursively, every descendant, depth first) the layer of the mask. A mask
  // naming no layer changes nothing.
  static void SetLayer(eng::Element& e, int mask);
  static void SetLayerRecursion(eng::Element& e, int mask);
  // The same with a layer index; an index outside 0 to 31 is logged and changes nothing.
  static void SetLayerRecursionByIndex(eng::Element& e, int layer);
};

}  // namespace HollinUtility
