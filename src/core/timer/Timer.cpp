#include "core/timer/Timer.h"

#include "engine/Element.h"

namespace PaskTool {

namespace {
// A host destroyed within the frame has not gone yet, but its waits must not fire any more.
eng::Routine WaitThenRun(eng::Behaviour* host, float delay, eng::Callback<> task) {
  co_await eng::Seconds{delay};
  if (!Timer::IsLeaving(*host)) task();
}
}  // namespace

bool Timer::IsLeaving(const eng::Behaviour& b) {
  if (!b.alive() || b.destroyPending()) return true;
  for (const eng::Element* e = b.elementOrNull(); e; e = e->parent())
    if (e->destroyPending()) return true;
  return false;
}

eng::RoutineId Timer::WaitToDo(const eng::Ref<eng::Behaviour>& host, float delay, eng::Callback<> task) {
  _behaviour = host;
  eng::Behaviour* h = host.get();
  if (!h || IsLeaving(*h)) return 0;
  return h->StartRoutine(WaitThenRun(h, delay, std::move(task)));
}

}  // namespace PaskTool
