/*
 * Stores callbacks, binds them to reflected methods on first use, calls them singly or in lists,
 * and converts them to and from JSON. An entry holds either a raw function or a target and method
 * name; Cache turns the second form into a ready callback when the method takes no arguments, or
 * into a method record plus parameter slots when it does. Execute then uses whichever is present
 * and reads the parameters afresh. Changing the target or the name goes through Unbind, which
 * drops the binding and the parameters, so parameters have to be set last.
 */
#include "ui/tween/EventDelegate.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

namespace game {

namespace {

const std::string kEmptyName;

// The error is attached to the object it is about: its description is the tag.
void ErrorOn(const eng::Object* o, const std::string& message) {
  eng::Log::Error(eng::DescribeObject(o), message);
}

// A name such as "game.ui.Shop" gives "Shop"; a name without a dot comes back whole.
std::string ShortName(const std::string& fullName) {
  size_t dot = fullName.rfind('.');
  return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

std::string Joined(const std::vector<std::string>& names) {
  if (names.empty()) return "no arguments";
  std::string s;
  for (size_t i = 0; i < names.size(); ++i) s += (i ? ", " : "") + names[i];
  return s;
}

// A public member named `name` of the object's class or a base: properties first, then fields.
const eng::FieldInfo* FindMember(const eng::TypeInfo& type, const std::string& name, bool property) {
  // The walk starts at the object's own class, so a member declared there wins over one of the
  // same name in a base.
  for (const eng::TypeInfo* t = &type; t; t = t->base)
    for (const eng::FieldInfo& f : t->fields)
      if (f.name == name && f.isPublic && f.isProperty == property) return &f;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- Callback

EventDelegate::Callback EventDelegate::Callback::Named(eng::Object* target, std::string_view name) {
  Callback c(eng::Callback<>::Named(target, name));
  // The name is kept only when the lookup succeeded, so an empty callback has no method name
  // either.
  if (c) c.method_ = std::string(name);
  return c;
}

// ---------------------------------------------------------------- Parameter

std::any EventDelegate::Parameter::value() {
  eng::Object* o = obj.get();
  // The lookup runs once, on the first call, whatever it finds. Set `obj` and `field` before then;
  // later calls reuse the member but still read its current value.
  if (!cached_) {
    cached_ = true;
    propInfo_ = fieldInfo_ = nullptr;
    owner_ = nullptr;
    if (o && !field.empty()) {
      owner_ = &o->typeInfo();
      propInfo_ = FindMember(*owner_, field, true);
      if (!propInfo_) fieldInfo_ = FindMember(*owner_, field, false);
    }
  }
  const eng::FieldInfo* member = propInfo_ ? propInfo_ : fieldInfo_;
  // IsA accepts the class of the first lookup and classes derived from it, so `obj` may later
  // point to another such object. For any other class the member's getter would be handed an
  // object it does not belong to.
  if (member && o) {
    // The member was looked up on another class than the object's present one.
    if (!o->typeInfo().IsA(*owner_)) {
      ErrorOn(o, "parameter '" + field + "' belongs to " + owner_->fullName + ", not to " +
                     o->typeInfo().fullName);
      return {};
    }
    // A member that cannot be read gives an empty value, not the object itself.
    if (member->readable && member->get) return member->get(*o);
    return {};
  }
  if (!o) return {};
  return std::any(o);
}

// This is the run-time class of the object even when `field` is set; it does not tell the type of
// the member's value.
std::type_index EventDelegate::Parameter::type() const {
  const eng::Object* o = obj.get();
  return o ? std::type_index(typeid(*o)) : std::type_index(typeid(void));
}

// ---------------------------------------------------------------- entries

EventDelegate::EventDelegate(Callback call) {
  Set(std::move(call));
}

EventDelegate::EventDelegate(eng::Behaviour* target, std::string methodName) {
  Set(target, std::move(methodName));
}

// Forgets everything derived from target and name, including a held function and the parameters.
// Target, name and oneShot stay, and the next use binds again.
void EventDelegate::Unbind() {
  mCachedCallback = {};
  mRawDelegate = false;
  mCached = false;
  mMethod = nullptr;
  mParameters.clear();
}

void EventDelegate::set_target(eng::Behaviour* t) {
  mTarget = t;
  Unbind();
}

void EventDelegate::set_methodName(std::string name) {
  mMethodName = std::move(name);
  Unbind();
}

// Binding first creates one slot for each argument of the method, so a caller can fill them in by
// position. The reference is to the entry's own list, which Unbind empties.
std::vector<std::shared_ptr<EventDelegate::Parameter>>& EventDelegate::parameters() {
  if (!mCached) Cache();
  return mParameters;
}

// For the named form a live target and a non-empty name are enough; whether the method was found
// shows only in Execute's result.
bool EventDelegate::isValid() {
  if (!mCached) Cache();
  return (mRawDelegate && mCachedCallback) || (mTarget && !mMethodName.empty());
}

// A held function has no behaviour to ask and counts as enabled. The named form follows its target
// and is disabled once the target is gone.
bool EventDelegate::isEnabled() {
  if (!mCached) Cache();
  if (mRawDelegate && mCachedCallback) return true;
  if (!mTarget) return false;
  return mTarget->enabled();
}

// The callback is taken by value, so Clear cannot empty it even if it was copied from this very
// entry. An empty callback just leaves the entry cleared.
void EventDelegate::Set(Callback call) {
  Clear();
  if (!call) return;
  auto* behaviour = dynamic_cast<eng::Behaviour*>(call.target());
  // A named method of a behaviour is reduced to target and name, which is the form ToJson can
  // write; Cache finds the method again later. A named callback on another kind of object is held
  // as a function.
  if (behaviour && !call.methodName().empty()) {
    mTarget = behaviour;
    mMethodName = call.methodName();
    mRawDelegate = false;
  } else {
    // Without a method name (a member pointer or a lambda) it can only be held as it is.
    mCachedCallback = std::move(call);
    mRawDelegate = true;
    mMethodName.clear();
  }
}

// Nothing is looked up here, so a wrong name is reported at the first use and not at this call.
void EventDelegate::Set(eng::Behaviour* t, std::string methodName) {
  Clear();
  mTarget = t;
  mMethodName = std::move(methodName);
}

// Leaves oneShot as it was, so an entry that is set again keeps that choice.
void EventDelegate::Clear() {
  mTarget = nullptr;
  mMethodName.clear();
  Unbind();
  mArgs.clear();
}

void EventDelegate::Cache() {
  // Marked before the search so that a failed binding is logged once and not on each use. Unbind
  // clears the mark and allows another try.
  mCached = true;
  if (mRawDelegate) return;
  eng::Behaviour* t = mTarget.get();
  if (mCachedCallback && mCachedCallback.target() == t && mCachedCallback.methodName() == mMethodName) return;
  if (!t || mMethodName.empty()) return;

  // The first class up the chain with exactly one method of that name; an ambiguous name there counts
  // as none and the search goes on with the base.
  const eng::MethodInfo* method = nullptr;
  for (const eng::TypeInfo* type = &t->typeInfo(); type && !method; type = type->base) {
    const eng::MethodInfo* found = nullptr;
    int count = 0;
    for (const eng::MethodInfo& m : type->methods)
      if (m.name == mMethodName) {
        found = &m;
        ++count;
      }
    if (count == 1) method = found;
  }
  const std::string& typeName = t->typeInfo().fullName;
  if (!method) {
    ErrorOn(t, "Could not find method '" + mMethodName + "' on " + typeName);
    return;
  }
  if (!method->returnsVoid) {
    ErrorOn(t, typeName + "." + mMethodName + " must have a 'void' return type.");
    return;
  }
  // Without arguments the method is wrapped as a plain callback and needs no slots. mMethod stays
  // null, and Execute takes its first branch.
  if (method->params.empty()) {
    // Same target and method give the same callback.
    const auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(method));
    mCachedCallback = Callback(eng::Callback<>::Keyed(
        key, [t, method] { method->invoke(*t, {}); }, t));
    mCachedCallback.method_ = mMethodName;
    mArgs.clear();
    mParameters.clear();
    return;
  }
  mMethod = method;
  // Parameters loaded from JSON or shared by Add survive when their number fits the method.
  // Otherwise all are replaced by blank ones: two stored for a method taking three become three
  // empty slots.
  if (mParameters.size() != method->params.size()) {
    mParameters.clear();
    for (size_t i = 0; i < method->params.size(); ++i) mParameters.push_back(std::make_shared<Parameter>());
  }
  for (size_t i = 0; i < method->params.size(); ++i) mParameters[i]->expectedType = method->params[i];
}

bool EventDelegate::Execute() {
  if (!mCached) Cache();
  // Covers both a held function and a bound method without arguments; only methods with arguments
  // go on to the steps below.
  if (mCachedCallback) {
    mCachedCallback();
    return true;
  }
  if (!mMethod) return false;
  eng::Behaviour* t = mTarget.get();
  if (!t) return false;  // its target has been destroyed since it was bound
  mArgs.resize(mParameters.size());
  // Values are read on each call, so the method sees the state of the source objects now and not
  // at binding time. A missing parameter is passed as an empty value.
  for (size_t i = 0; i < mParameters.size(); ++i)
    mArgs[i] = mParameters[i] ? mParameters[i]->value() : std::any();
  // Only a mismatch of arguments is caught and logged with both type lists; other exceptions pass
  // through to the caller.
  try {
    mMethod->invoke(*t, mArgs);
  } catch (const eng::ArgumentMismatch& e) {
    std::vector<std::string> expected, received;
    for (const std::type_index& p : mMethod->params) expected.push_back(TypeDisplayName(p));
    for (const auto& p : mParameters) received.push_back(TypeDisplayName(p ? p->type() : typeid(void)));
    ErrorOn(t, "Error calling " + t->typeInfo().fullName + "." + mMethod->name + ": " + e.what() +
                   "\n  Expected: " + Joined(expected) + "\n  Received: " + Joined(received) + "\n");
  }
  // Drops the values so the entry does not hold on to them between calls, while the vector keeps
  // its size for the next one.
  for (std::any& a : mArgs) a.reset();
  return true;
}

bool EventDelegate::Equals(std::nullptr_t) {
  return !isValid();
}

// Does not bind, so an entry not yet used is compared by target and name alone.
bool EventDelegate::Equals(const Callback& call) const {
  if (mCachedCallback && mCachedCallback == call) return true;
  // By name: only a callback that knows its method's name can name the same one.
  if (call.methodName().empty()) return false;
  auto* behaviour = dynamic_cast<eng::Behaviour*>(call.target());
  return mTarget.get() == behaviour && mMethodName == call.methodName();
}

// A held function never equals a named entry. Parameters and oneShot are not compared, so two
// entries for the same target and method count as equal even when their arguments differ.
bool EventDelegate::Equals(const EventDelegate& other) const {
  if (this == &other) return true;
  // Two held functions are the same only when the functions are.
  if (mRawDelegate || other.mRawDelegate)
    return mRawDelegate == other.mRawDelegate && mCachedCallback == other.mCachedCallback;
  return mTarget.get() == other.mTarget.get() && mMethodName == other.mMethodName;
}

std::string EventDelegate::ToString() const {
  if (eng::Behaviour* t = mTarget.get())
    return ShortName(t->typeInfo().fullName) + "/" + (mMethodName.empty() ? "[delegate]" : mMethodName);
  return mRawDelegate ? "[delegate]" : std::string();
}

// The same number for every entry, so entries that are equal also hash alike, even after their
// target or name changes.
size_t EventDelegate::HashCode() {
  static const size_t hash = std::hash<std::string_view>{}("EventDelegate");
  return hash;
}

std::string EventDelegate::TypeDisplayName(std::type_index type) {
  if (type == typeid(void)) return "void";
  if (type == typeid(int)) return "int";
  if (type == typeid(float)) return "float";
  if (type == typeid(double)) return "double";
  if (type == typeid(bool)) return "bool";
  if (type == typeid(std::string)) return "string";
  // Registered classes are looked up before demangling, so messages show the name used by
  // reflection.
  if (const eng::TypeInfo* info = eng::Registry::ByCppType(type)) return info->fullName;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates its result with malloc, so it has to be released with free, after the
  // text was copied into `name`. On failure the pointer is null, which free accepts.
  std::free(demangled);
  return name;
}

// ---------------------------------------------------------------- lists

void EventDelegate::Execute(EventDelegateList* list) {
  if (!list) return;
  for (size_t i = 0; i < list->size();) {
    std::shared_ptr<EventDelegate> del = (*list)[i];  // kept alive even if the call removes it
    if (!del) {
      ++i;
      continue;
    }
    del->Execute();
    // The call may have shortened the list, so the size is checked again before place `i` is read.
    if (i >= list->size()) break;
    if ((*list)[i] != del) continue;  // the call changed the list here: look at this place again
    if (del->oneShot) {
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

// Stops at the first valid entry; the ones checked up to there are bound by the check.
bool EventDelegate::IsValid(const EventDelegateList* list) {
  if (!list) return false;
  for (const auto& del : *list)
    if (del && del->isValid()) return true;
  return false;
}

std::shared_ptr<EventDelegate> EventDelegate::Set(EventDelegateList* list, Callback call) {
  if (!list) return nullptr;
  auto del = std::make_shared<EventDelegate>(std::move(call));
  list->clear();
  list->push_back(del);
  return del;
}

// Stores the given object itself and not a copy, so later changes to it act on the list too. The
// Add overloads for entries make a new one.
void EventDelegate::Set(EventDelegateList* list, std::shared_ptr<EventDelegate> del) {
  if (!list) return;
  list->clear();
  list->push_back(std::move(del));
}

std::shared_ptr<EventDelegate> EventDelegate::Add(EventDelegateList* list, Callback call, bool oneShot) {
  if (!list) {
    eng::Log::Warning("EventDelegate", "Attempting to add a callback to a list that's null");
    return nullptr;
  }
  // An equal entry is returned as it is, and its oneShot is not changed to the one asked for here.
  for (const auto& del : *list)
    if (del && del->Equals(call)) return del;
  auto del = std::make_shared<EventDelegate>(std::move(call));
  del->oneShot = oneShot;
  list->push_back(del);
  return del;
}

void EventDelegate::Add(EventDelegateList* list, const std::shared_ptr<EventDelegate>& del) {
  if (del) Add(list, del, del->oneShot);
}

void EventDelegate::Add(EventDelegateList* list, const std::shared_ptr<EventDelegate>& del, bool oneShot) {
  if (!del) return;
  // An entry without a live target and a name can only be passed on by its held function, so the
  // overload for callbacks does the work.
  if (del->mRawDelegate || !del->mTarget || del->mMethodName.empty()) {
    Add(list, del->mCachedCallback, oneShot);
    return;
  }
  if (!list) {
    eng::Log::Warning("EventDelegate", "Attempting to add a callback to a list that's null");
    return;
  }
  for (const auto& existing : *list)
    if (existing && existing->Equals(*del)) return;
  auto copy = std::make_shared<EventDelegate>(del->mTarget.get(), del->mMethodName);
  copy->oneShot = oneShot;
  // A change to a parameter through either entry shows in both. The copy is unbound and looks up
  // the method itself at its first use.
  copy->mParameters = del->mParameters;  // the same parameter objects
  list->push_back(std::move(copy));
}

// Removes the first match only and reports whether there was one; null entries are passed over.
bool EventDelegate::Remove(EventDelegateList* list, const Callback& call) {
  if (!list) return false;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] && (*list)[i]->Equals(call)) {
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

bool EventDelegate::Remove(EventDelegateList* list, const EventDelegate& del) {
  if (!list) return false;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] && (*list)[i]->Equals(del)) {
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

}  // namespace game

namespace eng {

Json FieldCodec<std::shared_ptr<game::EventDelegate>>::ToJson(const std::shared_ptr<game::EventDelegate>& d,
                                                              JsonWriteContext& ctx) {
  // A held function has no name to store, so the entry becomes null, which FromJson reads back as
  // no entry.
  if (!d || d->mRawDelegate) return nullptr;
  Json params = Json::array();
  // A null parameter is written as null to keep the later ones in their places. expectedType is
  // left out because binding fills it in again.
  for (const auto& p : d->mParameters)
    params.push_back(p ? Json{{"obj", ctx.WriteRef(p->obj.get())}, {"field", p->field}} : Json(nullptr));
  return Json{{"target", ctx.WriteRef(d->mTarget.get())},
              {"method", d->mMethodName},
              {"oneShot", d->oneShot},
              {"parameters", params}};
}

void FieldCodec<std::shared_ptr<game::EventDelegate>>::FromJson(const Json& j,
                                                                std::shared_ptr<game::EventDelegate>& d,
                                                                JsonReadContext& ctx) {
  if (j.is_null()) {
    d = nullptr;
    return;
  }
  if (!j.is_object()) detail::ThrowFieldType("callback object", j);
  // The entry is built apart and moved into `d` at the end, so an error thrown on the way leaves
  // the old value in place.
  auto del = std::make_shared<game::EventDelegate>();
  Behaviour* target = nullptr;
  if (auto it = j.find("target"); it != j.end()) {
    Object* o = ctx.ReadRef(*it, Behaviour::StaticType());
    target = dynamic_cast<Behaviour*>(o);
    if (o && !target) throw FieldError("a callback's target must be a behaviour");
  }
  std::string method;
  if (auto it = j.find("method"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) detail::ThrowFieldType("method name", *it);
    method = it->get<std::string>();
  }
  // Has to come before the parameters are read, because Set clears them. The method is not looked
  // up yet, so an unknown name does not fail the load.
  del->Set(target, method);
  if (auto it = j.find("oneShot"); it != j.end()) {
    if (!it->is_boolean()) detail::ThrowFieldType("boolean", *it);
    del->oneShot = it->get<bool>();
  }
  if (auto it = j.find("parameters"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) detail::ThrowFieldType("array of parameters", *it);
    for (const Json& p : *it) {
      // An element that is not an object still adds a blank parameter, so those after it keep
      // their positions.
      auto param = std::make_shared<game::EventDelegate::Parameter>();
      if (p.is_object()) {
        if (auto o = p.find("obj"); o != p.end()) param->obj = ctx.ReadRef(*o, Object::StaticType());
        if (auto f = p.find("field"); f != p.end() && f->is_string()) param->field = f->get<std::string>();
      }
      del->mParameters.push_back(std::move(param));
    }
  }
  d = std::move(del);
}

}  // namespace eng
