#pragma once
// One request waiting in HttpManager's queue, with the callbacks it reports to.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/http/WebRequest.h"

namespace KelmPlugin::Http {

// Completion: the error text is empty (nullopt) on success; the handle comes in every case.
using OnHttpResponse =
    std::function<void(const std::optional<std::string>& error, const std::shared_ptr<WebRequest>& www)>;
// Progress from 0 to 1, as the handle reports it.
using OnProgress = std::function<void(float progress)>;

struct HttpRequest {
  std::shared_ptr<WebRequest> www;
  OnHttpResponse onDone;  // may be empty
  OnProgress onProgress;  // may be empty
  float AddTime = 0;      // real seconds since start-up when queued
  float TimeOut = 0;      // seconds; 0 or less: never
};

}  // namespace KelmPlugin::Http
