#pragma once
// A small queue of plain HTTP requests watched once a frame. Each request is sent at once; every frame
// the queue reports the finished ones, times out the overdue ones on real time (so a dialog holding the
// time scale at 0 does not stop it) and forgets them, with a progress report for every request watched.
// Nothing is retried: that is the callers' business. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "services/http/HttpForm.h"
#include "services/http/HttpRequest.h"
#include "services/http/HttpTransport.h"

namespace KelmPlugin::Http {

class HttpManager : public eng::Behaviour {
 public:
  ENG_OBJECT(HttpManager, eng::Behaviour)

  static constexpr const char* TIMEOUT_ERROR = "TimeOut";
  static constexpr float DEFAUT_TIMEOUT = 20;

  HttpManager();
  ~HttpManager() override;

  // The manager, made on first use on a persistent object "HttpManager(Auto)". Null without a world.
  static HttpManager* ins();

  // A time-out of 0 or less never expires.
  static void Get(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress, float timeOut);
  static void Post(const std::string& url, const HttpForm& form, OnHttpResponse onResponse,
                   OnProgress onProgress, float timeOut);
  static void SimpleGet(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress = {});
  static void SimplePost(const std::string& url, const HttpForm& form, OnHttpResponse onResponse,
                         OnProgress onProgress = {});

  // Requests still watched, in the order queued.
  std::size_t PendingCount() const { return _reqests.size(); }

  // Limits for the requests queued from now on.
  const TransferLimits& limits() const { return limits_; }
  void SetLimits(const TransferLimits& limits) { limits_ = limits; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  static void Queue(WebRequest::Method method, const std::string& url, std::string body,
                    OnHttpResponse onResponse, OnProgress onProgress, float timeOut);

  inline static eng::Ref<HttpManager> ins_;
  std::unique_ptr<HttpTransport> transport_;
  std::vector<HttpRequest> _reqests;
  TransferLimits limits_;
};

}  // namespace KelmPlugin::Http
