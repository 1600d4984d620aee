#pragma once
// The answer to one request: from the server, or made locally for a lost connection or a time-out.
#include <optional>
#include <string>

#include "core/json/JObject.h"
#include "core/json/JToken.h"
#include "services/ws/RPCReq.h"

namespace KelmPlugin::RPC {

struct RPCResp {
  RPCReqPtr Req;
  std::optional<std::string> Error;  // none on success
  Data::Json::JRef<Data::Json::JToken> Ret;
  Data::Json::JRef<Data::Json::JObject> Extra;
  bool IsNetErr = false;

  bool Success() const { return !Error.has_value(); }
};

}  // namespace KelmPlugin::RPC
