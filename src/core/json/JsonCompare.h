#pragma once
// Document comparison that forgives number precision, for round-trip checks of the writer.
#include "core/json/JToken.h"

namespace KelmPlugin::Data::Json {

// Same shape, keys, texts and literals; numbers equal within single precision, since a double written
// with 15 digits may read back as a float.
bool SameDocument(const JToken& a, const JToken& b);

}  // namespace KelmPlugin::Data::Json
