#pragma once
// One call over the RPC connection, outgoing or incoming. A request carries an answer callback, a push
// does not. Calls are shared so that a handler may keep an incoming request and answer it later.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/json/JObject.h"
#include "core/json/JToken.h"

namespace KelmPlugin::RPC {

struct RPCResp;
struct RPCReq;

using RPCReqPtr = std::shared_ptr<RPCReq>;
using OnRPCResp = std::function<void(const RPCResp&)>;
// A handler of calls made by the server.
using OnRPCReq = std::function<void(const RPCReqPtr&)>;

struct RPCReq : std::enable_shared_from_this<RPCReq> {
  int32_t ID = 0;
  std::string Action;  // "Module.Method"
  Data::Json::JRef<Data::Json::JObject> Param;
  OnRPCResp OnResp;
  float StartTime = 0;  // real seconds since start-up when sent

  bool NeedResp() const { return static_cast<bool>(OnResp); }

  // Answers through the callback; nothing for a push.
  void Ret(const RPCResp& resp);
  void RetSuccess(Data::Json::JRef<Data::Json::JToken> result);
  void RetError(std::string error, Data::Json::JRef<Data::Json::JToken> result = nullptr);
};

}  // namespace KelmPlugin::RPC
