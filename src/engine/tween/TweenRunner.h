#pragma once
// The tween engine's store and clock: a behaviour on a persistent element "Tweens(Auto)", made on the
// first use in each world. It steps every tween in the late-frame phase, after OnFrame, invocations
// and routines, so that whatever game code changed in a frame is overridden by the running tweens
// before the UI phase draws it. A tween takes its first step in the frame after the one it was made
// in (like invocations and routine waits), with that frame's full delta.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class Transform;
namespace ui {
class Graphic;
class CanvasGroup;
}  // namespace ui

namespace detail {

enum class TweenKind : uint8_t {
  Position,       // world position of a transform
  LocalPosition,  // local position of a transform
  Scale,          // local scale
  GroupAlpha,     // a canvas group's alpha
  GraphicAlpha,   // a UI graphic's alpha, keeping its colour
  GraphicColor,   // a UI graphic's whole colour
  Float,          // a float by getter and setter
  Int,            // an int by getter and setter
  Jump,           // world position with arcs
  LocalJump,      // local position with arcs
  Sequence,
};

struct SequenceItem {
  double at = 0;
  double length = 0;
  uint32_t child = UINT32_MAX;  // slot of the tween, or none for a call
  bool done = false;            // finished in this pass
  std::function<void()> call;
};

struct TweenData {
  // What every step reads, packed into the first two cache lines.
  uint32_t generation = 1;
  bool used = false;
  bool killed = false;
  bool nested = false;   // driven by a sequence
  bool started = false;  // start value taken
  bool fromSet = false;
  bool unscaled = false;
  bool hasUpdate = false;  // onUpdate is set
  bool midPass = false;    // inside a pass: the next step may just add to `phase`
  bool oddPass = false;    // a yoyo's way back
  TweenKind kind = TweenKind::Float;
  uint8_t axes = 7;  // position components written (bits x, y, z)
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  int flashes = 1;
  int loops = 1;
  int jumps = 1;
  float duration = 0;
  float delay = 0;
  double perSecond = 0;  // passes per second, 1 / duration
  double elapsed = 0;    // since its first step, delay included
  double phase = 0;      // how far through the present pass, 0..1
  uint64_t madeFrame = 0;
  LifeToken* life = nullptr;  // the target's, read every step
  void* subject = nullptr;    // the transform, graphic or group written
  Vec4 from{0}, to{0};
  float power = 0;
  uint32_t parent = UINT32_MAX;
  Object* target = nullptr;
  // Sequences.
  int pass = 0;
  double previous = -1;  // the time line reached so far in this pass; -1 before its start
  double length = 0;
  double lastStart = 0;  // where the item added last starts, for Join
  std::vector<SequenceItem> items;
  // Set when made.
  std::shared_ptr<LifeToken> lifeHold;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<int()> getInt;
  std::function<void(int)> setInt;
  std::function<void()> onStart, onUpdate, onComplete;
};

}  // namespace detail

class TweenRunner : public Behaviour {
 public:
  ENG_OBJECT(TweenRunner, Behaviour)
  TweenRunner();
  ~TweenRunner() override;

  // The runner of the current world, made on first use; null when there is no world.
  static TweenRunner* Current();
  // The runner of the current world if it exists; never makes one.
  static TweenRunner* CurrentIfAny();

  void OnLateFrame() override;
  // One step of every tween: `dt` for scaled tweens, `unscaledDt` for the others.
  void Step(float dt, float unscaledDt, uint64_t frame);

  // A new tween of that kind, to be filled in by the factory.
  Tween Make(detail::TweenKind kind, Object* target, float duration);
  Sequence MakeSequence();

  detail::TweenData* Find(uint32_t slot, uint32_t generation);
  void Kill(uint32_t slot, bool complete);
  int KillTarget(const Object* target, bool complete);
  int KillAll(bool complete);

  // Top-level tweens that are running (sequences count once).
  size_t activeCount() const;
  // Slots in store; it grows by chunks and never shrinks.
  size_t capacity() const { return chunks_.size() * kChunk; }
  // How many times the store or its lists had to grow.
  uint64_t growths() const { return growths_; }

  // Used by Sequence.
  bool Adopt(uint32_t sequence, uint32_t child, double at, bool join);
  void AddCall(uint32_t sequence, double at, std::function<void()> fn);

 private:
  static constexpr size_t kChunk = 64;
  using Chunk = std::array<detail::TweenData, kChunk>;

  detail::TweenData& At(uint32_t slot) { return (*chunks_[slot / kChunk])[slot % kChunk]; }
  uint32_t Allocate();
  void Release(uint32_t slot);
  // Sets the tween to its state at `t` seconds of its own time; true when it has ended.
  bool Advance(uint32_t slot, double t) { return Advance(slot, At(slot), t); }
  bool Advance(uint32_t slot, detail::TweenData& d, double t);
  bool AdvanceSequence(uint32_t slot, double t);
  // Makes the next pass of a sequence run its items again (inner sequences too).
  void RestartPass(uint32_t slot);
  void TakeStart(detail::TweenData& d);
  // Eases and applies a point of the present pass, then OnUpdate; false when the tween is gone.
  bool Show(detail::TweenData& d, float phase);
  void Apply(detail::TweenData& d, float eased, float linear);
  void Finish(uint32_t slot);
  void Call(const std::function<void()>& fn, const char* what);
  static double Length(const detail::TweenData& d);
  // Stops it for good; its slot is freed by the next compaction.
  void Drop(detail::TweenData& d) {
    d.killed = true;
    stale_ = true;
  }
  bool Alive(const detail::TweenData& d) const { return !d.killed && (!d.life || d.life->alive); }
  void Compact();

  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;
  uint64_t growths_ = 0;
  bool stale_ = false;  // something was dropped or nested since the last compaction
  World* owner_ = nullptr;
};

}  // namespace eng
