#include "core/json/JToken.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "core/json/JArray.h"
#include "core/json/JBool.h"
#include "core/json/JNone.h"
#include "core/json/JNull.h"
#include "core/json/JNumber.h"
#include "core/json/JObject.h"
#include "core/json/JString.h"
#include "core/json/JTokenPool.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

namespace KelmPlugin::Data::Json {

const char* JTypeName(JType type) {
  switch (type) {
    case JType::None:
      return "None";
    case JType::Null:
      return "Null";
    case JType::Bool:
      return "Bool";
    case JType::Number:
      return "Number";
    case JType::String:
      return "String";
    case JType::Object:
      return "Object";
    case JType::Array:
      return "Array";
  }
  return "Unknown";
}

JToken::~JToken() = default;

void* JToken::operator new(std::size_t size) {
  return JTokenPool::Allocate(size);
}

void JToken::operator delete(void* p, std::size_t size) noexcept {
  JTokenPool::Free(p, size);
}

int32_t JToken::AsInt() const {
  throw JInvalidTypeException(*this, "AsInt");
}
int64_t JToken::AsLong() const {
  throw JInvalidTypeException(*this, "AsLong");
}
float JToken::AsFloat() const {
  throw JInvalidTypeException(*this, "AsFloat");
}
double JToken::AsDouble() const {
  throw JInvalidTypeException(*this, "AsDouble");
}
bool JToken::AsBool() const {
  throw JInvalidTypeException(*this, "AsBool");
}
std::string JToken::AsString() const {
  throw JInvalidTypeException(*this, "AsString");
}
JRef<JObject> JToken::AsObject() const {
  throw JInvalidTypeException(*this, "AsObject");
}
JRef<JArray> JToken::AsArray() const {
  throw JInvalidTypeException(*this, "AsArray");
}
JRef<JCollection> JToken::AsCollection() const {
  throw JInvalidTypeException(*this, "AsCollection");
}
JScalar JToken::AsValue() const {
  throw JInvalidTypeException(*this, "AsValue");
}
int JToken::Count() const {
  throw JInvalidTypeException(*this, "Count");
}

int32_t JToken::OptInt(int32_t def) const {
  return def;
}
int64_t JToken::OptLong(int64_t def) const {
  return def;
}
float JToken::OptFloat(float def) const {
  return def;
}
double JToken::OptDouble(double def) const {
  return def;
}
bool JToken::OptBool(bool def) const {
  return def;
}
std::string JToken::OptString(std::string_view def) const {
  return std::string(def);
}
JRef<JObject> JToken::OptObject(JRef<JObject> def) const {
  return def;
}
JRef<JArray> JToken::OptArray(JRef<JArray> def) const {
  return def;
}
JRef<JCollection> JToken::OptCollection(JRef<JCollection> def) const {
  return def;
}
JScalar JToken::OptValue(JScalar def) const {
  return def;
}

JRef<JObject> JToken::OptObject() const {
  JRef<JObject> o = OptObject(nullptr);
  return o ? o : JObject::New();
}
JRef<JArray> JToken::OptArray() const {
  JRef<JArray> a = OptArray(nullptr);
  return a ? a : JArray::New();
}
JRef<JCollection> JToken::OptCollection() const {
  JRef<JCollection> c = OptCollection(nullptr);
  return c ? c : JRef<JCollection>(JArray::New());
}

std::optional<int32_t> JToken::GetInt() const {
  return std::nullopt;
}
std::optional<int64_t> JToken::GetLong() const {
  return std::nullopt;
}
std::optional<float> JToken::GetFloat() const {
  return std::nullopt;
}
std::optional<double> JToken::GetDouble() const {
  return std::nullopt;
}
std::optional<bool> JToken::GetBool() const {
  return std::nullopt;
}
std::optional<std::string> JToken::GetString() const {
  return std::nullopt;
}
JRef<JObject> JToken::GetObject() const {
  return nullptr;
}
JRef<JArray> JToken::GetArray() const {
  return nullptr;
}
JRef<JCollection> JToken::GetCollection() const {
  return nullptr;
}
std::optional<JScalar> JToken::GetValue() const {
  return std::nullopt;
}

JRef<JToken> JToken::GetByName(std::string_view) const {
  throw JInvalidTypeException(*this, "Get[string]");
}
JRef<JToken> JToken::GetByIndex(int) const {
  throw JInvalidTypeException(*this, "Get[int]");
}
void JToken::SetByName(std::string_view, JRef<JToken>) {
  throw JInvalidTypeException(*this, "Set[string]");
}
void JToken::SetByIndex(int, JRef<JToken>) {
  throw JInvalidTypeException(*this, "Set[int]");
}

JRef<JToken> JToken::Get(std::string_view path) const {
  return JNone::New(std::string(path));
}

bool JToken::Equals(const JToken& other) const {
  return this == &other;
}

std::size_t JToken::GetHashCode() const {
  return std::hash<const void*>()(this);
}

std::string JToken::ToString() const {
  JsonWriter writer(false);
  Write(writer);
  return writer.TakeText();
}

std::string JToken::ToFormatString() const {
  JsonWriter writer(true);
  Write(writer);
  return writer.TakeText();
}

// ---- Create ----

JRef<JToken> JToken::MakeNull() {
  return JNull::New();
}
JRef<JToken> JToken::MakeBool(bool v) {
  return JBool::New(v);
}
JRef<JToken> JToken::MakeInt(int32_t v) {
  return JInt::New(v);
}
JRef<JToken> JToken::MakeLong(int64_t v) {
  return JLong::New(v);
}
JRef<JToken> JToken::MakeFloat(float v) {
  return JFloat::New(v);
}
JRef<JToken> JToken::MakeDouble(double v) {
  return JDouble::New(v);
}
JRef<JToken> JToken::MakeString(std::string v) {
  return JString::New(std::move(v));
}

JRef<JToken> JToken::MakeScalar(const JScalar& v) {
  return std::visit(
      [](const auto& x) -> JRef<JToken> {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, std::nullptr_t>) {
          return MakeNull();
        } else if constexpr (std::is_same_v<X, std::string>) {
          return MakeString(x);
        } else {
          return Create(x);
        }
      },
      v);
}

JRef<JToken> JToken::MakeArray() {
  return JArray::New();
}

void JToken::Append(const JRef<JToken>& array, JRef<JToken> item) {
  static_cast<JArray&>(*array).Push(std::move(item));
}

void JToken::ThrowCannotCreate(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  throw JInvalidTypeException::CastError(name, "KelmPlugin.Data.Json.JToken");
}

// ---- Parse ----

namespace {

// Builds the tree from the reader's tokens. Elements and members are gathered in scratch lists kept per
// depth, so every container is allocated once at its final size.
class TreeBuilder {
 public:
  explicit TreeBuilder(JsonReader& reader) : reader_(reader) {}

  // Depth is bounded by the reader's nesting limit.
  JRef<JToken> Build(std::size_t depth) {
    switch (reader_.Token()) {
      case JsonToken::Null:
        return JNull::New();
      case JsonToken::String:
        return JString::New(reader_.TakeString());
      case JsonToken::Boolean:
        return JBool::New(reader_.BoolValue());
      case JsonToken::Int:
        return JInt::New(reader_.IntValue());
      case JsonToken::Long:
        return JLong::New(reader_.LongValue());
      case JsonToken::Float:
        return JFloat::New(reader_.FloatValue());
      case JsonToken::Double:
        return JDouble::New(reader_.DoubleValue());
      case JsonToken::ArrayStart:
        return BuildArray(depth);
      case JsonToken::ObjectStart:
        return BuildObject(depth);
      default:
        return nullptr;
    }
  }

 private:
  JRef<JToken> BuildArray(std::size_t depth) {
    if (items_.size() <= depth) items_.resize(depth + 1);
    while (reader_.Read() && reader_.Token() != JsonToken::ArrayEnd) {
      JRef<JToken> item = Build(depth + 1);
      if (!item) break;
      items_[depth].push_back(std::move(item));
    }
    JRef<JArray> array = JArray::New();
    array->AppendAll(items_[depth]);
    return array;
  }

  JRef<JToken> BuildObject(std::size_t depth) {
    if (members_.size() <= depth) members_.resize(depth + 1);
    while (reader_.Read() && reader_.Token() != JsonToken::ObjectEnd) {
      if (reader_.Token() != JsonToken::PropertyName) continue;
      std::string name = reader_.TakeString();
      if (!reader_.Read()) break;
      JRef<JToken> value = Build(depth + 1);
      if (!value) break;
      members_[depth].push_back(JObject::Member{std::move(name), std::move(value)});
    }
    std::vector<JObject::Member>& members = members_[depth];
    JRef<JObject> object = JObject::New();
    object->Reserve(static_cast<int>(members.size()));
    // A repeated name replaces the earlier value and keeps its place.
    for (JObject::Member& m : members) object->Put(std::move(m.key), std::move(m.value));
    members.clear();
    return object;
  }

  JsonReader& reader_;
  std::vector<std::vector<JRef<JToken>>> items_;
  std::vector<std::vector<JObject::Member>> members_;
};

}  // namespace

JRef<JToken> JToken::Parse(std::string_view json) {
  JsonReader reader(json);
  if (!reader.Read()) return nullptr;
  JRef<JToken> root = TreeBuilder(reader).Build(0);
  // A second value or any other text after the first one is malformed input, not a document.
  reader.Read();
  return root;
}

JRef<JToken> JToken::Parse(const char* json) {
  if (!json) throw JsonException("JSON text is absent");
  return Parse(std::string_view(json));
}

JRef<JToken> JToken::OptParse(std::string_view json, JRef<JToken> def) {
  try {
    return Parse(json);
  } catch (const std::exception&) {
    return def;
  }
}

JRef<JToken> JToken::OptParse(const char* json, JRef<JToken> def) {
  if (!json) return def;
  return OptParse(std::string_view(json), std::move(def));
}

}  // namespace KelmPlugin::Data::Json
