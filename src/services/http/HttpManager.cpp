#include "services/http/HttpManager.h"

#include <algorithm>
#include <utility>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace KelmPlugin::Http {

ENG_REGISTER(HttpManager, "KelmPlugin.Http.HttpManager") {}

namespace {
constexpr const char* kTag = "[HttpManager]";

// curl's own bound on a request with a time-out, a little past it so that the queue's check, which is
// what callers see, normally fires first; it still holds where the game's clock falls behind the wall
// clock. A request without a time-out (a patch download) gets none: the low-speed check ends a stall.
long CurlTimeoutMs(float timeOut) {
  constexpr double kGraceMs = 2000;
  constexpr double kMaxMs = 24.0 * 3600 * 1000;  // far past any real time-out, and safe in a long
  if (!(timeOut > 0)) return 0;
  return static_cast<long>(std::min(static_cast<double>(timeOut) * 1000 + kGraceMs, kMaxMs));
}

// One failing caller must not keep the others' answers back, nor stop the walk.
template <class Fn>
void CallGuarded(const std::string& url, Fn&& fn) {
  eng::GuardedCall([&url] { return std::string(kTag) + " callback of " + url; }, std::forward<Fn>(fn));
}
}  // namespace

HttpManager::HttpManager() : transport_(std::make_unique<HttpTransport>()) {}

HttpManager::~HttpManager() = default;

HttpManager* HttpManager::ins() {
  if (HttpManager* m = ins_.get(); m && !m->destroyPending()) return m;
  if (!eng::World::CurrentOrNull()) return nullptr;
  eng::Element* e = eng::CreateElement("HttpManager(Auto)");
  eng::KeepAcrossScenes(e);
  auto* m = e->AddComponent<HttpManager>();
  ins_ = eng::Ref<HttpManager>(m);
  return m;
}

void HttpManager::OnCreated() {
  ins_ = eng::Ref<HttpManager>(this);
}

void HttpManager::OnDestroyed() {
  if (ins_.raw() == this) ins_.reset();
  _reqests.clear();
  transport_.reset();
}

void HttpManager::Get(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress,
                      float timeOut) {
  Queue(WebRequest::Method::Get, url, {}, std::move(onResponse), std::move(onProgress), timeOut);
}

void HttpManager::Post(const std::string& url, const HttpForm& form, OnHttpResponse onResponse,
                       OnProgress onProgress, float timeOut) {
  Queue(WebRequest::Method::Post, url, form.Encode(), std::move(onResponse), std::move(onProgress), timeOut);
}

void HttpManager::SimpleGet(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress) {
  Get(url, std::move(onResponse), std::move(onProgress), DEFAUT_TIMEOUT);
}

void HttpManager::SimplePost(const std::string& url, const HttpForm& form, OnHttpResponse onResponse,
                             OnProgress onProgress) {
  Post(url, form, std::move(onResponse), std::move(onProgress), DEFAUT_TIMEOUT);
}

void HttpManager::Queue(WebRequest::Method method, const std::string& url, std::string body,
                        OnHttpResponse onResponse, OnProgress onProgress, float timeOut) {
  HttpManager* m = ins();
  if (!m || !m->transport_) {
    eng::Log::Error(kTag, "no running game to send " + url);
    return;
  }
  HttpRequest r;
  r.www = m->transport_->Start(method, url, std::move(body), m->limits_, CurlTimeoutMs(timeOut));
  r.onDone = std::move(onResponse);
  r.onProgress = std::move(onProgress);
  r.AddTime = static_cast<float>(eng::Time::realTime());
  r.TimeOut = timeOut;
  m->_reqests.push_back(std::move(r));
}

void HttpManager::OnFrame() {
  if (!transport_) return;
  transport_->Pump();
  const float now = static_cast<float>(eng::Time::realTime());
  // By index against the live count: callbacks may queue more, which this pass then reaches too.
  for (size_t i = 0; i < _reqests.size();) {
    std::shared_ptr<WebRequest> www = _reqests[i].www;
    const HttpRequest& current = _reqests[i];
    const bool done = www->isDone();
    const bool overdue = !done && current.TimeOut > 0 && now - current.AddTime >= current.TimeOut;
    // Copied: a callback that queues a request may move the list's storage.
    OnProgress onProgress = current.onProgress;
    if (done || overdue) {
      // Out of the list before the call, so an answer is reported once even if its callback throws.
      // A request that timed out is dropped at once: nobody waits for the rest of its body, and a
      // hostile peer could stream on for ever.
      OnHttpResponse onDone = std::move(_reqests[i].onDone);
      _reqests.erase(_reqests.begin() + static_cast<std::ptrdiff_t>(i));
      if (overdue && transport_) transport_->Cancel(www, TIMEOUT_ERROR);
      if (onDone) {
        std::optional<std::string> error;
        if (overdue)
          error = TIMEOUT_ERROR;
        else if (!www->error().empty())
          error = www->error();
        CallGuarded(www->url(), [&] { onDone(error, www); });
      }
    } else {
      ++i;
    }
    if (onProgress) CallGuarded(www->url(), [&] { onProgress(www->progress()); });
  }
}

}  // namespace KelmPlugin::Http
