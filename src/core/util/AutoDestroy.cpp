#include "core/util/AutoDestroy.h"

#include "engine/Element.h"
#include "engine/ReflectionJson.h"

namespace HollinUtility {

ENG_REGISTER(AutoDestroy, "HollinUtility.AutoDestroy") {
  t.Field("delay", &AutoDestroy::delay).Field("ignoreTimeScale", &AutoDestroy::ignoreTimeScale);
}

namespace {
eng::Routine DestroyLater(eng::Element* e, float delay, bool real) {
  if (real)
    co_await eng::RealSeconds{delay};
  else
    co_await eng::Seconds{delay};
  eng::Destroy(e);  // the routine stops with its element, so `e` is still there
}
}  // namespace

void AutoDestroy::OnFirstRun() {
  StartRoutine(DestroyLater(&element(), delay, ignoreTimeScale));
}

}  // namespace HollinUtility
