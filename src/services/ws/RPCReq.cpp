#include "services/ws/RPCReq.h"

#include <utility>

#include "services/ws/RPCResp.h"

namespace KelmPlugin::RPC {

void RPCReq::Ret(const RPCResp& resp) {
  if (OnResp) OnResp(resp);
}

void RPCReq::RetSuccess(Data::Json::JRef<Data::Json::JToken> result) {
  RPCResp resp;
  resp.Req = weak_from_this().lock();
  resp.Ret = std::move(result);
  Ret(resp);
}

void RPCReq::RetError(std::string error, Data::Json::JRef<Data::Json::JToken> result) {
  RPCResp resp;
  resp.Req = weak_from_this().lock();
  resp.Error = std::move(error);
  resp.Ret = std::move(result);
  Ret(resp);
}

}  // namespace KelmPlugin::RPC
