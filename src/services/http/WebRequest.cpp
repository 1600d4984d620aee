#include "services/http/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/Log.h"

namespace KelmPlugin::Http {

struct WebRequestCallbacks {
  // Refusing a write makes curl abort the transfer; Finish turns that into the size error.
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const size_t n = size * count;
    if (n > r->maxBodyBytes_ - r->body_.size()) {
      r->bodyTooLarge_ = true;
      return 0;
    }
    r->body_.append(data, n);
    return n;
  }

  // Keeps the last status line: after a redirect or a "100 Continue" the final answer's line wins.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.remove_suffix(1);
      static_cast<WebRequest*>(self)->statusLine_.assign(line);
    }
    return size * count;
  }

  static int OnTransferInfo(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* r = static_cast<WebRequest*>(self);
    if (dlTotal > 0)
      r->progress_ =
          std::clamp(static_cast<float>(static_cast<double>(dlNow) / static_cast<double>(dlTotal)), 0.f, 1.f);
    return 0;
  }
};

WebRequest::WebRequest(Method method, std::string url, std::string formBody)
    : method_(method), url_(std::move(url)), formBody_(std::move(formBody)) {}

WebRequest::~WebRequest() {
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

bool WebRequest::Prepare(const TransferLimits& limits, long totalTimeoutMs) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    Abort("could not create a transfer");
    return false;
  }
  easy_ = easy;
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
  };
  set(CURLOPT_URL, url_.c_str());
  // Addresses come from callers and settings: only web schemes, so a URL can never open a local file
  // or another protocol, not even through a redirect.
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 10L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_ERRORBUFFER, curlError_);
  set(CURLOPT_PRIVATE, static_cast<void*>(this));
  set(CURLOPT_WRITEFUNCTION, &WebRequestCallbacks::OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_HEADERFUNCTION, &WebRequestCallbacks::OnHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  set(CURLOPT_XFERINFOFUNCTION, &WebRequestCallbacks::OnTransferInfo);
  set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
  set(CURLOPT_NOPROGRESS, 0L);
  // An announced length over the limit is refused before any of the body; an unannounced one is cut
  // in OnBody.
  maxBodyBytes_ = limits.maxBodyBytes;
  set(CURLOPT_MAXFILESIZE_LARGE,
      static_cast<curl_off_t>(std::min<std::size_t>(maxBodyBytes_, std::numeric_limits<curl_off_t>::max())));
  set(CURLOPT_CONNECTTIMEOUT_MS, std::max(limits.connectTimeoutMs, 1L));
  set(CURLOPT_LOW_SPEED_LIMIT, std::max(limits.lowSpeedBytesPerSecond, 0L));
  set(CURLOPT_LOW_SPEED_TIME, std::max(limits.lowSpeedSeconds, 0L));
  set(CURLOPT_TIMEOUT_MS, std::max(totalTimeoutMs, 0L));
  if (method_ == Method::Post) {
    // POSTFIELDS sends application/x-www-form-urlencoded; the body is already encoded by HttpForm.
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody_.size()));
    set(CURLOPT_POSTFIELDS, formBody_.c_str());
  }
  if (rc != CURLE_OK) {
    Abort(curl_easy_strerror(rc));
    return false;
  }
  return true;
}

void WebRequest::Finish(int curlCode) {
  if (done_) return;
  auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status);
  responseCode_ = status;
  if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    error_ = "response body larger than " + std::to_string(maxBodyBytes_) + " bytes, transfer aborted";
    std::string().swap(body_);
    eng::Log::Error("[HttpManager]", url_ + ": " + error_);
  } else if (code != CURLE_OK) {
    error_ = curlError_[0] ? std::string(curlError_) : std::string(curl_easy_strerror(code));
  } else if (status >= 400) {
    error_ = statusLine_.empty() ? "HTTP " + std::to_string(status) : statusLine_;
  }
  done_ = true;
}

void WebRequest::Abort(std::string why) {
  if (done_) return;
  error_ = std::move(why);
  done_ = true;
}

void WebRequest::Cancel(std::string why) {
  if (easy_) {
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status);
    if (!done_) responseCode_ = status;
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
  }
  Abort(std::move(why));
}

}  // namespace KelmPlugin::Http
