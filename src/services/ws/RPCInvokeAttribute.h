#pragma once
// Declares a method of an object as a remotely invokable handler: an object lists its handlers, each
// under its own method name, and RPCRouter::Register(module, object) registers them all.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "services/ws/RPCReq.h"

namespace KelmPlugin::RPC {

struct RPCInvokeAttribute {
  std::string Method;
  OnRPCReq Handler;
};

class IRPCInvokable {
 public:
  virtual ~IRPCInvokable() = default;
  virtual std::vector<RPCInvokeAttribute> RPCInvokes() = 0;
};

// A handler entry for a member function. On an engine object the call is skipped once the object is
// destroyed, so a router that outlives it never calls into freed memory.
template <class T>
RPCInvokeAttribute RPCInvoke(std::string method, T* target, void (T::*fn)(const RPCReqPtr&)) {
  if constexpr (std::is_base_of_v<eng::Object, T>) {
    return {std::move(method), [ref = eng::Ref<T>(target), fn](const RPCReqPtr& req) {
              if (T* t = ref.get()) (t->*fn)(req);
            }};
  } else {
    return {std::move(method), [target, fn](const RPCReqPtr& req) { (target->*fn)(req); }};
  }
}

}  // namespace KelmPlugin::RPC
