#pragma once
// One WebSocket text-frame connection, run on a network thread of its own. Opened, message and closed
// events are reported on that thread through the handler; everything else is called from the main
// thread. The network code stays in the source file so that only one translation unit pays for it.
#include <atomic>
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

class WsSocket {
 public:
  enum class Event { Opened, Message, Closed };
  // Called on the network thread; for Message the text is the frame, for Closed the reason.
  using Handler = std::function<void(Event, std::string)>;

  // The endpoint of a well-formed absolute "ws://" address (scheme in any letter case), or none.
  // "wss://" is refused: frames are enciphered above the transport when needed.
  static std::optional<WsEndpoint> ParseUrl(std::string_view url);

  explicit WsSocket(WsEndpoint endpoint);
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
