#pragma once
// One HTTP transfer on libcurl: what a caller reads of it (done flag, error text, progress, status and
// body). Transfers are made and driven by HttpTransport; a handle stays readable after its transport
// has gone.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace KelmPlugin::Http {

class HttpTransport;

// What one transfer may cost at most, so that a broken or hostile peer can hold neither our memory nor
// a connection for ever. Applied when a request starts.
struct TransferLimits {
  // A longer answer aborts the transfer and fails the request; the body read so far is dropped.
  std::size_t maxBodyBytes = std::size_t{16} << 20;
  // Time to reach the peer; a request's own shorter time-out wins.
  long connectTimeoutMs = 10'000;
  // A transfer slower than this for that many seconds in a row is dropped. This is what ends a stalled
  // download that has no time-out of its own (patch files); 0 seconds turns the check off.
  long lowSpeedBytesPerSecond = 64;
  long lowSpeedSeconds = 30;
};

class WebRequest {
 public:
  enum class Method { Get, Post };

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  Method method() const { return method_; }

  bool isDone() const { return done_; }
  // Empty while running and on success. A transport failure gives curl's description; an answer with
  // a status of 400 or more gives its status line ("HTTP/1.1 404 Not Found"), the body staying readable;
  // a body over the limit fails with no body at all.
  const std::string& error() const { return error_; }
  // Download progress from 0 to 1: 0 while the size is unknown, 1 once done (whatever the outcome).
  float progress() const { return done_ ? 1.f : progress_; }
  // The last status received, 0 when none.
  long responseCode() const { return responseCode_; }
  const std::string& text() const { return body_; }
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
  }

 private:
  friend class HttpTransport;
  WebRequest(Method method, std::string url, std::string formBody);

  // Sets up the easy handle; false (with the error recorded and the request done) when curl refuses.
  // totalTimeoutMs: curl's own limit on the whole transfer, 0 for none.
  bool Prepare(const TransferLimits& limits, long totalTimeoutMs);
  void Finish(int curlCode);
  void Abort(std::string why);
  // Done with `why` as the error, and the easy handle (with its connection) released at once.
  void Cancel(std::string why);

  friend struct WebRequestCallbacks;  // curl's C callbacks, in the source

  Method method_;
  std::string url_;
  std::string formBody_;  // kept alive for curl, which reads it during the transfer
  void* easy_ = nullptr;  // CURL*
  char curlError_[256] = {};
  std::string statusLine_;
  std::string body_;
  std::string error_;
  std::size_t maxBodyBytes_ = 0;
  bool bodyTooLarge_ = false;
  long responseCode_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace KelmPlugin::Http
