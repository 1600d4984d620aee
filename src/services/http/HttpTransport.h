#pragma once
// Drives every running WebRequest on one libcurl multi handle, without threads: Start sends at once
// and Pump, called once a frame, moves the transfers on and marks the finished ones done. Cancel drops
// one transfer at once; destroying the transport aborts the rest.
#include <memory>
#include <string>
#include <vector>

#include "services/http/WebRequest.h"

namespace KelmPlugin::Http {

class HttpTransport {
 public:
  HttpTransport();
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Never null. A request curl cannot even begin comes back already done, with the reason as error.
  // totalTimeoutMs bounds the whole transfer on the wall clock, 0 for no bound.
  std::shared_ptr<WebRequest> Start(WebRequest::Method method, std::string url, std::string formBody = {},
                                    const TransferLimits& limits = {}, long totalTimeoutMs = 0);
  void Pump();
  // Takes a running transfer off the queue and closes its connection; it reads as done with `why` as
  // its error. Nothing for a request already done.
  void Cancel(const std::shared_ptr<WebRequest>& request, std::string why);
  size_t RunningCount() const { return running_.size(); }

 private:
  void* multi_ = nullptr;  // CURLM*
  std::vector<std::shared_ptr<WebRequest>> running_;
};

}  // namespace KelmPlugin::Http
