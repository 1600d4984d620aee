/*
 * Creates tokens that carry the name asked for, and writes them as null.
 */
#include "core/json/JNone.h"

#include "core/json/JsonWriter.h"

namespace KelmPlugin::Data::Json {

JRef<JNone> JNone::New(std::string name) {
  return JRef<JNone>(new JNone(Key(), std::move(name)));
}

void JNone::Write(JsonWriter& writer) const {
  writer.WriteNull();
}

}  // namespace KelmPlugin::Data::Json
