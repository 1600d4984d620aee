#include "services/ws/RPCRouter.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace KelmPlugin::RPC {

namespace {

std::optional<std::pair<std::string_view, std::string_view>> SplitAction(std::string_view action) {
  const size_t dot = action.find('.');
  if (dot == std::string_view::npos || action.find('.', dot + 1) != std::string_view::npos)
    return std::nullopt;
  return std::pair{action.substr(0, dot), action.substr(dot + 1)};
}

}  // namespace

void RPCRouter::Register(std::string_view action, OnRPCReq handler) {
  auto parts = SplitAction(action);
  if (!parts) throw std::invalid_argument("RPC action should be Module.Method");
  Register(std::string(parts->first), std::string(parts->second), std::move(handler));
}

void RPCRouter::Register(const std::string& module, const std::string& method, OnRPCReq handler) {
  rpcMap[module][method] = std::move(handler);
}

void RPCRouter::Register(const std::string& module, IRPCInvokable& object) {
  for (RPCInvokeAttribute& entry : object.RPCInvokes())
    Register(module, entry.Method, std::move(entry.Handler));
}

void RPCRouter::Remove(std::string_view module, std::string_view method) {
  auto it = rpcMap.find(module);
  if (it == rpcMap.end()) return;
  if (auto m = it->second.find(method); m != it->second.end()) it->second.erase(m);
}

void RPCRouter::Remove(std::string_view module) {
  if (auto it = rpcMap.find(module); it != rpcMap.end()) rpcMap.erase(it);
}

void RPCRouter::RemoveAll() {
  rpcMap.clear();
}

OnRPCReq RPCRouter::Get(std::string_view action) const {
  auto parts = SplitAction(action);
  if (!parts) return {};
  auto it = rpcMap.find(parts->first);
  if (it == rpcMap.end()) return {};
  auto m = it->second.find(parts->second);
  return m == it->second.end() ? OnRPCReq() : m->second;
}

}  // namespace KelmPlugin::RPC
