/*
 * Registers the mesh reference for reflection under the name "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/ReflectionJson.h"

namespace eng {

ENG_REGISTER(MeshFilter, "MeshFilter") {
  t.Field("mesh", &MeshFilter::mesh);
}

}  // namespace eng
