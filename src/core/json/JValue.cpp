#include "core/json/JValue.h"

#include "core/json/JBool.h"
#include "core/json/JNumber.h"
#include "core/json/JString.h"

namespace KelmPlugin::Data::Json {

JRef<JValue> JValue::Of(bool value) {
  return JBool::New(value);
}
JRef<JValue> JValue::Of(int32_t value) {
  return JInt::New(value);
}
JRef<JValue> JValue::Of(int64_t value) {
  return JLong::New(value);
}
JRef<JValue> JValue::Of(float value) {
  return JFloat::New(value);
}
JRef<JValue> JValue::Of(double value) {
  return JDouble::New(value);
}
JRef<JValue> JValue::Of(std::string text) {
  return JString::New(std::move(text));
}
JRef<JValue> JValue::Of(const char* text) {
  return text ? JString::New(text) : JString::NewWithoutText();
}

}  // namespace KelmPlugin::Data::Json
