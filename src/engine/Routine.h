#pragma once
// Frame-stepped routines as C++20 coroutines. A routine belongs to a behaviour and is resumed by the
// world's routine phase; every wait resumes in a later frame than the one it was made in.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = uint64_t;
using InvokeId = uint64_t;

class World;
class Behaviour;

struct NextFrame {};
struct Frames {
  int n = 1;
};
struct Seconds {  // scaled game time
  float s = 0;
};
struct RealSeconds {  // unscaled time
  float s = 0;
};
struct WaitUntil {
  std::function<bool()> pred;
};
struct WaitWhile {
  std::function<bool()> pred;
};

struct RoutineWait {
  enum class Kind { Ready, Frame, Scaled, Real, Until, While, Child } kind = Kind::Ready;
  uint64_t frame = 0;  // earliest frame to resume in
  double until = 0;    // for Scaled and Real
  std::function<bool()> pred;
  RoutineId child = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    World* world = nullptr;
    Behaviour* owner = nullptr;
    RoutineId id = 0;
    RoutineWait wait;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    Awaiter await_transform(NextFrame);
    Awaiter await_transform(Frames f);
    Awaiter await_transform(Seconds s);
    Awaiter await_transform(RealSeconds s);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    // A nested routine: started now on the same owner; the caller waits for its end.
    Awaiter await_transform(Routine child);
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  // Hands the coroutine over to the world, which destroys it when it ends or is stopped.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

}  // namespace eng
