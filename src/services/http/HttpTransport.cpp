/*
 * Drives HTTP transfers through one libcurl multi handle. Start prepares a request and adds it to
 * running_, Pump moves the transfers on and finishes the completed ones, and Cancel takes one out
 * early. A request's easy handle belongs to the multi handle while the request is in running_, so
 * the two are changed together.
 */
#include "services/http/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/Log.h"

namespace KelmPlugin::Http {

namespace {
void EnsureCurlGlobal() {
  static std::once_flag once;
  // libcurl's global set-up comes before its other calls, and once serves all transports.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpTransport::HttpTransport() {
  EnsureCurlGlobal();
  multi_ = curl_multi_init();
  if (!multi_) eng::Log::Error("[HttpManager]", "could not create the transfer queue");
}

HttpTransport::~HttpTransport() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& r : running_) {
    // Easy handles are detached before curl_multi_cleanup releases the multi handle.
    if (multi) curl_multi_remove_handle(multi, static_cast<CURL*>(r->easy_));
    r->Cancel("Aborted");
  }
  running_.clear();
  if (multi) curl_multi_cleanup(multi);
}

std::shared_ptr<WebRequest> HttpTransport::Start(WebRequest::Method method, std::string url,
                                                 std::string formBody, const TransferLimits& limits,
                                                 long totalTimeoutMs) {
  std::shared_ptr<WebRequest> r(new WebRequest(method, std::move(url), std::move(formBody)));
  auto* multi = static_cast<CURLM*>(multi_);
  if (!multi) {
    r->Abort("could not create the transfer queue");
    return r;
  }
  // A request that fails here or below is still returned to the caller but never enters running_.
  if (!r->Prepare(limits, totalTimeoutMs)) return r;
  if (CURLMcode mc = curl_multi_add_handle(multi, static_cast<CURL*>(r->easy_)); mc != CURLM_OK) {
    r->Abort(curl_multi_strerror(mc));
    return r;
  }
  running_.push_back(r);
  // Sends at once (connect and, when the peer is quick, the request itself); completion is read in Pump.
  int stillRunning = 0;
  // A transfer that completes during this call stays queued in the multi handle until Pump reads
  // it.
  curl_multi_perform(multi, &stillRunning);
  return r;
}

void HttpTransport::Pump() {
  auto* multi = static_cast<CURLM*>(multi_);
  if (!multi || running_.empty()) return;
  int stillRunning = 0;
  if (CURLMcode mc = curl_multi_perform(multi, &stillRunning); mc != CURLM_OK)
    eng::Log::Error("[HttpManager]", std::string("transfer queue failed: ") + curl_multi_strerror(mc));
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Handle and result are copied out because msg is no longer valid after
    // curl_multi_remove_handle.
    CURL* easy = msg->easy_handle;
    const CURLcode result = msg->data.result;
    curl_multi_remove_handle(multi, easy);
    auto it = std::find_if(running_.begin(), running_.end(),
                           [easy](const std::shared_ptr<WebRequest>& r) { return r->easy_ == easy; });
    if (it == running_.end()) continue;
    (*it)->Finish(result);
    running_.erase(it);
  }
}

void HttpTransport::Cancel(const std::shared_ptr<WebRequest>& request, std::string why) {
  auto it = std::find(running_.begin(), running_.end(), request);
  // A request that has already finished, or never got under way, is left as it is.
  if (it == running_.end()) return;
  if (auto* multi = static_cast<CURLM*>(multi_))
    curl_multi_remove_handle(multi, static_cast<CURL*>(request->easy_));
  request->Cancel(std::move(why));
  running_.erase(it);
}

}  // namespace KelmPlugin::Http
