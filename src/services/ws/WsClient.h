#pragma once
// Keeps one WebSocket connection to an RPC server and speaks its JSON protocol both ways: requests
// (answered, matched by "ID") and pushes (not answered) addressed as "Module.Method". Pings, watches the
// heartbeat and every request's age on real time, reconnects by itself and can encipher whole frames.
// The transport reports on its own thread; its events are queued under one lock and run on the main
// thread at the start of the next frame, so every callback and handler runs on the main thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Delegate.h"
#include "core/json/JObject.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "services/ws/RPCReq.h"
#include "services/ws/RPCResp.h"
#include "services/ws/RPCRouter.h"
#include "services/ws/WsSocket.h"

namespace KelmPlugin::RPC {

class WsClient : public eng::Behaviour {
 public:
  ENG_OBJECT(WsClient, eng::Behaviour)

  static constexpr const char* ERR_OFFLINE = "与服务器的连接已断开";
  static constexpr const char* ERR_TIMEOUT = "请求超时";
  static constexpr float PING_INTERVAL = 1;
  static constexpr float PING_TIMEOUT = 30;
  static constexpr float REQ_TIMEOUT = 30;
  static constexpr float RECON_INTERVAL = 1;
  static constexpr int32_t RECON_TRY = 30;
  static constexpr float RECON_INTERVAL2 = 30;

  std::string URL;  // "ws://..."
  // Both set: every frame goes out and comes in as AES text.
  std::string EncryptKey;
  std::string EncryptIV;
  bool AutoReconnect = false;
  bool AutoPing = false;
  bool WriteLog = false;
  RPCRouter Router;
  game::Delegate<> OnConnected = game::Delegate<>([] {});
  game::Delegate<> OnClosed = game::Delegate<>([] {});
  game::Delegate<std::string> OnServerKill = game::Delegate<std::string>([](std::string) {});
  int32_t Ping = 0;  // milliseconds from the last "Ping" to its "Pong"
  // Limits of the transport under the RPC rules, taken by the next connection.
  WsSocketOptions Transport;

  WsClient();
  ~WsClient() override;

  // A client on a new object "WsClient", kept across scene loads.
  static WsClient* Create();

  void Connect();
  void Close();
  bool IsConnected() const { return socket != nullptr && socketOpen_; }

  // Through the send queue: at most one queued request is awaited at a time.
  void Req(const std::string& action, Data::Json::JRef<Data::Json::JObject> param, OnRPCResp callback);
  void Push(const std::string& action, Data::Json::JRef<Data::Json::JObject> param);
  // At once, bypassing the queue.
  void ReqNow(const std::string& action, Data::Json::JRef<Data::Json::JObject> param, OnRPCResp callback);
  void PushNow(const std::string& action, Data::Json::JRef<Data::Json::JObject> param);

  // State for tools and tests.
  int32_t ConnTry() const { return connTry; }
  size_t QueuedCount() const { return reqQueue.size(); }
  size_t AwaitedCount() const { return sendingReq.size(); }
  // Real time at which a scheduled connect runs, if one is scheduled.
  std::optional<float> ScheduledConnect() const { return reconnectAt_; }

 protected:
  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  struct ActionQueue {
    std::mutex lock;
    std::deque<std::function<void()>> items;
  };

  RPCReqPtr MakeReq(const std::string& action, Data::Json::JRef<Data::Json::JObject> param,
                    OnRPCResp callback);
  void CheckToSend();
  void Send(const RPCReqPtr& req);
  void WriteFrame(const Data::Json::JRef<Data::Json::JObject>& frame);
  void InvokeResp(const RPCReqPtr& req, const RPCResp& resp);
  void AnswerLocally(const RPCReqPtr& req, const char* error);
  void SendResp(const RPCResp& resp);
  void Receive(const std::string& text);
  void OnTransportEvent(uint64_t connection, WsSocket::Event kind, std::string text);
  void HandleOpened(uint64_t connection);
  void HandleClosed(uint64_t connection);
  void DrainActions();
  void ForgetSocket();
  bool Enciphered() const { return !EncryptKey.empty() && !EncryptIV.empty(); }
  static float Now();

  std::shared_ptr<ActionQueue> actionQueue;
  std::deque<RPCReqPtr> reqQueue;
  std::map<int32_t, RPCReqPtr> sendingReq;
  std::unique_ptr<WsSocket> socket;
  int32_t nowReqID = 0;
  int32_t connTry = 0;
  float lastPing = 0;
  float lastRecv = 0;

  uint64_t socketSerial_ = 0;  // which connection `socket` is, so stale transport events are ignored
  bool socketOpen_ = false;
  std::optional<float> reconnectAt_;
  std::vector<std::unique_ptr<WsSocket>> closing_;  // closed connections whose thread is winding down
  bool checking_ = false;
  bool recheck_ = false;
  bool holdQueue_ = false;
};

}  // namespace KelmPlugin::RPC
