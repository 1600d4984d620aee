#pragma once
// Run-time type registry: component types by name, their bindable fields and the methods that data
// (templates, bindings, by-name messages) may reach. Only what is registered here is reachable from data.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Object.h"

namespace eng {

using Json = nlohmann::json;

class ArgumentMismatch : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A field's value in a template could not be read.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How references to other objects are written and read back; supplied by the template code.
class JsonWriteContext {
 public:
  virtual ~JsonWriteContext() = default;
  virtual Json WriteRef(const Object* o) = 0;
};
class JsonReadContext {
 public:
  virtual ~JsonReadContext() = default;
  // {"ref": id}, {"asset": path} or null; returns null when unresolved.
  virtual Object* ReadRef(const Json& j, const TypeInfo& expected) = 0;
};

struct FieldInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isProperty = false;
  bool readable = true;
  bool writable = true;
  bool isPublic = true;
  std::function<std::any(const Object&)> get;
  std::function<void(Object&, const std::any&)> set;  // throws ArgumentMismatch
  std::function<Json(const Object&, JsonWriteContext&)> toJson;
  std::function<void(Object&, const Json&, JsonReadContext&)> fromJson;  // throws FieldError
};

struct MethodInfo {
  std::string name;
  std::vector<std::type_index> params;
  bool returnsVoid = true;
  bool isPublic = true;
  // Arguments by position; a count or type mismatch throws ArgumentMismatch.
  std::function<void(Object&, std::span<const std::any>)> invoke;
};

struct TypeInfo {
  std::string fullName;
  std::string shortName;
  const TypeInfo* base = nullptr;
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Object>()> create;  // null for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  bool IsA(const TypeInfo& other) const;
  const MethodInfo* FindOwnMethod(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;  // this type, then its bases
  const FieldInfo* FindField(std::string_view n) const;    // this type, then its bases
  // Every field, base classes' first.
  std::vector<const FieldInfo*> AllFields() const;
};

namespace Registry {
void Add(TypeInfo* info);
// Full name first ("Dunmar.Fsm.X"), then the short name.
const TypeInfo* ByName(std::string_view name);
const TypeInfo* ByCppType(std::type_index t);
std::vector<const TypeInfo*> All();
}  // namespace Registry

// Enumerations may register value names so data can write them by name.
namespace EnumNames {
void Register(std::type_index t, std::vector<std::pair<std::string, int64_t>> names);
const std::vector<std::pair<std::string, int64_t>>* Get(std::type_index t);
}  // namespace EnumNames

template <class E>
void RegisterEnum(std::vector<std::pair<std::string, int64_t>> names) {
  EnumNames::Register(typeid(E), std::move(names));
}

// How a field type is written to and read from JSON: specialise FieldCodec<T> with
//   static Json ToJson(const T&, JsonWriteContext&);
//   static void FromJson(const Json&, T&, JsonReadContext&);  // throws FieldError
// The engine's codecs (numbers, enumerations, strings, vectors, colours, Ref, std::vector) are in
// engine/ReflectionJson.h, which a source registering fields includes: this header only declares Json,
// so that component headers stay cheap to compile.
template <class T, class = void>
struct FieldCodec;

// ---- Registration ----

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.type = typeid(M);
    f.get = [member](const Object& o) -> std::any { return static_cast<const T&>(o).*member; };
    std::string fname = f.name;
    f.set = [member, fname](Object& o, const std::any& v) {
      const M* p = std::any_cast<M>(&v);
      if (!p) throw ArgumentMismatch("field '" + fname + "' given a value of the wrong type");
      static_cast<T&>(o).*member = *p;
    };
    f.toJson = [member](const Object& o, JsonWriteContext& ctx) {
      return FieldCodec<M>::ToJson(static_cast<const T&>(o).*member, ctx);
    };
    f.fromJson = [member](Object& o, const Json& j, JsonReadContext& ctx) {
      FieldCodec<M>::FromJson(j, static_cast<T&>(o).*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A property through a getter and an optional setter.
  template <class C, class R, class C2 = C, class V = R>
  TypeBuilder& Property(std::string name, R (C::*getter)() const, void (C2::*setter)(V) = nullptr) {
    using M = std::decay_t<R>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = typeid(M);
    f.isProperty = true;
    f.writable = setter != nullptr;
    f.get = [getter](const Object& o) -> std::any { return M((static_cast<const T&>(o).*getter)()); };
    f.toJson = [getter](const Object& o, JsonWriteContext& ctx) {
      return FieldCodec<M>::ToJson(M((static_cast<const T&>(o).*getter)()), ctx);
    };
    if (!setter) {
      std::string fname = f.name;
      f.set = [fname](Object&, const std::any&) {
        throw ArgumentMismatch("property '" + fname + "' is read-only");
      };
    } else {
      std::string fname = f.name;
      f.set = [setter, fname](Object& o, const std::any& v) {
        const M* p = std::any_cast<M>(&v);
        if (!p) throw ArgumentMismatch("property '" + fname + "' given a value of the wrong type");
        (static_cast<T&>(o).*setter)(*p);
      };
      f.fromJson = [setter](Object& o, const Json& j, JsonReadContext& ctx) {
        M value{};
        FieldCodec<M>::FromJson(j, value, ctx);
        (static_cast<T&>(o).*setter)(value);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
    return AddMethod<R, A...>(std::move(name), [fn](T& self, auto&&... args) {
      (self.*fn)(std::forward<decltype(args)>(args)...);
    });
  }
  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
    return AddMethod<R, A...>(std::move(name), [fn](T& self, auto&&... args) {
      (self.*fn)(std::forward<decltype(args)>(args)...);
    });
  }

  static const TypeInfo& Build(std::string fullName, const TypeInfo* base, void (*reflect)(TypeBuilder&)) {
    auto* info = new TypeInfo();  // owned by the registry for the life of the process
    info->fullName = std::move(fullName);
    info->base = base;
    info->cppType = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info->create = [] { return std::unique_ptr<Object>(new T()); };
    }
    TypeBuilder b(*info);
    reflect(b);
    Registry::Add(info);
    return *info;
  }

 private:
  template <class R, class... A, class F>
  TypeBuilder& AddMethod(std::string name, F call) {
    MethodInfo m;
    m.name = std::move(name);
    m.params = {std::type_index(typeid(std::decay_t<A>))...};
    m.returnsVoid = std::is_void_v<R>;
    std::string mname = m.name;
    m.invoke = [call, mname](Object& o, std::span<const std::any> args) {
      if (args.size() != sizeof...(A))
        throw ArgumentMismatch("method '" + mname + "' takes " + std::to_string(sizeof...(A)) +
                               " argument(s), given " + std::to_string(args.size()));
      Invoke<A...>(call, static_cast<T&>(o), args, mname, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // maybe_unused: a method without parameters never reads args.
  template <class... A, class F, std::size_t... I>
  static void Invoke(F& call, T& self, [[maybe_unused]] std::span<const std::any> args,
                     const std::string& mname, std::index_sequence<I...>) {
    [[maybe_unused]] auto ptrs = std::make_tuple(std::any_cast<std::decay_t<A>>(&args[I])...);
    bool ok = true;
    ((ok = ok && std::get<I>(ptrs) != nullptr), ...);
    if (!ok) throw ArgumentMismatch("method '" + mname + "' given an argument of the wrong type");
    call(self, *std::get<I>(ptrs)...);
  }

  TypeInfo& info_;
};

}  // namespace eng

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)

// In the public part of a class body: declares the class's run-time type.
#define ENG_OBJECT(T, BaseT)                         \
  using Super = BaseT;                               \
  static const ::eng::TypeInfo& StaticType();        \
  const ::eng::TypeInfo& typeInfo() const override { \
    return StaticType();                             \
  }

// At namespace scope in a source file, followed by a body that fills `t` (a TypeBuilder<T>&).
#define ENG_REGISTER(T, FULLNAME) ENG_REGISTER_IMPL(T, FULLNAME, ENG_CONCAT(eng_reflect_, __LINE__))
#define ENG_REGISTER_IMPL(T, FULLNAME, FN)                                                      \
  static void FN(::eng::TypeBuilder<T>&);                                                       \
  const ::eng::TypeInfo& T::StaticType() {                                                      \
    static const ::eng::TypeInfo& info =                                                        \
        ::eng::TypeBuilder<T>::Build(FULLNAME, &T::Super::StaticType(), &FN);                   \
    return info;                                                                                \
  }                                                                                             \
  [[maybe_unused]] static const ::eng::TypeInfo& ENG_CONCAT(FN, _registered) = T::StaticType(); \
  static void FN([[maybe_unused]] ::eng::TypeBuilder<T>& t)
