/*
 * Runs the calls that templates wire to an event and converts them to and from JSON.
 * InvokePersistent takes each call with a live target, lets Bind match its method name and
 * argument to the target's registered type, and invokes the method under a guard. The binding is
 * cached in the call, so lookup and checks run once for a given target type. Reading checks only
 * the JSON's shape; whether a method exists and fits is found out at the first invoke.
 */
#include "engine/ui/UIEvent.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"

namespace eng::ui {
namespace {

// The constant converted to the parameter's type; empty when it does not fit.
std::any ConvertArg(const PersistentCall::Arg& arg, std::type_index param) {
  if (auto* i = std::get_if<int>(&arg)) {
    if (param == typeid(int)) return *i;
    if (param == typeid(float)) return static_cast<float>(*i);
    if (param == typeid(double)) return static_cast<double>(*i);
  } else if (auto* f = std::get_if<float>(&arg)) {
    if (param == typeid(float)) return *f;
    if (param == typeid(double)) return static_cast<double>(*f);
    // Only whole floats pass as int: 5.0 becomes 5, while 5.5 falls through to the empty result
    // and the call is refused.
    if (param == typeid(int) && std::nearbyint(*f) == *f) return static_cast<int>(*f);
  } else if (auto* s = std::get_if<std::string>(&arg)) {
    if (param == typeid(std::string)) return *s;
  } else if (auto* b = std::get_if<bool>(&arg)) {
    if (param == typeid(bool)) return *b;
  }
  return {};
}

void Refuse(const PersistentCall& c, const Object& target, const char* why) {
  Log::Warning("UI", "event call '" + c.method + "' on " + DescribeObject(&target) + " skipped: " + why);
}

// Binds the call to the target's current type; false when it cannot be called (warned once per type).
bool Bind(const PersistentCall& c, const Object& target, std::span<const std::type_index> eventTypes) {
  PersistentCall::Binding& b = c.binding;
  if (b.type == &target.typeInfo()) return b.method != nullptr;
  // Everything bound for an earlier type is dropped. The type is stored before the checks, so each
  // early return below leaves a null method, which the test above reads as refused without a new
  // warning.
  b = {};
  b.type = &target.typeInfo();
  const MethodInfo* m = b.type->FindMethod(c.method);
  if (!m) {
    Refuse(c, target, "no such registered method");
    return false;
  }
  if (!std::holds_alternative<std::monostate>(c.arg)) {
    // A constant needs a method with exactly one parameter; with none or several, constant stays
    // empty and the call is refused just below.
    if (m->params.size() == 1) b.constant = ConvertArg(c.arg, m->params[0]);
    if (!b.constant.has_value()) {
      Refuse(c, target, "the method does not take the given argument");
      return false;
    }
  } else if (!m->params.empty()) {
    // Count and types must match exactly, as the event's own arguments are not converted: an int
    // event cannot call a method that takes a float.
    if (!std::equal(m->params.begin(), m->params.end(), eventTypes.begin(), eventTypes.end())) {
      Refuse(c, target, "the method's parameters do not match the event");
      return false;
    }
    b.passEventArgs = true;
  }
  b.method = m;
  return true;
}

}  // namespace

void UIEventBase::AddPersistentCall(Object* target, std::string method, PersistentCall::Arg arg) {
  PersistentCall c;
  c.target = Ref<Object>(target);
  c.method = std::move(method);
  c.arg = std::move(arg);
  calls_.push_back(std::move(c));
}

void UIEventBase::InvokePersistent(std::span<const std::type_index> eventTypes,
                                   std::span<const std::any> eventArgs) const {
  // Goes by index and reads the size each round, because a call may grow or replace the list,
  // which would leave iterators dangling.
  for (size_t i = 0; i < calls_.size(); ++i) {
    const PersistentCall& c = calls_[i];
    Object* target = c.target.get();
    // A dead target or a refused binding skips just this call; the later ones still run.
    if (!target || !Bind(c, *target, eventTypes)) continue;
    // Copied out: the call may change this event's calls.
    const MethodInfo* m = c.binding.method;
    std::any constant = c.binding.constant;
    std::span<const std::any> args;
    if (constant.has_value())
      args = std::span(&constant, 1);
    else if (c.binding.passEventArgs)
      args = eventArgs;
    // The description uses this copy, since the reference c may no longer be valid once the method
    // has changed the list.
    Ref<Object> keep = c.target;
    GuardedCall([&] { return "event call '" + m->name + "' on " + DescribeObject(keep.get()); },
                [&] { m->invoke(*target, args); });
  }
}

Json WritePersistentCalls(const UIEventBase& e, JsonWriteContext& ctx) {
  Json calls = Json::array();
  for (const PersistentCall& c : e.persistentCalls()) {
    Json j = {{"target", ctx.WriteRef(c.target.get())}, {"method", c.method}};
    std::visit(
        [&](const auto& v) {
          // A call without a constant gets no "arg" key, which the reader turns back into
          // monostate.
          if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) j["arg"] = v;
        },
        c.arg);
    calls.push_back(std::move(j));
  }
  return Json{{"calls", std::move(calls)}};
}

void ReadPersistentCalls(const Json& j, UIEventBase& e, JsonReadContext& ctx) {
  // Filled aside and handed over at the end, so a FieldError leaves the event's present calls
  // untouched. A null value, or an object without "calls", ends up clearing them.
  std::vector<PersistentCall> out;
  if (!j.is_null()) {
    if (!j.is_object()) throw FieldError("an event must be an object with \"calls\"");
    auto list = j.find("calls");
    if (list != j.end() && !list->is_array()) throw FieldError("\"calls\" must be an array");
    if (list != j.end())
      for (const Json& cj : *list) {
        if (!cj.is_object()) throw FieldError("an event call must be an object");
        auto method = cj.find("method");
        if (method == cj.end() || !method->is_string())
          throw FieldError("an event call needs a \"method\" name");
        PersistentCall c;
        c.method = method->get<std::string>();
        if (auto t = cj.find("target"); t != cj.end())
          c.target = Ref<Object>(ctx.ReadRef(*t, Object::StaticType()));
        if (auto a = cj.find("arg"); a != cj.end()) {
          // Integers are tested before numbers in general, because is_number also accepts them: 5
          // is kept as an int, 5.0 as a float. A null "arg" counts as none.
          if (a->is_boolean())
            c.arg = a->get<bool>();
          else if (a->is_number_integer())
            c.arg = a->get<int>();
          else if (a->is_number())
            c.arg = a->get<float>();
          else if (a->is_string())
            c.arg = a->get<std::string>();
          else if (!a->is_null())
            throw FieldError("an event call's \"arg\" must be an int, float, string or bool");
        }
        out.push_back(std::move(c));
      }
  }
  e.SetPersistentCalls(std::move(out));
}

}  // namespace eng::ui
