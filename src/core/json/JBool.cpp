/*
 * Creates, compares and writes boolean tokens; a JBool equals only another JBool holding the same
 * value, so a number never matches.
 */
#include "core/json/JBool.h"

#include "core/json/JsonWriter.h"

namespace KelmPlugin::Data::Json {

JRef<JBool> JBool::New(bool value) {
  return JRef<JBool>(new JBool(Key(), value));
}

bool JBool::Equals(const JToken& other) const {
  auto* b = dynamic_cast<const JBool*>(&other);
  return b && b->value_ == value_;
}

void JBool::Write(JsonWriter& writer) const {
  writer.Write(value_);
}

}  // namespace KelmPlugin::Data::Json
