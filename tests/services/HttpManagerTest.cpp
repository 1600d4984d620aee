#include "services/http/HttpManager.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Element.h"
#include "support/TestSupport.h"

using KelmPlugin::Http::HttpForm;
using KelmPlugin::Http::HttpManager;
using KelmPlugin::Http::WebRequest;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

namespace {

// Every wait on the peer is bounded by the wall clock, generously: a loaded machine may be slow, and a
// test that works ends long before.
constexpr auto kWait = 30s;

struct SeenRequest {
  std::string requestLine;  // "GET /path HTTP/1.1"
  std::string headers;
  std::string body;
};

// A tiny HTTP/1.1 server on 127.0.0.1 with a thread per connection. The handler writes the raw answer;
// handlers that must hold a connection wait on the gate, which opens on OpenGate or when the server stops.
class TestServer {
 public:
  using Handler = std::function<void(const SeenRequest&, int fd, TestServer&)>;

  explicit TestServer(Handler handler) : handler_(std::move(handler)) {
    Listen(16);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  // A peer that never answers a connect: it accepts nothing and its one-place backlog is taken at once,
  // so the kernel drops every further SYN and the caller's connect hangs.
  struct NeverAccepting {};
  explicit TestServer(NeverAccepting) {
    Listen(0);
    for (int& filler : fillers_) {
      filler = ::socket(AF_INET, SOCK_STREAM, 0);
      ::fcntl(filler, F_SETFL, O_NONBLOCK);
      sockaddr_in addr = Address();
      ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
  }

  ~TestServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    gate_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : connections_) t.join();
    for (int filler : fillers_)
      if (filler >= 0) ::close(filler);
    ::close(listen_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  std::vector<SeenRequest> Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

  void OpenGate() {
    {
      std::lock_guard lock(mutex_);
      gateOpen_ = true;
    }
    gate_.notify_all();
  }
  void WaitGate() {
    std::unique_lock lock(mutex_);
    gate_.wait(lock, [this] { return gateOpen_ || stopping_; });
  }

  static void Send(int fd, std::string_view data) {
    while (!data.empty()) {
      ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return;
      data.remove_prefix(static_cast<size_t>(n));
    }
  }
  static std::string Answer(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

  // The silent route: holds the connection without a byte until the gate opens.
  static void Silent(const SeenRequest&, int, TestServer& s) { s.WaitGate(); }

  // The hostile route: a body of `total` bytes (0: without end) in `chunk`-byte writes `pauseMs` apart,
  // announced by a Content-Length or not. It ends when the client hangs up, which HangUps counts, or
  // when the server stops. The plan travels in the path, so one server can serve several.
  struct Flood {
    size_t total = 0;
    size_t chunk = 16 << 10;
    int pauseMs = 0;
    bool announced = true;
    std::string Path() const {
      return "/flood/" + std::to_string(total) + "/" + std::to_string(chunk) + "/" + std::to_string(pauseMs) +
             "/" + (announced ? "1" : "0");
    }
  };
  static void Flooding(const SeenRequest& r, int fd, TestServer& s) {
    Flood f;
    int announced = 1;
    if (std::sscanf(r.requestLine.c_str(), "GET /flood/%zu/%zu/%d/%d", &f.total, &f.chunk, &f.pauseMs,
                    &announced) != 4 ||
        f.chunk == 0) {
      ADD_FAILURE() << "not a flood: " << r.requestLine;
      return;
    }
    std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    if (announced && f.total > 0) head += "Content-Length: " + std::to_string(f.total) + "\r\n";
    if (!s.Push(fd, head + "\r\n")) return;
    const std::string chunk(f.chunk, 'x');
    for (size_t sent = 0; f.total == 0 || sent < f.total;) {
      if (f.pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(f.pauseMs));
      const size_t n = f.total == 0 ? f.chunk : std::min(f.chunk, f.total - sent);
      if (!s.Push(fd, std::string_view(chunk).substr(0, n))) return;
      sent += n;
      s.floodBytes_ += n;
    }
  }

  int HangUps() const { return hangUps_; }
  size_t FloodBytes() const { return floodBytes_; }

 private:
  sockaddr_in Address() const {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    return addr;
  }

  void Listen(int backlog) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr = Address();
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listen_, backlog) != 0)
      ADD_FAILURE() << "test server could not listen";
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }

  bool Stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
  }

  // Like Send, but a client that stops reading cannot hold it past a stop. False when the server stops
  // or the client has hung up (counted).
  bool Push(int fd, std::string_view data) {
    while (!data.empty()) {
      if (Stopping()) return false;
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const bool gone = p.revents & (POLLERR | POLLHUP);
      ssize_t n = gone ? -1 : ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && !gone && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0) {
        ++hangUps_;
        return false;
      }
      data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  // Waits in short polls so that a stop is seen; false on stop, close or error.
  bool RecvSome(int fd, std::string& into) {
    while (!Stopping()) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char buf[4096];
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      into.append(buf, static_cast<size_t>(n));
      return true;
    }
    return false;
  }

  void AcceptLoop() {
    while (!Stopping()) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      connections_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    std::string data;
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
      if (!RecvSome(fd, data)) return (void)::close(fd);
    SeenRequest r;
    r.requestLine = data.substr(0, data.find("\r\n"));
    r.headers = data.substr(0, headerEnd);
    size_t length = 0;
    std::string lower = r.headers;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (size_t at = lower.find("content-length:"); at != std::string::npos)
      length = std::stoul(lower.substr(at + 15));
    while (data.size() < headerEnd + 4 + length)
      if (!RecvSome(fd, data)) break;
    r.body = data.substr(headerEnd + 4, length);
    {
      std::lock_guard lock(mutex_);
      seen_.push_back(r);
    }
    handler_(r, fd, *this);
    ::close(fd);
  }

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  int fillers_[2] = {-1, -1};  // the never-accepting peer's backlog, and one more SYN to be sure
  std::atomic<int> hangUps_ = 0;
  std::atomic<size_t> floodBytes_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // only the acceptor touches it until the join
  std::mutex mutex_;
  std::condition_variable gate_;
  bool gateOpen_ = false;
  bool stopping_ = false;
  std::vector<SeenRequest> seen_;
};

struct Outcome {
  int calls = 0;
  std::optional<std::string> error;
  std::shared_ptr<WebRequest> www;
};

KelmPlugin::Http::OnHttpResponse Record(Outcome& out) {
  return [&out](const std::optional<std::string>& error, const std::shared_ptr<WebRequest>& www) {
    ++out.calls;
    out.error = error;
    out.www = www;
  };
}

class HttpManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing may leave the machine: a proxy from the environment would take 127.0.0.1 elsewhere.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      ::unsetenv(v);
  }

  // The server answers on its own thread, so a few frames may pass before the answer is in. Short
  // pauses between frames only keep the loop from spinning; the game clock moves `dt` a frame, whatever
  // the wall clock does.
  bool StepUntil(const std::function<bool()>& done, double dt = test::kStep) {
    for (const auto deadline = std::chrono::steady_clock::now() + kWait;
         std::chrono::steady_clock::now() < deadline;) {
      world.Step(1, dt);
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  test::TestWorld world;
};

TEST_F(HttpManagerTest, ManagerIsMadeOnFirstUseAndKeptAcrossScenes) {
  HttpManager* m = HttpManager::ins();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(HttpManager::ins(), m);
  EXPECT_EQ(m->element().name(), "HttpManager(Auto)");
  EXPECT_EQ(world->persistentScene().FindRoot("HttpManager(Auto)"), &m->element());
}

TEST_F(HttpManagerTest, GetDeliversTheBodyOnceAndForgetsTheRequest) {
  const std::string body("hello\0world", 11);
  TestServer server([&](const SeenRequest&, int fd, TestServer&) {
    TestServer::Send(fd, TestServer::Answer("200 OK", body));
  });
  Outcome out;
  HttpManager::SimpleGet(server.Url("/hello?x=1"), Record(out));
  ASSERT_TRUE(StepUntil([&] { return out.calls > 0; }));
  world.Step(10);

  EXPECT_EQ(out.calls, 1);
  EXPECT_EQ(out.error, std::nullopt);
  ASSERT_TRUE(out.www);
  EXPECT_TRUE(out.www->isDone());
  EXPECT_EQ(out.www->responseCode(), 200);
  EXPECT_EQ(out.www->text(), body);
  EXPECT_EQ(out.www->bytes().size(), 11u);
  EXPECT_EQ(HttpManager::ins()->PendingCount(), 0u);
  ASSERT_EQ(server.Seen().size(), 1u);
  EXPECT_EQ(server.Seen()[0].requestLine, "GET /hello?x=1 HTTP/1.1");
}

TEST_F(HttpManagerTest, PostSendsTheFieldsUrlEncoded) {
  TestServer server([](const SeenRequest&, int fd, TestServer&) {
    TestServer::Send(fd, TestServer::Answer("200 OK", "{}"));
  });
  // Texts that would split or add fields if sent raw, non-ASCII, an empty value and a repeated name.
  HttpForm form{{"user", "a b&c=d"}, {"中文", "值/?+%"}, {"empty", ""}};
  form.AddField("user", "second");
  Outcome out;
  HttpManager::SimplePost(server.Url("/api"), form, Record(out));
  ASSERT_TRUE(StepUntil([&] { return out.calls > 0; }));

  EXPECT_EQ(out.error, std::nullopt);
  ASSERT_EQ(server.Seen().size(), 1u);
  const SeenRequest seen = server.Seen()[0];
  EXPECT_EQ(seen.requestLine, "POST /api HTTP/1.1");
  EXPECT_THAT(seen.headers, HasSubstr("Content-Type: application/x-www-form-urlencoded"));
  EXPECT_EQ(seen.body, "user=a%20b%26c%3Dd&%E4%B8%AD%E6%96%87=%E5%80%BC%2F%3F%2B%25&empty=&user=second");
}

TEST_F(HttpManagerTest, ErrorStatusIsReportedWithItsStatusLineAndBody) {
  TestServer server([](const SeenRequest&, int fd, TestServer&) {
    TestServer::Send(fd, TestServer::Answer("404 Not Found", "no such page"));
  });
  Outcome out;
  HttpManager::SimpleGet(server.Url("/missing"), Record(out));
  ASSERT_TRUE(StepUntil([&] { return out.calls > 0; }));

  EXPECT_EQ(out.calls, 1);
  EXPECT_EQ(out.error, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(out.www->responseCode(), 404);
  EXPECT_EQ(out.www->text(), "no such page");
}

TEST_F(HttpManagerTest, TransportFailuresAreReportedAsErrors) {
  // A port that refuses connections: bound but not listening, and kept bound until the end so that no
  // server of another test running at the same time can be given it.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{probe};
  const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

  // Only web addresses are fetched: a caller's text must not read local files.
  for (const std::string& url :
       {refused, std::string("file:///etc/hostname"), std::string("not a url"), std::string()}) {
    SCOPED_TRACE(url);
    Outcome out;
    HttpManager::SimpleGet(url, Record(out));
    ASSERT_TRUE(StepUntil([&] { return out.calls > 0; }));
    EXPECT_EQ(out.calls, 1);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_FALSE(out.error->empty());
    EXPECT_NE(*out.error, HttpManager::TIMEOUT_ERROR);
    EXPECT_TRUE(out.www->isDone());
    EXPECT_EQ(out.www->responseCode(), 0);
    EXPECT_EQ(out.www->text(), "");
  }
}

TEST_F(HttpManagerTest, SilentServerTimesOutOnRealTimeInTheFirstFrameDue) {
  TestServer server(TestServer::Silent);
  world->set_timeScale(0);  // a dialog holding the level must not hold the queue
  struct Case {
    float timeOut;  // below 0: the simple call with its default
    double dt;
    int dueFrame;
  } cases[] = {{-1, 0.25, 80}, {0.5f, 0.125, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeOut);
    world.Step(3, c.dt);  // queued at a time other than the start
    Outcome out;
    std::vector<std::string> order;
    auto onDone = [&](const std::optional<std::string>& e, const std::shared_ptr<WebRequest>& w) {
      Record(out)(e, w);
      order.push_back("done");
    };
    auto onProgress = [&](float) { order.push_back("progress"); };
    if (c.timeOut < 0)
      HttpManager::SimpleGet(server.Url("/slow"), onDone, onProgress);
    else
      HttpManager::Get(server.Url("/slow"), onDone, onProgress, c.timeOut);
    world.Step(c.dueFrame - 1, c.dt);
    EXPECT_EQ(out.calls, 0);
    order.clear();
    world.Step(1, c.dt);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.error, HttpManager::TIMEOUT_ERROR);
    EXPECT_TRUE(out.www->isDone());  // dropped at once, not left running unwatched
    EXPECT_EQ(out.www->error(), HttpManager::TIMEOUT_ERROR);
    EXPECT_THAT(order, ::testing::ElementsAre("done", "progress"));
    world.Step(20, c.dt);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(HttpManager::ins()->PendingCount(), 0u);
  }
}

TEST_F(HttpManagerTest, ZeroOrNegativeTimeOutNeverExpires) {
  TestServer server(TestServer::Silent);
  Outcome zero, negative;
  int progressCalls = 0;
  HttpManager::Get(
      server.Url("/a"), Record(zero), [&](float) { ++progressCalls; }, 0);
  HttpManager::Get(server.Url("/b"), Record(negative), {}, -5);
  world.Step(100, 1.0);
  EXPECT_EQ(zero.calls, 0);
  EXPECT_EQ(negative.calls, 0);
  EXPECT_EQ(progressCalls, 100);
  EXPECT_EQ(HttpManager::ins()->PendingCount(), 2u);
}

TEST_F(HttpManagerTest, ProgressIsReportedWhileReceivingAndOnceMoreAfterCompletion) {
  TestServer server([](const SeenRequest&, int fd, TestServer& s) {
    TestServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n");
    TestServer::Send(fd, std::string(500, 'a'));
    s.WaitGate();
    TestServer::Send(fd, std::string(500, 'b'));
  });
  Outcome out;
  std::vector<float> progress;
  int progressBeforeDone = -1;
  HttpManager::Get(
      server.Url("/patch"),
      [&](const std::optional<std::string>& e, const std::shared_ptr<WebRequest>& w) {
        Record(out)(e, w);
        progressBeforeDone = static_cast<int>(progress.size());
      },
      [&](float p) { progress.push_back(p); }, 0);

  ASSERT_TRUE(StepUntil([&] { return !progress.empty() && progress.back() > 0.f; }));
  EXPECT_FLOAT_EQ(progress.back(), 0.5f);
  EXPECT_EQ(out.calls, 0);
  server.OpenGate();
  ASSERT_TRUE(StepUntil([&] { return out.calls > 0; }));
  world.Step(5);

  EXPECT_EQ(out.error, std::nullopt);
  EXPECT_EQ(out.www->text().size(), 1000u);
  // The completion comes first, then one last report of 1; nothing after the request is forgotten.
  ASSERT_EQ(static_cast<int>(progress.size()), progressBeforeDone + 1);
  EXPECT_FLOAT_EQ(progress.back(), 1.f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(HttpManagerTest, CompletionCallbackMayQueueTheNextRequest) {
  TestServer server([](const SeenRequest& r, int fd, TestServer&) {
    TestServer::Send(fd, TestServer::Answer("200 OK", r.requestLine.substr(4, 2)));
  });
  std::vector<std::string> answers;
  auto note = [&](const std::optional<std::string>& e, const std::shared_ptr<WebRequest>& w) {
    answers.push_back(e ? "error " + *e : w->text());
  };
  HttpManager::SimpleGet(server.Url("/a"),
                         [&](const std::optional<std::string>& e, const std::shared_ptr<WebRequest>& w) {
                           note(e, w);
                           HttpManager::SimpleGet(server.Url("/c"), note);
                         });
  HttpManager::SimpleGet(server.Url("/b"), note);
  ASSERT_TRUE(StepUntil([&] { return answers.size() >= 3; }));
  world.Step(10);

  EXPECT_THAT(answers, ::testing::UnorderedElementsAre("/a", "/b", "/c"));
  EXPECT_EQ(HttpManager::ins()->PendingCount(), 0u);
}

TEST_F(HttpManagerTest, ThrowingCallbackDoesNotStopTheOthers) {
  TestServer server([](const SeenRequest&, int fd, TestServer&) {
    TestServer::Send(fd, TestServer::Answer("200 OK", "x"));
  });
  test::LogCapture logs;
  int throwingCalls = 0;
  Outcome other;
  HttpManager::SimpleGet(server.Url("/1"),
                         [&](const std::optional<std::string>&, const std::shared_ptr<WebRequest>&) {
                           ++throwingCalls;
                           throw std::runtime_error("caller bug");
                         });
  HttpManager::SimpleGet(server.Url("/2"), Record(other));
  ASSERT_TRUE(StepUntil([&] { return throwingCalls > 0 && other.calls > 0; }));
  world.Step(10);
  EXPECT_EQ(throwingCalls, 1);
  EXPECT_EQ(other.calls, 1);
  EXPECT_TRUE(logs.Contains("caller bug"));
}

TEST_F(HttpManagerTest, BodyOverTheCapFailsWithALoggedError) {
  constexpr size_t kCap = 64 << 10;
  TestServer server(TestServer::Flooding);
  HttpManager::ins()->SetLimits({.maxBodyBytes = kCap});
  struct Case {
    const char* name;
    TestServer::Flood flood;
    bool fits;
  } cases[] = {
      {"announced, far over", {.total = 4 * kCap, .chunk = 64 << 10}, false},
      {"unannounced, one byte over", {.total = kCap + 1, .announced = false}, false},
      {"endless trickle", {.total = 0, .chunk = 4 << 10, .pauseMs = 5, .announced = false}, false},
      {"unannounced, exactly the cap", {.total = kCap, .announced = false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture logs;
    Outcome out;
    const std::string url = server.Url(c.flood.Path());
    HttpManager::Get(url, Record(out), {}, 0);
    if (!StepUntil([&] { return out.calls > 0; })) {
      ADD_FAILURE() << "no outcome";
      continue;
    }
    world.Step(5);
    EXPECT_EQ(out.calls, 1);
    if (c.fits) {
      EXPECT_EQ(out.error, std::nullopt);
      EXPECT_EQ(out.www->text().size(), kCap);
      continue;
    }
    if (!out.error) {
      ADD_FAILURE() << "reported as a success";
      continue;
    }
    EXPECT_THAT(*out.error, HasSubstr("larger than 65536 bytes"));
    EXPECT_EQ(out.www->text(), "");  // what came before the cut is not kept either
    EXPECT_TRUE(std::any_of(logs.records().begin(), logs.records().end(), [&](const eng::LogRecord& r) {
      return r.level == eng::LogLevel::Error && r.message.find(url) != std::string::npos &&
             r.message.find("larger than 65536 bytes") != std::string::npos;
    }));
  }
  EXPECT_EQ(HttpManager::ins()->PendingCount(), 0u);
}

TEST_F(HttpManagerTest, TimedOutRequestStopsDownloadingAtOnce) {
  TestServer server(TestServer::Flooding);
  Outcome out;
  HttpManager::Get(server.Url(TestServer::Flood{.chunk = 4 << 10, .pauseMs = 2, .announced = false}.Path()),
                   Record(out), {}, 60);
  // A small game step keeps the time-out far away until the body is flowing.
  ASSERT_TRUE(StepUntil([&] { return server.FloodBytes() > 0; }, 0.001));
  world.Step(1, 60);
  ASSERT_EQ(out.calls, 1);
  EXPECT_EQ(out.error, HttpManager::TIMEOUT_ERROR);
  EXPECT_TRUE(out.www->isDone());
  // The connection is closed, not drained on by later frames.
  EXPECT_TRUE(StepUntil([&] { return server.HangUps() > 0; }));
  EXPECT_EQ(out.calls, 1);
}

TEST_F(HttpManagerTest, TransfersEndOnTheirOwnTimersWhateverTheGameClock) {
  TestServer server([](const SeenRequest& r, int fd, TestServer& s) {
    if (r.requestLine.starts_with("GET /flood/"))
      TestServer::Flooding(r, fd, s);
    else
      TestServer::Silent(r, fd, s);
  });
  TestServer neverAccepting{TestServer::NeverAccepting{}};
  struct Case {
    const char* name;
    std::string url;
    float timeOut;
    KelmPlugin::Http::TransferLimits limits;
    const char* why;  // a pattern of curl's words for the timer that fired
  } cases[] = {
      {"connect that never completes",
       neverAccepting.Url("/"),
       0,
       {.connectTimeoutMs = 300, .lowSpeedSeconds = 0},
       "[Cc]onnect"},
      {"trickle below the low-speed limit, no time-out of its own",
       server.Url(TestServer::Flood{.chunk = 1, .pauseMs = 100, .announced = false}.Path()),
       0,
       {.lowSpeedBytesPerSecond = 1000, .lowSpeedSeconds = 1},
       "too slow"},
      // The game clock hardly moves (a stalled loop): curl's total timer, a little longer than the
      // request's own time-out, still ends it.
      {"silent peer past the request's time-out",
       server.Url("/silent"),
       0.5f,
       {.lowSpeedSeconds = 0},
       "Operation timed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpManager::ins()->SetLimits(c.limits);
    Outcome out;
    HttpManager::Get(c.url, Record(out), {}, c.timeOut);
    if (!StepUntil([&] { return out.calls > 0; }, 1e-6)) {
      ADD_FAILURE() << "no outcome";
      continue;
    }
    ASSERT_TRUE(out.error.has_value());
    EXPECT_NE(*out.error, HttpManager::TIMEOUT_ERROR);
    EXPECT_THAT(*out.error, ::testing::ContainsRegex(c.why));
  }
}

}  // namespace
