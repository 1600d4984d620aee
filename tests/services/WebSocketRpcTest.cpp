#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/json/Json.h"
#include "core/security/AESUtil.h"
#include "engine/Element.h"
#include "services/ws/RPCRouter.h"
#include "services/ws/WsClient.h"
#include "support/TestSupport.h"

using KelmPlugin::Data::Json::JObject;
using KelmPlugin::Data::Json::JRef;
using KelmPlugin::Data::Json::JToken;
using KelmPlugin::RPC::IRPCInvokable;
using KelmPlugin::RPC::RPCInvoke;
using KelmPlugin::RPC::RPCInvokeAttribute;
using KelmPlugin::RPC::RPCReqPtr;
using KelmPlugin::RPC::RPCResp;
using KelmPlugin::RPC::RPCRouter;
using KelmPlugin::RPC::WsClient;
using KelmPlugin::RPC::WsSocket;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::string_literals;

// A WebSocket server on 127.0.0.1 for one client at a time, run on its own thread. It records every
// text frame it receives and the pings it answers, and sends, drops, refuses or stops listening on the
// test's word.
class RpcTestServer {
 public:
  RpcTestServer()
      : acceptor_(ioc_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), work_(ioc_.get_executor()) {
    port_ = acceptor_.local_endpoint().port();
    Accept();
    thread_ = std::thread([this] { ioc_.run(); });
  }

  ~RpcTestServer() {
    work_.reset();
    ioc_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path = "/rpc") const {
    return "ws://127.0.0.1:" + std::to_string(port_) + path;
  }

  std::vector<std::string> Frames() {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  size_t FrameCount() {
    std::lock_guard lock(mutex_);
    return frames_.size();
  }
  JRef<JObject> Frame(size_t i) { return JObject::Parse(Frames().at(i)); }
  int Accepted() {
    std::lock_guard lock(mutex_);
    return accepted_;
  }
  std::string LastTarget() {
    std::lock_guard lock(mutex_);
    return target_;
  }
  // WebSocket pings received (and answered) on any connection.
  int Pings() const { return pings_; }

  // Connections opened from now on are never read: no frame is seen, no ping answered and no close
  // handshake completed, as from a peer that hung after the upgrade.
  void Deafen() { deaf_ = true; }

  void Send(std::string text) {
    asio::post(ioc_, [this, t = std::move(text)]() mutable {
      OnSession([this, t = std::move(t)](const SessionPtr& s) mutable {
        s->outbox.push_back(std::move(t));
        if (s->outbox.size() == 1) Write(s);
      });
    });
  }

  // Bytes straight onto the connection, outside any WebSocket framing.
  void SendRaw(std::string bytes) {
    asio::post(ioc_, [this, b = std::make_shared<std::string>(std::move(bytes))] {
      OnSession([b](const SessionPtr& s) {
        asio::async_write(beast::get_lowest_layer(s->ws).socket(), asio::buffer(*b),
                          [b](beast::error_code, std::size_t) {});
      });
    });
  }

  // Ends the connection without a close frame, as a crashed server or a lost network would.
  void Drop() {
    asio::post(ioc_, [this] {
      if (!session_) return;
      beast::error_code ignored;
      beast::get_lowest_layer(session_->ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(session_->ws).socket().close(ignored);
      session_.reset();
    });
  }

  // Connections made from now on are refused.
  void StopListening() {
    asio::post(ioc_, [this] {
      beast::error_code ignored;
      acceptor_.close(ignored);
    });
  }

 private:
  struct Session {
    explicit Session(tcp::socket s) : ws(std::move(s)) {}
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
  };
  using SessionPtr = std::shared_ptr<Session>;

  // On the current connection, or on the next one: the client reports the connection open as soon as
  // it reads the upgrade answer, which on a loaded machine can be before our own accept handler ran.
  void OnSession(std::function<void(const SessionPtr&)> fn) {
    if (session_)
      fn(session_);
    else
      early_.push_back(std::move(fn));
  }

  void Accept() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket s) {
      if (ec) return;
      auto session = std::make_shared<Session>(std::move(s));
      session->ws.set_option(websocket::stream_base::decorator([](websocket::response_type&) {}));
      auto request = std::make_shared<beast::http::request<beast::http::string_body>>();
      beast::http::async_read(
          session->ws.next_layer(), session->buffer, *request,
          [this, session, request](beast::error_code rec, std::size_t) {
            if (rec) return;
            session->ws.async_accept(*request, [this, session, request](beast::error_code aec) {
              if (aec) return;
              {
                std::lock_guard lock(mutex_);
                ++accepted_;
                target_ = std::string(request->target());
              }
              session_ = session;
              for (auto& fn : std::exchange(early_, {})) fn(session);
              if (deaf_) return;
              session->ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
                if (kind == websocket::frame_type::ping) ++pings_;
              });
              Read(session);
            });
          });
      Accept();
    });
  }

  void Read(const SessionPtr& session) {
    session->ws.async_read(session->buffer, [this, session](beast::error_code ec, std::size_t) {
      if (ec) {
        if (session_ == session) session_.reset();
        return;
      }
      {
        std::lock_guard lock(mutex_);
        frames_.push_back(beast::buffers_to_string(session->buffer.data()));
      }
      session->buffer.consume(session->buffer.size());
      Read(session);
    });
  }

  void Write(const SessionPtr& session) {
    session->ws.text(true);
    session->ws.async_write(asio::buffer(session->outbox.front()),
                            [this, session](beast::error_code ec, std::size_t) {
                              if (ec) return;
                              session->outbox.pop_front();
                              if (!session->outbox.empty()) Write(session);
                            });
  }

  asio::io_context ioc_;
  tcp::acceptor acceptor_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
  unsigned short port_ = 0;
  SessionPtr session_;  // server thread only
  std::mutex mutex_;
  std::vector<std::string> frames_;
  int accepted_ = 0;
  std::vector<std::function<void(const SessionPtr&)>> early_;  // io thread only
  std::string target_;
  std::atomic<int> pings_{0};
  std::atomic<bool> deaf_{false};
};

// Runs frames without moving the clock until the network has done its part, for up to 30 s of wall
// clock so that a loaded machine still gets there. Game time moves only where a test steps it, so no
// RPC time-out can fire while the test waits for a socket.
bool Settle(test::TestWorld& tw, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    tw.Step(1, 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// A port on 127.0.0.1 that refuses connections for as long as this lives: bound but not listening,
// so no other test running at the same time can be given it and answer.
class RefusingPort {
 public:
  RefusingPort() : socket_(ioc_) {
    socket_.open(tcp::v4());
    socket_.bind(tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  }
  unsigned short port() const { return socket_.local_endpoint().port(); }

 private:
  asio::io_context ioc_;
  tcp::socket socket_;
};

struct Answers {
  std::vector<RPCResp> list;
  KelmPlugin::RPC::OnRPCResp Collect() {
    return [this](const RPCResp& r) { list.push_back(r); };
  }
};

JRef<JObject> Obj(const std::string& json) {
  return JObject::Parse(json);
}

class WebSocketRpcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.Step(1, 1.0);  // real time 1 s: a frame received now is not mistaken for "none yet"
    client = WsClient::Create();
    client->OnConnected += [this] { ++connected; };
    client->OnClosed += [this] { ++closed; };
  }

  // Connects and waits for the opened event.
  // Open on both ends: the client is open once it reads the upgrade answer, which on a loaded machine
  // can be before the server's own accept handler has run.
  void Open() {
    const int accepted = server.Accepted();
    client->URL = server.Url();
    client->Connect();
    ASSERT_TRUE(Settle(tw, [&] { return client->IsConnected() && server.Accepted() > accepted; }));
  }
  bool FramesReach(size_t n) {
    return Settle(tw, [this, n] { return server.FrameCount() >= n; });
  }

  // Declared before the world so that callbacks run while it shuts down still find them.
  test::LogCapture log;
  Answers first, second;
  RPCReqPtr kept;
  JRef<JObject> pushedParam;
  std::string reason;
  int connected = 0;
  int closed = 0;
  RpcTestServer server;
  test::TestWorld tw;
  WsClient* client = nullptr;
};

// Sends the frame, then a Ping; the Pong back proves that the frame before it was handled.
void SayAndSync(test::TestWorld& tw, RpcTestServer& server, const std::string& frame) {
  static int serial = 0;
  const std::string mark = std::to_string(900000 + ++serial);
  server.Send(frame);
  server.Send(R"({"T":"Ping","P":)" + mark + "}");
  ASSERT_TRUE(Settle(tw,
                     [&] {
                       for (const std::string& f : server.Frames())
                         if (f.find(mark) != std::string::npos) return true;
                       return false;
                     }))
      << "no answer to the ping after " << frame;
}

TEST_F(WebSocketRpcTest, RequestsAreAnsweredOneAtATimeWhilePushNowGoesAtOnce) {
  Open();
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(server.LastTarget(), "/rpc");

  client->Req("Hall.Get", Obj(R"({"a":1})"), first.Collect());
  client->Req("Hall.Buy", nullptr, second.Collect());
  client->Push("Hall.Note", nullptr);
  client->PushNow("Hall.Now", Obj(R"({"b":2})"));
  // Frames of one connection arrive in order: whatever was sent before the pong is seen before it.
  SayAndSync(tw, server, R"({"T":"Other"})");
  std::vector<std::string> f = server.Frames();
  ASSERT_EQ(f.size(), 3u) << "the second request and the push wait for the first answer";
  EXPECT_EQ(f[0], R"({"T":"Req","ID":1,"A":"Hall.Get","P":{"a":1}})");
  EXPECT_EQ(f[1], R"({"T":"Push","ID":4,"A":"Hall.Now","P":{"b":2}})");

  server.Send(R"({"T":"Resp","ID":1,"P":{"x":2},"EX":{"k":"v"}})");
  ASSERT_TRUE(FramesReach(4));
  ASSERT_EQ(first.list.size(), 1u);
  const RPCResp& ok = first.list[0];
  EXPECT_TRUE(ok.Success());
  EXPECT_FALSE(ok.IsNetErr);
  EXPECT_EQ(ok.Ret["x"]->AsInt(), 2);
  ASSERT_TRUE(ok.Extra);
  EXPECT_EQ(ok.Extra["k"]->AsString(), "v");
  EXPECT_EQ(ok.Req->Action, "Hall.Get");
  SayAndSync(tw, server, R"({"T":"Other"})");
  f = server.Frames();
  ASSERT_EQ(f.size(), 5u) << "the push stays behind the second request";
  EXPECT_EQ(f[3], R"({"T":"Req","ID":2,"A":"Hall.Buy"})") << "no parameters, no \"P\"";

  server.Send(R"({"T":"Resp","ID":2,"E":"no coins"})");
  ASSERT_TRUE(FramesReach(6));
  ASSERT_EQ(second.list.size(), 1u);
  EXPECT_FALSE(second.list[0].Success());
  EXPECT_EQ(second.list[0].Error, "no coins");
  EXPECT_TRUE(second.list[0].Ret->IsNone());
  EXPECT_FALSE(second.list[0].Extra);
  EXPECT_EQ(server.Frames()[5], R"({"T":"Push","ID":3,"A":"Hall.Note"})");
}

TEST_F(WebSocketRpcTest, AnAnswerCallbackThatThrowsIsLoggedAndTheQueueMovesOn) {
  Open();
  client->Req("A.B", nullptr, [](const RPCResp&) { throw std::runtime_error("boom"); });
  client->Req("A.C", nullptr, second.Collect());
  ASSERT_TRUE(FramesReach(1));
  server.Send(R"({"T":"Resp","ID":1})");
  ASSERT_TRUE(FramesReach(2));
  EXPECT_TRUE(log.Contains("RPC回调发生异常 boom"));
  EXPECT_EQ(server.Frame(1)["A"]->AsString(), "A.C");
}

TEST_F(WebSocketRpcTest, ServerCallsReachTheRouterAndRequestsGetTheirAnswer) {
  Open();
  client->Router.Register("Shop.Price", [](const RPCReqPtr& r) {
    JRef<JObject> ret = JObject::New();
    ret->Set("price", r->Param["id"]->AsInt() * 10);
    r->RetSuccess(ret);
  });
  client->Router.Register("Shop.Later", [&](const RPCReqPtr& r) { kept = r; });
  client->Router.Register("Shop.Fail", [](const RPCReqPtr&) { throw std::runtime_error("bad handler"); });
  client->Router.Register("Shop.Note", [&](const RPCReqPtr& r) { pushedParam = r->Param; });

  server.Send(R"({"T":"Req","ID":7,"A":"Shop.Price","P":{"id":3}})");
  ASSERT_TRUE(FramesReach(1));
  EXPECT_EQ(server.Frames()[0], R"({"T":"Resp","ID":7,"P":{"price":30}})");

  // Unknown: a request is told so, a push gets nothing; a throwing handler answers nothing either.
  SayAndSync(tw, server, R"({"T":"Req","ID":8,"A":"Shop.Missing"})");
  SayAndSync(tw, server, R"({"T":"Push","ID":9,"A":"Shop.Missing"})");
  SayAndSync(tw, server, R"({"T":"Req","ID":10,"A":"Shop.Fail"})");
  SayAndSync(tw, server, R"({"T":"Push","ID":11,"A":"Shop.Note"})");
  SayAndSync(tw, server, R"({"T":"Req","ID":12,"A":"Shop.Later"})");
  std::vector<std::string> f = server.Frames();
  ASSERT_EQ(f.size(), 7u);
  JRef<JObject> refused = JObject::Parse(f[1]);
  EXPECT_EQ(refused["T"]->AsString(), "Resp");
  EXPECT_EQ(refused["ID"]->AsInt(), 8);
  EXPECT_EQ(refused["E"]->AsString(), "RPC请求不支持");
  EXPECT_THAT(f[2], ::testing::StartsWith(R"({"T":"Pong")"));
  EXPECT_THAT(f[3], ::testing::StartsWith(R"({"T":"Pong")"));
  EXPECT_THAT(f[4], ::testing::StartsWith(R"({"T":"Pong")"));
  EXPECT_TRUE(log.Contains("RPC处理发生异常 bad handler"));
  ASSERT_TRUE(pushedParam) << "a push without \"P\" still gets an empty object";
  EXPECT_EQ(pushedParam->Count(), 0);

  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->NeedResp());
  kept->RetError("later", JToken::Create(5));
  ASSERT_TRUE(FramesReach(8));
  EXPECT_EQ(server.Frames()[7], R"({"T":"Resp","ID":12,"E":"later","P":5})");
}

TEST_F(WebSocketRpcTest, PingsAreAnsweredAndMeasured) {
  Open();
  server.Send(R"({"T":"Ping","P":12345})");
  ASSERT_TRUE(FramesReach(1));
  EXPECT_EQ(server.Frames()[0], R"({"T":"Pong","P":12345})");

  client->AutoPing = true;
  tw.Step(1, 1.0);  // real time 2 s: the first ping is due
  ASSERT_TRUE(FramesReach(2));
  JRef<JObject> ping = server.Frame(1);
  EXPECT_EQ(ping["T"]->AsString(), "Ping");
  EXPECT_EQ(ping["P"]->AsLong(), 2000);
  tw.Step(1, 0.25);
  EXPECT_EQ(server.FrameCount(), 2u) << "one ping a second";
  SayAndSync(tw, server, R"({"T":"Pong","P":2000})");
  EXPECT_EQ(client->Ping, 250);
}

TEST_F(WebSocketRpcTest, ADroppedConnectionFailsTheAwaitedRequestAndReconnects) {
  client->AutoReconnect = true;
  client->WriteLog = true;
  Open();
  server.Send(R"({"T":"Ping","P":1})");  // a frame received: the loss is a disconnection, not a failure
  ASSERT_TRUE(FramesReach(1));

  client->Req("Hall.Slow", nullptr, first.Collect());
  client->Req("Hall.Next", nullptr, second.Collect());
  ASSERT_TRUE(FramesReach(2));
  server.Drop();
  ASSERT_TRUE(Settle(tw, [&] { return closed == 1; }));
  ASSERT_EQ(first.list.size(), 1u);
  EXPECT_EQ(first.list[0].Error, WsClient::ERR_OFFLINE);
  EXPECT_TRUE(first.list[0].IsNetErr);
  EXPECT_TRUE(second.list.empty()) << "a request never sent waits for the next connection";
  EXPECT_EQ(client->QueuedCount(), 1u);
  EXPECT_TRUE(log.Contains("[WS] 连接已断开"));

  tw.Step(1, 0.5);
  EXPECT_EQ(server.Accepted(), 1) << "the reconnect waits a second";
  tw.Step(1, 0.5);
  ASSERT_TRUE(Settle(tw, [&] { return connected == 2; }));
  // The server counts the connection in its own accept handler, which may run after the client is open.
  EXPECT_TRUE(Settle(tw, [&] { return server.Accepted() == 2; }));
  EXPECT_EQ(client->ConnTry(), 0);
  ASSERT_TRUE(FramesReach(3));
  EXPECT_EQ(server.Frames()[2], R"({"T":"Req","ID":2,"A":"Hall.Next"})");
}

TEST_F(WebSocketRpcTest, FailedConnectionsAreRetriedEverySecondThenEveryThirtySeconds) {
  const RefusingPort refusing;
  client->URL = "ws://127.0.0.1:" + std::to_string(refusing.port()) + "/";
  client->AutoReconnect = true;
  client->WriteLog = true;
  client->Connect();
  for (int attempt = 1; attempt <= WsClient::RECON_TRY; ++attempt) {
    ASSERT_TRUE(Settle(tw, [&] { return closed == attempt; })) << "attempt " << attempt;
    EXPECT_EQ(client->ConnTry(), attempt);
    ASSERT_TRUE(client->ScheduledConnect());
    const float wait = *client->ScheduledConnect() - static_cast<float>(tw->time().realTime);
    EXPECT_FLOAT_EQ(wait, attempt < WsClient::RECON_TRY ? 1.f : 30.f) << "after attempt " << attempt;
    tw.Step(1, wait);
  }
  EXPECT_TRUE(log.Contains("[WS] 连接失败"));
  EXPECT_EQ(connected, 0);
}

TEST_F(WebSocketRpcTest, SendingWhileDisconnectedAnswersAtOnceAndStartsConnecting) {
  client->URL = server.Url();
  client->Req("Hall.Get", nullptr, first.Collect());
  ASSERT_EQ(first.list.size(), 1u);
  EXPECT_EQ(first.list[0].Error, WsClient::ERR_OFFLINE);
  EXPECT_TRUE(first.list[0].IsNetErr);
  EXPECT_EQ(first.list[0].Req->ID, 1);
  EXPECT_EQ(client->ConnTry(), 1);
  ASSERT_TRUE(Settle(tw, [&] { return client->IsConnected(); }));
  client->Push("Hall.Note", nullptr);
  ASSERT_TRUE(FramesReach(1));
  EXPECT_EQ(server.Frame(0)["ID"]->AsInt(), 2) << "requests and pushes share one counter";
}

TEST_F(WebSocketRpcTest, UnansweredRequestsTimeOutAndLateAnswersAreUnknown) {
  Open();
  client->Req("Hall.Slow", nullptr, first.Collect());
  client->Req("Hall.Next", nullptr, second.Collect());
  ASSERT_TRUE(FramesReach(1));
  tw.Step(1, 29.9);
  EXPECT_TRUE(first.list.empty());
  tw.Step(1, 0.1);
  ASSERT_EQ(first.list.size(), 1u);
  EXPECT_EQ(first.list[0].Error, WsClient::ERR_TIMEOUT);
  EXPECT_TRUE(first.list[0].IsNetErr);
  ASSERT_TRUE(FramesReach(2)) << "the queue moves on after a time-out";
  EXPECT_EQ(server.Frame(1)["ID"]->AsInt(), 2);

  SayAndSync(tw, server, R"({"T":"Resp","ID":1,"P":1})");
  EXPECT_TRUE(log.Contains("收到未知请求ID 1 的回复"));
  EXPECT_EQ(first.list.size(), 1u);
}

TEST_F(WebSocketRpcTest, TheHeartbeatWatchStartsWithTheFirstFrame) {
  Open();
  tw.Step(1, 60.0);
  tw.Step(1, 0.0);
  EXPECT_TRUE(client->IsConnected()) << "a silent server is not timed out before it has said anything";

  SayAndSync(tw, server, R"({"T":"Other"})");
  client->Req("Hall.Get", nullptr, first.Collect());
  tw.Step(1, 29.0);
  EXPECT_TRUE(client->IsConnected());
  tw.Step(1, 1.0);
  EXPECT_FALSE(client->IsConnected());
  EXPECT_TRUE(log.Contains("[WS] 心跳超时，连接断开"));
  tw.Step(1, 0.0);
  EXPECT_EQ(closed, 1);
  ASSERT_EQ(first.list.size(), 1u);
  EXPECT_EQ(first.list[0].Error, WsClient::ERR_OFFLINE);
}

TEST_F(WebSocketRpcTest, AServerKillClosesWithItsReason) {
  Open();
  client->OnServerKill += [&](std::string r) { reason = r; };
  server.Send(R"({"T":"Kill","R":"维护中"})");
  ASSERT_TRUE(Settle(tw, [&] { return closed == 1; }));
  EXPECT_EQ(reason, "维护中");
  EXPECT_FALSE(client->IsConnected());
}

TEST_F(WebSocketRpcTest, MalformedFramesAreLoggedAndDropped) {
  Open();
  const char* bad[] = {
      "not json",
      "[1,2]",
      R"({"ID":1})",
      R"({"T":5})",
      R"({"T":"Req","A":"A.B"})",
      R"({"T":"Push","ID":1})",
      R"({"T":"Req","ID":"x","A":"A.B"})",
  };
  for (const char* text : bad) {
    SayAndSync(tw, server, text);
    EXPECT_TRUE(log.Contains(std::string("[WS] 收到数据格式异常：") + text)) << text;
  }
  const size_t errors = static_cast<size_t>(log.Count(eng::LogLevel::Error));
  SayAndSync(tw, server, R"({"T":"Whatever","ID":1})");
  EXPECT_EQ(static_cast<size_t>(log.Count(eng::LogLevel::Error)), errors) << "an unknown kind is ignored";
  EXPECT_TRUE(client->IsConnected());
}

// Whether the text is whole UTF-8: a cut must not split a character.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

std::string Repeat(const std::string& unit, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += unit;
  return out;
}

TEST_F(WebSocketRpcTest, LongTextsAreCutInTheLog) {
  client->WriteLog = true;
  client->Router.Register("Shop.Note", [](const RPCReqPtr&) {});
  Open();
  client->Req("Hall.Get", nullptr, first.Collect());
  ASSERT_TRUE(FramesReach(1));

  const std::string han = Repeat("维", 20000);  // three bytes a character: cuts fall inside them
  const std::string bigParam = R"({"s":")" + std::string(50000, 'y') + R"("})";
  const std::string bigResult(40000, 'z');
  struct Case {
    std::string frame;
    std::string lineStart;
    size_t cutBytes;  // the size of the text that was cut
  };
  const Case cases[] = {
      {han, "[WS] 收到数据格式异常：维", han.size()},
      {R"({"T":"Push","ID":5,"A":"Shop.Note","P":)" + bigParam + "}", "[WS] << Shop.Note P:{",
       bigParam.size()},
      {R"({"T":"Resp","ID":1,"P":")" + bigResult + R"("})", "[WS] >> Hall.Get P:null -> E: R:zzz",
       bigResult.size()},
      {R"({"T":"Kill","R":")" + han + R"("})", "服务器要求断开连接：维", han.size()},
  };
  for (const Case& c : cases) {
    const size_t before = log.records().size();
    server.Send(c.frame);
    ASSERT_TRUE(Settle(tw, [&] { return log.records().size() > before; })) << c.lineStart;
    const std::string mark = "... (" + std::to_string(c.cutBytes) + " bytes)";
    bool found = false;
    for (const std::string& m : log.Messages()) {
      if (m.rfind(c.lineStart, 0) != 0) continue;
      found = true;
      EXPECT_LT(m.size(), 1000u) << c.lineStart;
      EXPECT_NE(m.find(mark), std::string::npos) << c.lineStart << " says how much was cut";
      EXPECT_TRUE(IsUtf8(m)) << c.lineStart;
    }
    EXPECT_TRUE(found) << c.lineStart;
  }
}

TEST_F(WebSocketRpcTest, ProtocolViolationsCloseAtOnceEvenIfThePeerNeverAnswersTheClose) {
  // The peer is deaf after the upgrade, so the close handshake that follows a violation is never
  // completed: the connection must still be reported closed, well within the wait below.
  server.Deafen();
  client->Transport.idleTimeout = {};  // off: no idle ping may end the wait instead
  client->URL = server.Url();
  const std::string frames[] = {
      "\x83\x00"s,                        // reserved opcode
      "\xC1\x00"s,                        // reserved bit without an extension
      "\x81\x81\x00\x00\x00\x00"s + "a",  // a server frame must not be masked
      "\x09\x00"s,                        // fragmented ping
      "\x80\x00"s,                        // continuation of nothing
      "\x81\x01\xFF"s,                    // text that is not UTF-8
  };
  int n = 0;
  for (const std::string& bytes : frames) {
    ++n;
    client->Connect();
    // A deaf server never notices the old connection end: wait until it holds the new one.
    ASSERT_TRUE(Settle(tw, [&] { return connected == n && server.Accepted() == n; })) << n;
    client->Req("Hall.Get", nullptr, first.Collect());
    server.SendRaw(bytes);
    ASSERT_TRUE(Settle(tw, [&] { return closed == n; })) << "case " << n;
    EXPECT_FALSE(client->IsConnected());
    ASSERT_EQ(first.list.size(), static_cast<size_t>(n));
    EXPECT_EQ(first.list.back().Error, WsClient::ERR_OFFLINE);
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), n) << "each violation is logged once";
  EXPECT_TRUE(log.Contains("[WS] 连接异常："));
}

TEST_F(WebSocketRpcTest, AMessageOverTheSizeLimitEndsTheConnection) {
  client->Transport.maxMessageBytes = 64 * 1024;
  Open();
  SayAndSync(tw, server, std::string(60000, 'x'));
  EXPECT_TRUE(client->IsConnected()) << "under the limit: only a malformed frame";
  server.Send(std::string(70000, 'x'));
  ASSERT_TRUE(Settle(tw, [&] { return closed == 1; }));
  EXPECT_TRUE(log.Contains("[WS] 连接异常："));
  EXPECT_FALSE(log.Contains("(70000 bytes)")) << "the oversized message is never read whole";
}

TEST_F(WebSocketRpcTest, AQuietPeerIsPingedByTheTransportAndKept) {
  client->Transport.idleTimeout = std::chrono::seconds(2);
  Open();
  // A ping goes out after each second of silence; the second one shows that the first was answered in time.
  ASSERT_TRUE(Settle(tw, [&] { return server.Pings() >= 2; }));
  EXPECT_TRUE(client->IsConnected());
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(server.FrameCount(), 0u) << "transport pings are no RPC frames";
}

TEST_F(WebSocketRpcTest, ADeafPeerIsDroppedWhenTheTransportGoesIdle) {
  server.Deafen();
  client->Transport.idleTimeout = std::chrono::milliseconds(300);
  client->WriteLog = true;
  client->URL = server.Url();
  client->Connect();
  ASSERT_TRUE(Settle(tw, [&] { return closed == 1; }));
  EXPECT_EQ(connected, 1) << "it was open first";
  EXPECT_TRUE(log.Contains("[WS] 连接异常：nothing received for 300 ms"));
  EXPECT_TRUE(log.Contains("[WS] 连接失败")) << "nothing was ever received on it";
  EXPECT_FALSE(log.Contains("[WS] 心跳超时")) << "the RPC heartbeat is a separate rule";
}

TEST_F(WebSocketRpcTest, EncipheredFramesTravelAsAesText) {
  const std::string key = "0123456789abcdef", iv = "fedcba9876543210";
  client->EncryptKey = key;
  client->EncryptIV = iv;
  Open();
  client->Req("Hall.Get", Obj(R"({"a":1})"), first.Collect());
  ASSERT_TRUE(FramesReach(1));
  EXPECT_EQ(KelmPlugin::Security::AESUtil::Decrypt(server.Frames()[0], key, iv),
            R"({"T":"Req","ID":1,"A":"Hall.Get","P":{"a":1}})");
  server.Send(KelmPlugin::Security::AESUtil::Encrypt(R"({"T":"Resp","ID":1,"P":"ok"})", key, iv));
  ASSERT_TRUE(Settle(tw, [&] { return !first.list.empty(); }));
  EXPECT_EQ(first.list[0].Ret->AsString(), "ok");

  server.Send("plain text is no cipher");
  ASSERT_TRUE(Settle(tw, [&] { return log.Contains("[WS] 收到数据格式异常：plain text is no cipher"); }));
  EXPECT_TRUE(client->IsConnected());
}

TEST_F(WebSocketRpcTest, BadAddressesDisableTheClient) {
  const char* urls[] = {"",           "wss://127.0.0.1:1/", "http://127.0.0.1/", "ws://",
                        "ws://:80/",  "ws://host:abc/",     "ws://host:70000/",  "ws://ho st/",
                        "ws://[::1/", "ws://host/%zz"};
  for (const char* url : urls) {
    client->set_enabled(true);
    client->URL = url;
    client->Connect();
    EXPECT_FALSE(client->enabled()) << url;
    EXPECT_EQ(client->ConnTry(), 0) << url;
    EXPECT_TRUE(log.Contains(std::string("[WS] URL错误:") + url)) << url;
  }
  for (const char* url : {"WS://127.0.0.1:8080/a?b=1", "ws://example.org", "ws://[::1]:9/x", "ws://u@h:1/"})
    EXPECT_TRUE(WsSocket::ParseUrl(url)) << url;
  EXPECT_EQ(WsSocket::ParseUrl("ws://example.org")->target, "/");
  EXPECT_EQ(WsSocket::ParseUrl("ws://example.org")->port, "80");
}

TEST_F(WebSocketRpcTest, DisablingClosesAtOnceAndStopsReconnecting) {
  client->AutoReconnect = true;
  Open();
  client->Req("Hall.Get", nullptr, first.Collect());
  client->set_enabled(false);
  EXPECT_FALSE(client->IsConnected());
  EXPECT_EQ(closed, 1);
  ASSERT_EQ(first.list.size(), 1u);
  EXPECT_EQ(first.list[0].Error, WsClient::ERR_OFFLINE);
  EXPECT_FALSE(client->ScheduledConnect());

  client->Connect();  // enables the client again
  EXPECT_TRUE(client->enabled());
  ASSERT_TRUE(Settle(tw, [&] { return connected == 2; }));
  EXPECT_EQ(closed, 1) << "no stale close reaches the new connection";
}

class Handlers : public IRPCInvokable {
 public:
  std::vector<std::string> calls;
  std::vector<RPCInvokeAttribute> RPCInvokes() override {
    return {RPCInvoke("Open", this, &Handlers::Open), RPCInvoke("Shut", this, &Handlers::Shut)};
  }
  void Open(const RPCReqPtr& r) { calls.push_back("Open " + r->Action); }
  void Shut(const RPCReqPtr& r) { calls.push_back("Shut " + r->Action); }
};

TEST(RPCRouterTest, RegistersByActionModuleAndObject) {
  RPCRouter router;
  for (const char* bad : {"NoDot", "a.b.c", ""}) {
    try {
      router.Register(bad, [](const RPCReqPtr&) {});
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "RPC action should be Module.Method");
    }
    EXPECT_FALSE(router.Get(bad));
  }

  int hits = 0;
  router.Register("Hall.Get", [&](const RPCReqPtr&) { hits += 1; });
  router.Register("Hall", "Get", [&](const RPCReqPtr&) { hits += 10; });  // replaces
  router.Get("Hall.Get")(nullptr);
  EXPECT_EQ(hits, 10);

  Handlers h;
  router.Register("Door", h);
  auto req = std::make_shared<KelmPlugin::RPC::RPCReq>();
  req->Action = "Door.Open";
  router.Get("Door.Open")(req);
  router.Get("Door.Shut")(req);
  EXPECT_THAT(h.calls, ::testing::ElementsAre("Open Door.Open", "Shut Door.Open"));

  router.Remove("Door", "Open");
  EXPECT_FALSE(router.Get("Door.Open"));
  EXPECT_TRUE(router.Get("Door.Shut"));
  router.Remove("Door");
  EXPECT_FALSE(router.Get("Door.Shut"));
  router.RemoveAll();
  EXPECT_FALSE(router.Get("Hall.Get"));
}

}  // namespace
