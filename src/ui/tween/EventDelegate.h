#pragma once
// A stored callback: either a function held directly, or a target behaviour plus the name of one of its
// registered methods, with optional parameters whose values are read from other objects at call time.
// The second form is plain data, so templates can carry it:
//   {"target": {"ref": 3}, "method": "OnCloseBtnClick", "oneShot": false,
//    "parameters": [{"obj": {"ref": 4}, "field": "text"}]}
// An entry binds to its method the first time it is used. Only registered methods can be reached.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace game {

class EventDelegate;
using EventDelegateList = std::vector<std::shared_ptr<EventDelegate>>;

class EventDelegate {
 public:
  // A function without arguments. Made by name (Named) it also knows its method's name, which lets an
  // entry keep it as target and name; any other callable is held as it is.
  class Callback {
   public:
    Callback() = default;
    Callback(eng::Callback<> fn) : fn_(std::move(fn)) {}  // callables convert implicitly
    template <class T>
    Callback(T* obj, void (T::*method)()) : fn_(obj, method) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> &&
             !std::is_same_v<std::decay_t<F>, eng::Callback<>> && std::is_invocable_v<F&>) Callback(F&& f)
        : fn_(std::forward<F>(f)) {}

    // The registered method `name` of `target` taking no arguments; empty when it has none.
    static Callback Named(eng::Object* target, std::string_view name);

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()() const { fn_(); }
    eng::Object* target() const { return fn_.target.raw(); }
    // Empty unless made by name.
    const std::string& methodName() const { return method_; }
    friend bool operator==(const Callback& a, const Callback& b) { return a.fn_ == b.fn_; }

   private:
    friend class EventDelegate;
    eng::Callback<> fn_;
    std::string method_;
  };

  // One argument of a bound method: `obj` itself, or its property or field named `field`.
  class Parameter {
   public:
    Parameter() = default;
    Parameter(eng::Object* o, std::string f) : obj(o), field(std::move(f)) {}

    eng::Ref<eng::Object> obj;
    std::string field;
    std::type_index expectedType = typeid(void);  // what the bound method takes at this position

    // The value at call time: the property, else the field, else `obj` itself (as eng::Object*).
    std::any value();
    // The class of `obj` (void when there is none).
    std::type_index type() const;

   private:
    bool cached_ = false;
    const eng::FieldInfo* propInfo_ = nullptr;
    const eng::FieldInfo* fieldInfo_ = nullptr;
    const eng::TypeInfo* owner_ = nullptr;  // the class the member was found on
  };

  EventDelegate() = default;
  explicit EventDelegate(Callback call);
  EventDelegate(eng::Behaviour* target, std::string methodName);

  eng::Behaviour* target() const { return mTarget.get(); }
  void set_target(eng::Behaviour* t);
  const std::string& methodName() const { return mMethodName; }
  void set_methodName(std::string name);
  // Binds first when not yet tried.
  std::vector<std::shared_ptr<Parameter>>& parameters();
  bool isValid();
  bool isEnabled();
  bool oneShot = false;

  void Set(Callback call);
  void Set(eng::Behaviour* t, std::string methodName);
  void Clear();
  // Binds first when not yet tried; returns whether anything was called. Failures of the called method
  // reach the caller; arguments that do not fit it are logged.
  bool Execute();

  bool Equals(std::nullptr_t);
  bool Equals(const Callback& call) const;
  bool Equals(const EventDelegate& other) const;
  // "Class/Method", "Class/[delegate]", "[delegate]" for a held function, empty for an empty entry.
  std::string ToString() const;
  static size_t HashCode();

  // ---- lists (a null list is absent) ----
  static void Execute(EventDelegateList* list);
  static bool IsValid(const EventDelegateList* list);
  static std::shared_ptr<EventDelegate> Set(EventDelegateList* list, Callback call);
  static void Set(EventDelegateList* list, std::shared_ptr<EventDelegate> del);
  static std::shared_ptr<EventDelegate> Add(EventDelegateList* list, Callback call, bool oneShot = false);
  static void Add(EventDelegateList* list, const std::shared_ptr<EventDelegate>& del);
  static void Add(EventDelegateList* list, const std::shared_ptr<EventDelegate>& del, bool oneShot);
  static bool Remove(EventDelegateList* list, const Callback& call);
  static bool Remove(EventDelegateList* list, const EventDelegate& del);
  static bool IsValid(const Callback& call) { return static_cast<bool>(call); }
  static const std::string& GetMethodName(const Callback& call) { return call.methodName(); }

  // How a type is named in messages: registered classes by their full name, others by their C++ name.
  static std::string TypeDisplayName(std::type_index type);

 private:
  friend struct eng::FieldCodec<std::shared_ptr<EventDelegate>>;
  void Cache();
  void Unbind();

  eng::Ref<eng::Behaviour> mTarget;
  std::string mMethodName;
  std::vector<std::shared_ptr<Parameter>> mParameters;
  Callback mCachedCallback;
  bool mRawDelegate = false;
  bool mCached = false;
  const eng::MethodInfo* mMethod = nullptr;
  std::vector<std::any> mArgs;
};

}  // namespace game

namespace eng {

// Entries that hold a function cannot be written; they are stored as null.
template <>
struct FieldCodec<std::shared_ptr<game::EventDelegate>> {
  static Json ToJson(const std::shared_ptr<game::EventDelegate>& d, JsonWriteContext& ctx);
  static void FromJson(const Json& j, std::shared_ptr<game::EventDelegate>& d, JsonReadContext& ctx);
};

}  // namespace eng
