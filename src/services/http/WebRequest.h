#pragma once
// One HTTP transfer on libcurl: what a caller reads of it (done flag, error text, progress, status and
// body). Transfers are made and driven by HttpTransport; a handle stays readable after its transport
// has gone.
#include <cstdint>
#include <span>
#include <string>

namespace KelmPlugin::Http {

class HttpTransport;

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
  // a status of 400 or more gives its status line ("HTTP/1.1 404 Not Found"), the body staying readable.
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
  bool Prepare();
  void Finish(int curlCode);
  void Abort(std::string why);

  friend struct WebRequestCallbacks;  // curl's C callbacks, in the source

  Method method_;
  std::string url_;
  std::string formBody_;  // kept alive for curl, which reads it during the transfer
  void* easy_ = nullptr;  // CURL*
  char curlError_[256] = {};
  std::string statusLine_;
  std::string body_;
  std::string error_;
  long responseCode_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace KelmPlugin::Http
