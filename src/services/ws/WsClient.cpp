#include "services/ws/WsClient.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "core/json/JsonException.h"
#include "core/security/AESUtil.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

namespace KelmPlugin::RPC {

using Data::Json::IsAbsent;
using Data::Json::JObject;
using Data::Json::JRef;
using Data::Json::JToken;

ENG_REGISTER(WsClient, "KelmPlugin.RPC.WsClient") {
  t.Field("URL", &WsClient::URL)
      .Field("EncryptKey", &WsClient::EncryptKey)
      .Field("EncryptIV", &WsClient::EncryptIV)
      .Field("AutoReconnect", &WsClient::AutoReconnect)
      .Field("AutoPing", &WsClient::AutoPing)
      .Field("WriteLog", &WsClient::WriteLog)
      .Method("Connect", &WsClient::Connect)
      .Method("Close", &WsClient::Close);
}

namespace {

// The texts carry their own "[WS]" prefix, so they go out without a tag.
void LogInfo(const std::string& text) {
  eng::Log::Info(text);
}
void LogError(const std::string& text) {
  eng::Log::Error(text);
}

// Frames, parameters and results may be megabytes, often from the peer: a log line shows the start of
// each and how long it was.
std::string Cut(std::string_view text) {
  return eng::LogExcerpt(text, 256);
}

std::string Text(const JRef<JObject>& token) {
  return token ? Cut(token->ToString()) : std::string("null");
}

// "[WS] >> Hall.Get P:{...} -> E:... R:...", an error when the answer is one.
void LogCall(const char* direction, const RPCReq& req, const RPCResp& resp) {
  const std::string line = std::string("[WS] ") + direction + " " + Cut(req.Action) +
                           " P:" + Text(req.Param) + " -> E:" + Cut(resp.Error.value_or("")) +
                           " R:" + (resp.Ret ? Cut(resp.Ret->ToString()) : std::string());
  if (resp.Error)
    LogError(line);
  else
    LogInfo(line);
}

std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return Cut(ex.what());
  } catch (...) {
    return "unknown exception";
  }
}

int64_t Millis(float seconds) {
  return static_cast<int64_t>(std::floor(static_cast<double>(seconds) * 1000.0));
}

// Events are game code: one that throws must not stop the drain or the close that follows.
template <class Fn>
void Raise(const char* name, Fn&& fn) {
  eng::GuardedCall([name] { return std::string("[WS] ") + name; }, std::forward<Fn>(fn));
}

}  // namespace

// The RPC heartbeat judges a connection first, with its own log line; the transport's idle time-out only
// catches peers that rule cannot (one silent from the start, or dead under a quiet RPC layer).
static_assert(WsSocketOptions{}.idleTimeout > std::chrono::duration<float>(WsClient::PING_TIMEOUT));

WsClient::WsClient() : actionQueue(std::make_shared<ActionQueue>()) {}

WsClient::~WsClient() = default;

WsClient* WsClient::Create() {
  eng::Element* e = eng::CreateElement("WsClient");
  eng::KeepAcrossScenes(e);
  return e->AddComponent<WsClient>();
}

float WsClient::Now() {
  return static_cast<float>(eng::Time::realTime());
}

void WsClient::OnCreated() {
  eng::KeepAcrossScenes(&element());
}

void WsClient::OnDisabled() {
  reconnectAt_.reset();
  connTry = 0;
  Close();
  // The close handling takes effect at once: a disabled client no longer drains its queue, and a
  // later Connect must not meet a stale close of this connection.
  DrainActions();
}

void WsClient::OnDestroyed() {
  Close();
  DrainActions();
  socket.reset();
  closing_.clear();  // each joins its network thread
}

// ---- connection ----

void WsClient::Connect() {
  if (socket) return;
  reconnectAt_.reset();
  std::optional<WsEndpoint> endpoint = WsSocket::ParseUrl(URL);
  if (!endpoint) {
    LogError("[WS] URL错误:" + URL);
    set_enabled(false);
    return;
  }
  ++connTry;
  if (!enabled()) set_enabled(true);
  const uint64_t id = ++socketSerial_;
  socket = std::make_unique<WsSocket>(std::move(*endpoint), Transport);
  socketOpen_ = false;
  std::weak_ptr<ActionQueue> queue = actionQueue;
  socket->SetHandler([this, queue, id](WsSocket::Event kind, std::string text) {
    // Network thread: only the queue is touched here.
    std::shared_ptr<ActionQueue> q = queue.lock();
    if (!q) return;
    std::lock_guard lock(q->lock);
    q->items.push_back(
        [this, id, kind, t = std::move(text)]() mutable { OnTransportEvent(id, kind, std::move(t)); });
  });
  socket->Open();
}

void WsClient::Close() {
  if (!socket) return;
  const uint64_t id = socketSerial_;
  socket->Detach();
  socket->Close();
  ForgetSocket();
  std::lock_guard lock(actionQueue->lock);
  actionQueue->items.push_back([this, id] { HandleClosed(id); });
}

void WsClient::ForgetSocket() {
  if (socket) closing_.push_back(std::move(socket));
  socketOpen_ = false;
}

void WsClient::OnTransportEvent(uint64_t connection, WsSocket::Event kind, std::string text) {
  switch (kind) {
    case WsSocket::Event::Opened:
      HandleOpened(connection);
      break;
    case WsSocket::Event::Message:
      Receive(text);
      break;
    case WsSocket::Event::Closed:
      // A connection this client already closed was handled by Close.
      if (!socket || connection != socketSerial_) break;
      // The transport cut it for the peer's fault: bad outside input, worth a line even without WriteLog.
      if (!text.empty()) LogError("[WS] 连接异常：" + text);
      HandleClosed(connection);
      break;
  }
}

void WsClient::HandleOpened(uint64_t connection) {
  if (!socket || connection != socketSerial_) return;
  socketOpen_ = true;
  if (WriteLog) LogInfo("[WS] 已连接到服务器");
  connTry = 0;
  Raise("OnConnected", [this] { OnConnected(); });
  // Requests left queued across a reconnection go out now.
  CheckToSend();
}

void WsClient::HandleClosed(uint64_t connection) {
  if (WriteLog) LogInfo(lastRecv > 0 ? "[WS] 连接已断开" : "[WS] 连接失败");
  lastPing = lastRecv = 0;
  if (socket && connection == socketSerial_) ForgetSocket();
  // The awaited requests fail; the ones still queued stay for the next connection rather than being
  // sent into the closed one and failed too.
  std::vector<RPCReqPtr> awaited;
  for (auto& [id, req] : sendingReq) awaited.push_back(req);
  holdQueue_ = true;
  for (const RPCReqPtr& req : awaited) AnswerLocally(req, ERR_OFFLINE);
  holdQueue_ = false;
  Raise("OnClosed", [this] { OnClosed(); });
  if (enabled() && AutoReconnect)
    reconnectAt_ = Now() + (connTry < RECON_TRY ? RECON_INTERVAL : RECON_INTERVAL2);
}

void WsClient::DrainActions() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(actionQueue->lock);
    batch.swap(actionQueue->items);
  }
  // Work queued while this batch runs waits for the next frame.
  for (auto& item : batch) item();
}

// ---- frame ----

void WsClient::OnFrame() {
  DrainActions();
  std::erase_if(closing_, [](const std::unique_ptr<WsSocket>& s) { return s->Finished(); });

  const float now = Now();
  if (reconnectAt_ && now >= *reconnectAt_) {
    reconnectAt_.reset();
    Connect();
  }
  if (!IsConnected()) return;

  if (lastRecv > 0 && now - lastRecv >= PING_TIMEOUT) {
    LogError("[WS] 心跳超时，连接断开");
    Close();
    return;
  }
  if (AutoPing && now - lastPing >= PING_INTERVAL) {
    lastPing = now;
    JRef<JObject> ping = JObject::New();
    ping->Set("T", "Ping");
    ping->Set("P", Millis(now));
    WriteFrame(ping);
  }
  std::vector<RPCReqPtr> overdue;
  for (auto& [id, req] : sendingReq)
    if (now - req->StartTime >= REQ_TIMEOUT) overdue.push_back(req);
  for (const RPCReqPtr& req : overdue) AnswerLocally(req, ERR_TIMEOUT);
}

// ---- sending ----

RPCReqPtr WsClient::MakeReq(const std::string& action, JRef<JObject> param, OnRPCResp callback) {
  auto req = std::make_shared<RPCReq>();
  // One counter for every kind of call; it wraps like the 32-bit integer it is.
  nowReqID = static_cast<int32_t>(static_cast<uint32_t>(nowReqID) + 1u);
  req->ID = nowReqID;
  req->Action = action;
  req->Param = std::move(param);
  req->OnResp = std::move(callback);
  return req;
}

void WsClient::Req(const std::string& action, JRef<JObject> param, OnRPCResp callback) {
  reqQueue.push_back(MakeReq(action, std::move(param), std::move(callback)));
  CheckToSend();
}

void WsClient::Push(const std::string& action, JRef<JObject> param) {
  reqQueue.push_back(MakeReq(action, std::move(param), nullptr));
  CheckToSend();
}

void WsClient::ReqNow(const std::string& action, JRef<JObject> param, OnRPCResp callback) {
  Send(MakeReq(action, std::move(param), std::move(callback)));
}

void WsClient::PushNow(const std::string& action, JRef<JObject> param) {
  Send(MakeReq(action, std::move(param), nullptr));
}

void WsClient::CheckToSend() {
  // A local answer inside Send runs the queue again; that is folded into this loop instead of
  // recursing once per queued entry.
  if (checking_) {
    recheck_ = true;
    return;
  }
  checking_ = true;
  do {
    recheck_ = false;
    while (!holdQueue_ && sendingReq.empty() && !reqQueue.empty()) {
      RPCReqPtr req = reqQueue.front();
      reqQueue.pop_front();
      const bool isRequest = req->NeedResp();
      Send(req);
      if (isRequest) break;
    }
  } while (recheck_ && !holdQueue_);
  checking_ = false;
}

void WsClient::Send(const RPCReqPtr& req) {
  if (req->NeedResp()) {
    req->StartTime = Now();
    sendingReq[req->ID] = req;
  }
  if (IsConnected()) {
    if (WriteLog && !req->NeedResp()) LogInfo("[WS] >> " + Cut(req->Action) + " P:" + Text(req->Param));
    JRef<JObject> frame = JObject::New();
    frame->Set("T", req->NeedResp() ? "Req" : "Push");
    frame->Set("ID", req->ID);
    frame->Set("A", req->Action);
    if (req->Param) frame->Set("P", req->Param);
    WriteFrame(frame);
  } else {
    AnswerLocally(req, ERR_OFFLINE);
    Connect();
  }
}

void WsClient::WriteFrame(const JRef<JObject>& frame) {
  if (!IsConnected()) return;
  std::string text = frame->ToString();
  if (Enciphered()) {
    try {
      text = Security::AESUtil::Encrypt(text, EncryptKey, EncryptIV);
    } catch (const std::exception& e) {
      LogError(std::string("[WS] 数据加密失败：") + e.what());
      return;
    }
  }
  socket->Send(std::move(text));
}

void WsClient::AnswerLocally(const RPCReqPtr& req, const char* error) {
  RPCResp resp;
  resp.Req = req;
  resp.Error = error;
  resp.IsNetErr = true;
  InvokeResp(req, resp);
}

void WsClient::InvokeResp(const RPCReqPtr& req, const RPCResp& resp) {
  if (auto it = sendingReq.find(req->ID); it != sendingReq.end() && it->second == req) sendingReq.erase(it);
  if (req->OnResp) {
    if (WriteLog) LogCall(">>", *req, resp);
    try {
      req->OnResp(resp);
    } catch (...) {
      LogError("RPC回调发生异常 " + Describe(std::current_exception()));
    }
  }
  CheckToSend();
}

void WsClient::SendResp(const RPCResp& resp) {
  if (!resp.Req) return;
  const RPCReq& req = *resp.Req;
  if (WriteLog) LogCall("<<", req, resp);
  JRef<JObject> frame = JObject::New();
  frame->Set("T", "Resp");
  frame->Set("ID", req.ID);
  if (resp.Error) frame->Set("E", *resp.Error);
  if (!IsAbsent(resp.Ret)) frame->Set("P", resp.Ret);
  if (resp.Extra) frame->Set("EX", resp.Extra);
  WriteFrame(frame);
}

// ---- receiving ----

void WsClient::Receive(const std::string& text) {
  const float now = Now();
  lastRecv = now;

  enum class Kind { PingFrame, PongFrame, ReqFrame, PushFrame, RespFrame, KillFrame, Other };
  Kind kind = Kind::Other;
  JRef<JObject> msg;
  int32_t id = 0;
  std::string action;
  try {
    const std::string plain = Enciphered() ? Security::AESUtil::Decrypt(text, EncryptKey, EncryptIV) : text;
    msg = JObject::Parse(plain);
    if (!msg) throw Data::Json::JsonException("the frame is not a JSON object");
    const std::string type = msg["T"]->AsString();
    if (type == "Ping")
      kind = Kind::PingFrame;
    else if (type == "Pong")
      kind = Kind::PongFrame;
    else if (type == "Req")
      kind = Kind::ReqFrame;
    else if (type == "Push")
      kind = Kind::PushFrame;
    else if (type == "Resp")
      kind = Kind::RespFrame;
    else if (type == "Kill")
      kind = Kind::KillFrame;
    if (kind == Kind::ReqFrame || kind == Kind::PushFrame) {
      id = msg["ID"]->AsInt();
      action = msg["A"]->AsString();
    } else if (kind == Kind::RespFrame) {
      id = msg["ID"]->AsInt();
    }
  } catch (...) {
    LogError("[WS] 收到数据格式异常：" + Cut(text) + " " + Describe(std::current_exception()));
    return;
  }

  switch (kind) {
    case Kind::PingFrame: {
      JRef<JObject> pong = JObject::New();
      pong->Set("T", "Pong");
      JRef<JToken> p = msg["P"];
      if (IsAbsent(p))
        pong->Set("P", nullptr);
      else
        pong->Set("P", p);
      WriteFrame(pong);
      break;
    }
    case Kind::PongFrame:
      // A "Pong" without a time says nothing about the ping.
      if (std::optional<int64_t> sent = msg["P"]->GetLong()) Ping = static_cast<int32_t>(Millis(now) - *sent);
      break;
    case Kind::ReqFrame:
    case Kind::PushFrame: {
      const bool isRequest = kind == Kind::ReqFrame;
      auto req = std::make_shared<RPCReq>();
      req->ID = id;
      req->Action = action;
      req->Param = msg["P"]->OptObject();
      if (isRequest) {
        // Through a weak reference: a handler may answer after this client is gone.
        req->OnResp = [self = eng::Ref<WsClient>(this)](const RPCResp& resp) {
          if (WsClient* c = self.get()) c->SendResp(resp);
        };
      } else if (WriteLog) {
        LogInfo("[WS] << " + Cut(action) + " P:" + Text(req->Param));
      }
      OnRPCReq handler = Router.Get(action);
      if (!handler) {
        if (isRequest) req->RetError("RPC请求不支持");
        break;
      }
      try {
        handler(req);
      } catch (...) {
        LogError("RPC处理发生异常 " + Describe(std::current_exception()));
      }
      break;
    }
    case Kind::RespFrame: {
      auto it = sendingReq.find(id);
      if (it == sendingReq.end()) {
        LogError("收到未知请求ID " + std::to_string(id) + " 的回复");
        break;
      }
      RPCReqPtr req = it->second;
      RPCResp resp;
      resp.Req = req;
      resp.Error = msg["E"]->GetString();
      resp.Ret = msg["P"];
      resp.Extra = msg["EX"]->GetObject();
      InvokeResp(req, resp);
      break;
    }
    case Kind::KillFrame: {
      const std::string reason = msg["R"]->OptString();
      if (WriteLog) LogInfo("服务器要求断开连接：" + Cut(reason));
      Raise("OnServerKill", [this, &reason] { OnServerKill(reason); });
      Close();
      break;
    }
    case Kind::Other:
      break;
  }
}

}  // namespace KelmPlugin::RPC
