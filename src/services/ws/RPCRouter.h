#pragma once
// Routes calls made by the server to handlers by "Module.Method".
#include <map>
#include <string>
#include <string_view>

#include "services/ws/RPCInvokeAttribute.h"
#include "services/ws/RPCReq.h"

namespace KelmPlugin::RPC {

class RPCRouter {
 public:
  // module -> (method -> handler)
  std::map<std::string, std::map<std::string, OnRPCReq, std::less<>>, std::less<>> rpcMap;

  // Throws std::invalid_argument "RPC action should be Module.Method" unless the text has exactly two
  // parts around ".".
  void Register(std::string_view action, OnRPCReq handler);
  // Sets or replaces.
  void Register(const std::string& module, const std::string& method, OnRPCReq handler);
  // Every handler the object declares, each under its own method name.
  void Register(const std::string& module, IRPCInvokable& object);
  void Remove(std::string_view module, std::string_view method);
  void Remove(std::string_view module);
  void RemoveAll();
  // The handler, or an empty one (also for a text without exactly two parts).
  OnRPCReq Get(std::string_view action) const;
};

}  // namespace KelmPlugin::RPC
