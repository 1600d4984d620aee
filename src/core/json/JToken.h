#pragma once
// Root of the JSON document model. Every token answers three families of typed reads: strict As… reads
// (throw JInvalidTypeException on another kind), lenient Opt… reads (the caller's default) and nullable
// Get… reads (no value). A missing object member reads as a JNone token, never as a null reference.
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "core/json/JInvalidTypeException.h"
#include "core/json/JRef.h"

namespace KelmPlugin::Data::Json {

enum class JType : int32_t { None = 0, Null = 1, Bool = 2, Number = 3, String = 4, Object = 5, Array = 6 };

// "None", "Null", "Bool", "Number", "String", "Object", "Array".
const char* JTypeName(JType type);

// The payload of a value token; nullptr stands for a string token that holds no text.
using JScalar = std::variant<std::nullptr_t, bool, int32_t, int64_t, float, double, std::string>;

class JObject;
class JArray;
class JCollection;
class JsonWriter;

class JToken {
 public:
  virtual ~JToken();
  JToken(const JToken&) = delete;
  JToken& operator=(const JToken&) = delete;

  JType Type() const { return type_; }
  // The key of the latest store into an object; for a JNone the key or path part that was asked for.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool Is(JType type) const { return type_ == type; }
  bool IsNone() const { return type_ == JType::None; }
  bool IsNull() const { return type_ == JType::Null; }
  bool IsBool() const { return type_ == JType::Bool; }
  bool IsNumber() const { return type_ == JType::Number; }
  bool IsString() const { return type_ == JType::String; }
  bool IsObject() const { return type_ == JType::Object; }
  bool IsArray() const { return type_ == JType::Array; }
  // Neither None nor Null.
  bool IsValid() const { return static_cast<int32_t>(type_) > 1; }
  // A JBool, number or JString.
  bool IsValue() const { return type_ == JType::Bool || type_ == JType::Number || type_ == JType::String; }

  // Strict reads.
  virtual int32_t AsInt() const;
  virtual int64_t AsLong() const;
  virtual float AsFloat() const;
  virtual double AsDouble() const;
  virtual bool AsBool() const;
  virtual std::string AsString() const;
  virtual JRef<JObject> AsObject() const;
  virtual JRef<JArray> AsArray() const;
  virtual JRef<JCollection> AsCollection() const;
  virtual JScalar AsValue() const;
  virtual int Count() const;
  template <class E>
  E AsEnum() const {
    return static_cast<E>(AsInt());  // no range check: any number converts
  }

  // Lenient reads.
  virtual int32_t OptInt(int32_t def) const;
  virtual int64_t OptLong(int64_t def) const;
  virtual float OptFloat(float def) const;
  virtual double OptDouble(double def) const;
  virtual bool OptBool(bool def) const;
  virtual std::string OptString(std::string_view def) const;
  virtual JRef<JObject> OptObject(JRef<JObject> def) const;
  virtual JRef<JArray> OptArray(JRef<JArray> def) const;
  virtual JRef<JCollection> OptCollection(JRef<JCollection> def) const;
  virtual JScalar OptValue(JScalar def) const;
  // The empty text, a new empty object, a new empty array when the token is of another kind.
  std::string OptString() const { return OptString(std::string_view()); }
  JRef<JObject> OptObject() const;
  JRef<JArray> OptArray() const;
  JRef<JCollection> OptCollection() const;
  template <class E>
  E OptEnum(E def) const {
    return static_cast<E>(OptInt(static_cast<int32_t>(def)));
  }

  // Nullable reads.
  virtual std::optional<int32_t> GetInt() const;
  virtual std::optional<int64_t> GetLong() const;
  virtual std::optional<float> GetFloat() const;
  virtual std::optional<double> GetDouble() const;
  virtual std::optional<bool> GetBool() const;
  virtual std::optional<std::string> GetString() const;
  virtual JRef<JObject> GetObject() const;
  virtual JRef<JArray> GetArray() const;
  virtual JRef<JCollection> GetCollection() const;
  virtual std::optional<JScalar> GetValue() const;

  // Indexers. Objects read a missing member as a JNone; arrays take positions (and names that are
  // integers); other kinds throw.
  JRef<JToken> operator[](std::string_view name) const { return GetByName(name); }
  JRef<JToken> operator[](int index) const { return GetByIndex(index); }
  // Stores any value that Create accepts (a null reference or nullptr becomes a JNull).
  template <class V>
  void Set(std::string_view name, const V& value) {
    SetByName(name, Create(value));
  }
  template <class V>
  void Set(int index, const V& value) {
    SetByIndex(index, Create(value));
  }

  // Dot path ("a.b.0"); tolerates missing members on the way, giving a JNone named by the part it
  // stopped at. On a token that is no collection, a JNone named by the whole path.
  virtual JRef<JToken> Get(std::string_view path) const;

  virtual bool Equals(const JToken& other) const;
  virtual std::size_t GetHashCode() const;
  // Containers: their compact JSON text. Values: their plain text ("True", "1.5", the string itself).
  virtual std::string ToString() const;
  // Pretty JSON text of an object or array; a scalar is refused by the writer.
  std::string ToFormatString() const;
  virtual void Write(JsonWriter& writer) const = 0;

  // null -> JNull; a token -> itself; string -> JString; bool; 32-bit int -> JInt; 64-bit int -> JLong;
  // float -> JFloat; double -> JDouble; optional -> its value or JNull; any other range -> a new JArray
  // of its elements converted the same way; anything else throws "Can not cast from {0} to {1}!".
  template <class T>
  static JRef<JToken> Create(const T& value);

  // The first JSON value of the text; null for a text with no value (empty, blank, only comments).
  // Malformed or truncated text and text after the value throw JsonException; so does a null `json`.
  static JRef<JToken> Parse(std::string_view json);
  static JRef<JToken> Parse(const char* json);
  // Parse, or `def` on any failure.
  static JRef<JToken> OptParse(std::string_view json, JRef<JToken> def);
  static JRef<JToken> OptParse(const char* json, JRef<JToken> def);

 protected:
  // Only the token classes construct tokens, each held by a JRef from the start (see each class's New).
  struct Key {
    explicit Key() = default;
  };
  explicit JToken(JType type) : type_(type) {}
  JToken(JType type, std::string name) : type_(type), name_(std::move(name)) {}

  template <class T>
  JRef<T> Self() const {
    return JRef<T>(static_cast<T*>(const_cast<JToken*>(this)));
  }

  // Tokens come from a pool of fixed-size blocks; freeing keeps the block for the next token.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  virtual JRef<JToken> GetByName(std::string_view name) const;
  virtual JRef<JToken> GetByIndex(int index) const;
  virtual void SetByName(std::string_view name, JRef<JToken> value);
  virtual void SetByIndex(int index, JRef<JToken> value);

 private:
  // Factories behind Create, which cannot see the derived classes from this header.
  static JRef<JToken> MakeNull();
  static JRef<JToken> MakeBool(bool v);
  static JRef<JToken> MakeInt(int32_t v);
  static JRef<JToken> MakeLong(int64_t v);
  static JRef<JToken> MakeFloat(float v);
  static JRef<JToken> MakeDouble(double v);
  static JRef<JToken> MakeString(std::string v);
  static JRef<JToken> MakeScalar(const JScalar& v);
  static JRef<JToken> MakeArray();
  static void Append(const JRef<JToken>& array, JRef<JToken> item);
  [[noreturn]] static void ThrowCannotCreate(const std::type_info& type);

  friend void JRetain(const JToken* token) noexcept;
  friend void JRelease(const JToken* token) noexcept;

  mutable uint32_t refs_ = 0;
  JType type_;
  std::string name_;
};

inline void JRetain(const JToken* token) noexcept {
  ++token->refs_;
}

inline void JRelease(const JToken* token) noexcept {
  if (--token->refs_ == 0) delete token;
}

// True for a null reference and for a JNone (a missing member): the test that callers mean when they
// ask whether a member is "null". A JSON null (JNull) is present, so it is not absent.
template <class T>
bool IsAbsent(const JRef<T>& token) {
  return token.get() == nullptr || token->IsNone();
}

// ---- inline templates ----

template <class T>
JRef<JToken> JRef<T>::operator[](std::string_view name) const {
  if (!this->get()) throw JsonException("Try to do Get[string]() on a null token reference!");
  return static_cast<const JToken&>(**this)[name];
}

template <class T>
JRef<JToken> JRef<T>::operator[](int index) const {
  if (!this->get()) throw JsonException("Try to do Get[int]() on a null token reference!");
  return static_cast<const JToken&>(**this)[index];
}

template <class A, class B>
bool operator==(const JRef<A>& a, const JRef<B>& b) {
  const JToken* x = a.get();
  const JToken* y = b.get();
  if (x == y) return true;
  if (!x || !y) return false;
  return x->Equals(*y);
}

namespace detail {
template <class U>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
}  // namespace detail

template <class T>
JRef<JToken> JToken::Create(const T& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, std::nullptr_t>) {
    return MakeNull();
  } else if constexpr (IsJRef<U>::value) {
    if (!value) return MakeNull();
    return JRef<JToken>(value);
  } else if constexpr (std::is_same_v<U, bool>) {
    return MakeBool(value);
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 4 &&
                       !std::is_same_v<U, char> && !std::is_same_v<U, wchar_t>) {
    return MakeInt(static_cast<int32_t>(value));
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 8) {
    return MakeLong(static_cast<int64_t>(value));
  } else if constexpr (std::is_same_v<U, float>) {
    return MakeFloat(value);
  } else if constexpr (std::is_same_v<U, double>) {
    return MakeDouble(value);
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    if (!value) return MakeNull();
    return MakeString(std::string(value));
  } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
    return MakeString(std::string(std::string_view(value)));
  } else if constexpr (std::is_same_v<U, JScalar>) {
    return MakeScalar(value);
  } else if constexpr (detail::IsOptional<U>::value) {
    if (!value) return MakeNull();
    return Create(*value);
  } else if constexpr (std::ranges::range<const U>) {
    JRef<JToken> array = MakeArray();
    for (const auto& item : value) Append(array, Create(item));
    return array;
  } else {
    ThrowCannotCreate(typeid(U));
  }
}

}  // namespace KelmPlugin::Data::Json
