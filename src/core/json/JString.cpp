#include "core/json/JString.h"

#include <functional>

#include "core/json/JsonText.h"
#include "core/json/JsonWriter.h"

namespace KelmPlugin::Data::Json {

JRef<JString> JString::New(std::string text) {
  return JRef<JString>(new JString(Key(), std::move(text), true));
}

JRef<JString> JString::NewWithoutText() {
  return JRef<JString>(new JString(Key(), std::string(), false));
}

JScalar JString::Value() const {
  if (!hasText_) return nullptr;
  return text_;
}

std::optional<std::string> JString::GetString() const {
  if (!hasText_) return std::nullopt;
  return text_;
}

std::string JString::OptString(std::string_view def) const {
  return hasText_ ? text_ : std::string(def);
}

int32_t JString::OptInt(int32_t def) const {
  int32_t v;
  return hasText_ && JsonText::TryParseInt(text_, v) ? v : def;
}

int64_t JString::OptLong(int64_t def) const {
  int64_t v;
  return hasText_ && JsonText::TryParseLong(text_, v) ? v : def;
}

float JString::OptFloat(float def) const {
  float v;
  return hasText_ && JsonText::TryParseFloat(text_, v) ? v : def;
}

double JString::OptDouble(double def) const {
  double v;
  return hasText_ && JsonText::TryParseDouble(text_, v) ? v : def;
}

bool JString::OptBool(bool def) const {
  bool v;
  return hasText_ && JsonText::TryParseBool(text_, v) ? v : def;
}

bool JString::Equals(const JToken& other) const {
  auto* s = dynamic_cast<const JString*>(&other);
  return s && s->hasText_ == hasText_ && s->text_ == text_;
}

std::size_t JString::GetHashCode() const {
  return std::hash<std::string>()(text_);
}

void JString::Write(JsonWriter& writer) const {
  if (hasText_) {
    writer.Write(std::string_view(text_));
  } else {
    writer.WriteNull();
  }
}

}  // namespace KelmPlugin::Data::Json
