/*
 * Makes a separate token on each call and writes it as null.
 */
#include "core/json/JNull.h"

#include "core/json/JsonWriter.h"

namespace KelmPlugin::Data::Json {

JRef<JNull> JNull::New() {
  return JRef<JNull>(new JNull(Key()));
}

void JNull::Write(JsonWriter& writer) const {
  writer.WriteNull();
}

}  // namespace KelmPlugin::Data::Json
