#include "services/ws/WsSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cctype>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace KelmPlugin::RPC {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(10);  // TCP only; the upgrade has its own setting

bool IsHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters an address may carry unescaped (RFC 3986), with percent escapes checked.
bool IsWellFormedText(std::string_view s) {
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '%') {
      if (i + 2 >= s.size() || !IsHexDigit(s[i + 1]) || !IsHexDigit(s[i + 2])) return false;
      i += 2;
      continue;
    }
    if (std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80) continue;
    if (kAllowed.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool IsHostName(std::string_view h) {
  if (h.empty()) return false;
  for (char c : h)
    if (!(std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_')) return false;
  return true;
}

bool IsIpv6Literal(std::string_view h) {
  if (h.empty()) return false;
  for (char c : h)
    if (!(IsHexDigit(c) || c == ':' || c == '.')) return false;
  return true;
}

// The TCP stream under the WebSocket, a type of its own only so that the teardown below is chosen for it.
struct PromptTcpStream : beast::tcp_stream {
  using beast::tcp_stream::tcp_stream;
};

// Beast's client teardown waits for the peer to end TCP first, without a time limit. That is what follows
// a protocol violation, so a hostile peer could hold the connection, and the report of its loss, for ever.
// By the time this runs our close frame is out (and the peer's is in, after a close of ours): the socket
// goes at once.
template <class Handler>
void async_teardown(beast::role_type, PromptTcpStream& stream, Handler&& handler) {
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
  stream.socket().close(ignored);
  asio::post(stream.get_executor(),
             beast::bind_front_handler(std::forward<Handler>(handler), beast::error_code()));
}

websocket::stream_base::duration OrNone(std::chrono::milliseconds d) {
  return d > std::chrono::milliseconds::zero() ? websocket::stream_base::duration(d)
                                               : websocket::stream_base::none();
}

bool IsPort(std::string_view p) {
  if (p.empty() || p.size() > 5) return false;
  int v = 0;
  for (char c : p) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return v >= 1 && v <= 65535;
}

}  // namespace

std::optional<WsEndpoint> WsSocket::ParseUrl(std::string_view url) {
  constexpr std::string_view kScheme = "ws://";
  if (url.size() <= kScheme.size()) return std::nullopt;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return std::nullopt;
  std::string_view rest = url.substr(kScheme.size());
  if (!IsWellFormedText(rest)) return std::nullopt;

  const size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail =
      authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  // User information is well-formed but has no place in the handshake: it is left out.
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);

  WsEndpoint ep;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    ep.host = std::string(authority.substr(1, close - 1));
    if (!IsIpv6Literal(ep.host)) return std::nullopt;
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
      if (!IsPort(port)) return std::nullopt;
    }
  } else {
    const size_t colon = authority.find(':');
    ep.host = std::string(authority.substr(0, colon));
    if (!IsHostName(ep.host)) return std::nullopt;
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (!IsPort(port)) return std::nullopt;
    }
  }
  ep.port = port.empty() ? "80" : std::string(port);
  ep.hostHeader = std::string(authority);

  // A fragment is no part of what the server is asked for.
  if (const size_t hash = tail.find('#'); hash != std::string_view::npos) tail = tail.substr(0, hash);
  if (tail.find_first_of("[]") != std::string_view::npos) return std::nullopt;
  ep.target = tail.empty() || tail.front() != '/' ? "/" + std::string(tail) : std::string(tail);
  return ep;
}

// Every member below the handler lock is touched only on the network thread.
struct WsSocket::Impl {
  Impl(WsEndpoint e, WsSocketOptions o) : endpoint(std::move(e)), options(o) {}

  WsEndpoint endpoint;
  WsSocketOptions options;
  asio::io_context ioc{1};
  tcp::resolver resolver{ioc};
  websocket::stream<PromptTcpStream> ws{ioc};
  beast::flat_buffer buffer;
  std::deque<std::string> outbox;
  bool open = false;
  bool writing = false;
  bool closeWanted = false;
  bool closeSent = false;
  bool closedReported = false;

  std::mutex handlerLock;
  Handler handler;

  std::thread thread;
  std::atomic<bool> finished{false};

  void Emit(Event kind, std::string text) {
    std::lock_guard lock(handlerLock);
    if (handler) handler(kind, std::move(text));
  }

  void Fail(const beast::error_code& ec) {
    const bool wasOpen = open;
    open = false;
    outbox.clear();
    if (closedReported) return;
    closedReported = true;
    Emit(Event::Closed, Fault(ec, wasOpen));
  }

  // What the peer did wrong, or nothing for an ordinary end (closed, refused, lost, or a slow opening).
  std::string Fault(const beast::error_code& ec, bool wasOpen) const {
    if (ec == websocket::condition::protocol_violation || ec == websocket::error::message_too_big)
      return ec.message();
    if (ec == beast::error::timeout && wasOpen)
      return "nothing received for " + std::to_string(options.idleTimeout.count()) + " ms";
    return {};
  }

  void Start() {
    resolver.async_resolve(
        endpoint.host, endpoint.port,
        [this](const beast::error_code& ec, const tcp::resolver::results_type& results) {
          if (ec || closeWanted) return Fail(ec);
          beast::get_lowest_layer(ws).expires_after(kConnectTimeout);
          beast::get_lowest_layer(ws).async_connect(
              results, [this](const beast::error_code& cec, const tcp::endpoint&) { OnConnected(cec); });
        });
  }

  void OnConnected(const beast::error_code& ec) {
    if (ec || closeWanted) return Fail(ec);
    beast::get_lowest_layer(ws).expires_never();
    websocket::stream_base::timeout opening{};
    opening.handshake_timeout = OrNone(options.handshakeTimeout);
    opening.idle_timeout = websocket::stream_base::none();
    opening.keep_alive_pings = false;
    ws.set_option(opening);
    ws.read_message_max(options.maxMessageBytes);
    ws.async_handshake(endpoint.hostHeader, endpoint.target, [this](const beast::error_code& hec) {
      if (hec) return Fail(hec);
      open = true;
      // Beast times a close with the handshake setting. The idle pings are control frames, invisible to
      // the RPC layer, so its own heartbeat rules stay as they are.
      websocket::stream_base::timeout running{};
      running.handshake_timeout = OrNone(options.closeTimeout);
      running.idle_timeout = OrNone(options.idleTimeout);
      running.keep_alive_pings = true;
      ws.set_option(running);
      if (closeWanted) return StartClose();
      Emit(Event::Opened, {});
      Read();
      if (!outbox.empty() && !writing) WriteNext();
    });
  }

  void Read() {
    ws.async_read(buffer, [this](const beast::error_code& ec, std::size_t) {
      if (ec) return Fail(ec);
      std::string text = beast::buffers_to_string(buffer.data());
      buffer.consume(buffer.size());
      Emit(Event::Message, std::move(text));
      Read();
    });
  }

  void Queue(std::string text) {
    if (!open || closeWanted) return;
    outbox.push_back(std::move(text));
    if (!writing) WriteNext();
  }

  void WriteNext() {
    writing = true;
    ws.text(true);
    ws.async_write(asio::buffer(outbox.front()), [this](const beast::error_code& ec, std::size_t) {
      writing = false;
      if (ec) {
        outbox.clear();  // the read side reports the loss
        return;
      }
      outbox.pop_front();
      if (!outbox.empty())
        WriteNext();
      else if (closeWanted)
        StartClose();
    });
  }

  void RequestClose() {
    if (closeWanted) return;
    closeWanted = true;
    if (!open) {
      // Still resolving, connecting or opening: abandon it.
      resolver.cancel();
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().cancel(ignored);
      return;
    }
    if (!writing) StartClose();
  }

  void StartClose() {
    if (closeSent) return;
    closeSent = true;
    // The pending read ends when the close completes (or times out), which leaves the thread without work.
    ws.async_close(websocket::close_code::normal, [this](const beast::error_code&) {
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().close(ignored);
    });
  }
};

WsSocket::WsSocket(WsEndpoint endpoint, WsSocketOptions options)
    : impl_(std::make_unique<Impl>(std::move(endpoint), options)) {}

WsSocket::~WsSocket() {
  Detach();
  impl_->ioc.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

void WsSocket::SetHandler(Handler handler) {
  std::lock_guard lock(impl_->handlerLock);
  impl_->handler = std::move(handler);
}

void WsSocket::Open() {
  if (impl_->thread.joinable()) return;
  Impl* impl = impl_.get();
  impl->Start();
  impl->thread = std::thread([impl] {
    impl->ioc.run();
    impl->finished = true;
  });
}

void WsSocket::Send(std::string text) {
  Impl* impl = impl_.get();
  asio::post(impl->ioc, [impl, t = std::move(text)]() mutable { impl->Queue(std::move(t)); });
}

void WsSocket::Detach() {
  std::lock_guard lock(impl_->handlerLock);
  impl_->handler = nullptr;
}

void WsSocket::Close() {
  Impl* impl = impl_.get();
  asio::post(impl->ioc, [impl] { impl->RequestClose(); });
}

bool WsSocket::Finished() const {
  return impl_->finished || !impl_->thread.joinable();
}

}  // namespace KelmPlugin::RPC
