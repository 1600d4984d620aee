#pragma once
// How the engine calls into game code (hooks, handlers, routine steps, invocations).
#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace eng {

class Object;

// Runs `fn`; an exception is logged with `context()` (a string or C string) and the frame goes on.
// Templates rather than std::function: the per-frame calls build nothing, and the context text is
// only made when something threw. Returns false when `fn` threw.
template <class Context, class Fn>
bool GuardedCall(Context&& context, Fn&& fn) {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, context());
  } catch (...) {
    Log::UnknownException(context());
  }
  return false;
}

// "Type on Root/Child" for a component, "Type Root/Child" for an element; for logs.
std::string DescribeObject(const Object* o);

}  // namespace eng
