#pragma once
// One WebSocket text-frame connection, run on a network thread of its own. Opened, message and closed
// events are reported on that thread through the handler; everything else is called from the main
// thread. The network code stays in the source file so that only one translation unit pays for it.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace KelmPlugin::RPC {

// Where a "ws://" address leads: what to resolve and what the opening handshake asks for.
struct WsEndpoint {
  std::string host;        // without brackets for IPv6
  std::string port;        // "80" unless given
  std::string target;      // path and query, at least "/"
  std::string hostHeader;  // the address's authority without user information
};

// Limits of the transport itself, below the RPC layer's heartbeat and request rules.
struct WsSocketOptions {
  // The opening handshake, once connected.
  std::chrono::milliseconds handshakeTimeout{30000};
  // How long a close of ours waits for the peer's close frame.
  std::chrono::milliseconds closeTimeout{5000};
  // No byte at all from the peer for this long ends the connection; a ping goes out at half of it, so a
  // live peer that has nothing to say is kept. Above the RPC heartbeat time-out, which thus speaks first.
  // Zero turns it off.
  std::chrono::milliseconds idleTimeout{60000};
  // A larger message from the peer breaks the connection; zero means no limit.
  std::size_t maxMessageBytes = 4 * 1024 * 1024;
};

class WsSocket {
 public:
  enum class Event { Opened, Message, Closed };
  // Called on the network thread; for Message the text is the frame. For Closed the text says what the
  // peer did wrong (a protocol violation, an oversized message, silence), empty for an ordinary end.
  using Handler = std::function<void(Event, std::string)>;

  // The endpoint of a well-formed absolute "ws://" address (scheme in any letter case), or none.
  // "wss://" is refused: frames are enciphered above the transport when needed.
  static std::optional<WsEndpoint> ParseUrl(std::string_view url);

  explicit WsSocket(WsEndpoint endpoint, WsSocketOptions options = {});
  // Stops the network thread at once and waits for it.
  ~WsSocket();
  WsSocket(const WsSocket&) = delete;
  WsSocket& operator=(const WsSocket&) = delete;

  // Before Open.
  void SetHandler(Handler handler);
  // Starts the network thread, which resolves, connects and opens.
  void Open();
  // Queues a text frame; dropped unless the connection is open.
  void Send(std::string text);
  // No event is reported once this returns.
  void Detach();
  // Sends what is queued, then closes politely; a connection still being made is abandoned.
  void Close();
  // The network thread has nothing left to do: the object can go without waiting.
  bool Finished() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace KelmPlugin::RPC
