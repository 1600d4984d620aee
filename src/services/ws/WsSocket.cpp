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

constexpr auto kConnectTimeout = std::chrono::seconds(10);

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
  explicit Impl(WsEndpoint e) : endpoint(std::move(e)) {}

  WsEndpoint endpoint;
  asio::io_context ioc{1};
  tcp::resolver resolver{ioc};
  websocket::stream<beast::tcp_stream> ws{ioc};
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
    open = false;
    outbox.clear();
    if (closedReported) return;
    closedReported = true;
    Emit(Event::Closed, ec ? ec.message() : std::string());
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
    // Heartbeats are the RPC layer's business; the suggested client settings only bound the handshakes.
    ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    ws.async_handshake(endpoint.hostHeader, endpoint.target, [this](const beast::error_code& hec) {
      if (hec) return Fail(hec);
      open = true;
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
    // The pending read ends when the close completes, which leaves the thread without work.
    ws.async_close(websocket::close_code::normal, [this](const beast::error_code&) {
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().close(ignored);
    });
  }
};

WsSocket::WsSocket(WsEndpoint endpoint) : impl_(std::make_unique<Impl>(std::move(endpoint))) {}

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
