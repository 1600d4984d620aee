/*
 * Keeps tweens in numbered slots and moves them on once a frame. Make takes a slot from the free
 * list and puts it on active_; Step walks that list, adds the frame's time and lets Advance or
 * AdvanceSequence work out the new point, which Show eases and Apply writes. Drop only marks a
 * tween as ended, and the Compact at the end of Step gives its slot back. Callbacks may therefore
 * make and kill tweens in the middle of a step, since no slot is reused until the walk is over.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

ENG_REGISTER(TweenRunner, "TweenRunner") {}

namespace {

constexpr const char* kRunnerName = "Tweens(Auto)";
constexpr uint32_t kNone = UINT32_MAX;

Ref<TweenRunner> g_runner;  // the last runner made or found, to skip the search

Vec3 Lerp(const Vec4& a, const Vec4& b, float f) {
  return Vec3(a) + (Vec3(b) - Vec3(a)) * f;
}

}  // namespace

TweenRunner::TweenRunner() : owner_(World::CurrentOrNull()) {}

TweenRunner::~TweenRunner() = default;

TweenRunner* TweenRunner::CurrentIfAny() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  if (TweenRunner* r = g_runner.get(); r && r->owner_ == w && !r->destroyPending()) return r;
  Element* root = w->persistentScene().FindRoot(kRunnerName);
  TweenRunner* r = root && !root->destroyPending() ? root->GetComponent<TweenRunner>() : nullptr;
  if (r) g_runner = Ref<TweenRunner>(r);
  return r;
}

TweenRunner* TweenRunner::Current() {
  if (TweenRunner* r = CurrentIfAny()) return r;
  if (!World::CurrentOrNull()) {
    Log::Error("Tween", "no world to run tweens in");
    return nullptr;
  }
  Element* e = CreateElement(kRunnerName);
  KeepAcrossScenes(e);
  auto* r = e->AddComponent<TweenRunner>();
  g_runner = Ref<TweenRunner>(r);
  return r;
}

void TweenRunner::OnLateFrame() {
  const FrameTime& t = owner_->time();
  Step(t.delta, t.unscaledDelta, t.frameCount);
}

// ---------------------------------------------------------------- store

uint32_t TweenRunner::Allocate() {
  if (free_.empty()) {
    // Read before the new chunk is added, because capacity() is worked out from the number of
    // chunks.
    const auto first = static_cast<uint32_t>(capacity());
    chunks_.push_back(std::make_unique<Chunk>());
    // Lists sized for the whole store, so that a steady state never grows them.
    free_.reserve(capacity());
    active_.reserve(capacity());
    for (uint32_t i = static_cast<uint32_t>(kChunk); i-- > 0;) free_.push_back(first + i);
    ++growths_;
  }
  uint32_t slot = free_.back();
  free_.pop_back();
  return slot;
}

// Frees a slot together with the tweens its items hold, as a sequence owns its children. Raising
// the generation makes handles to the old tween fail in Find when the slot is used again.
void TweenRunner::Release(uint32_t slot) {
  detail::TweenData& d = At(slot);
  if (!d.used) return;
  for (const detail::SequenceItem& item : d.items)
    if (item.child != kNone) Release(item.child);
  const uint32_t generation = d.generation + 1;
  std::vector<detail::SequenceItem> items = std::move(d.items);
  items.clear();
  d = detail::TweenData{};
  d.generation = generation;
  d.items = std::move(items);  // keeps its room for the next sequence
  free_.push_back(slot);
}

detail::TweenData* TweenRunner::Find(uint32_t slot, uint32_t generation) {
  if (slot >= capacity()) return nullptr;
  detail::TweenData& d = At(slot);
  return d.used && !d.killed && d.generation == generation ? &d : nullptr;
}

Tween TweenRunner::Make(detail::TweenKind kind, Object* target, float duration) {
  // Caught here because std::max below would return the NaN unchanged, its comparison with 0 being
  // false.
  if (std::isnan(duration)) {
    Log::Error("Tween", "a tween was given a duration that is not a number; it ends at once");
    duration = 0;
  }
  const uint32_t slot = Allocate();
  detail::TweenData& d = At(slot);
  d.used = true;
  d.kind = kind;
  d.duration = std::max(duration, 0.f);
  d.perSecond = d.duration > 0 ? 1.0 / d.duration : 0.0;
  // Step passes over a tween while madeFrame is not below the frame number, so one made in frame
  // 10 first moves in frame 11.
  d.madeFrame = owner_ ? owner_->time().frameCount : 0;
  if (target) {
    d.target = target;
    // The shared hold keeps the token itself in memory after the target has gone, so the raw
    // pointer read on each step stays valid.
    d.lifeHold = target->lifeToken();
    d.life = d.lifeHold.get();
  }
  if (active_.size() == active_.capacity()) ++growths_;
  active_.push_back(slot);
  return Tween(this, slot, d.generation);
}

Sequence TweenRunner::MakeSequence() {
  Tween t = Make(detail::TweenKind::Sequence, nullptr, 0);
  Sequence s;
  static_cast<Tween&>(s) = t;
  return s;
}

size_t TweenRunner::activeCount() const {
  size_t n = 0;
  for (uint32_t slot : active_) {
    const detail::TweenData& d = (*chunks_[slot / kChunk])[slot % kChunk];
    if (d.used && !d.killed && !d.nested) ++n;
  }
  return n;
}

// Full running time, with an endless tween counted as one pass. A delay of 0.5, a duration of 2
// and 3 loops give 0.5 + 2 * 3 = 6.5.
double TweenRunner::Length(const detail::TweenData& d) {
  const double passes = d.loops > 0 ? d.loops : 1;
  const double pass = d.kind == detail::TweenKind::Sequence ? d.length : d.duration;
  return d.delay + pass * passes;
}

// Releasing here rather than at the kill keeps a callback's std::function alive while it is still
// running, for instance when OnUpdate kills its own tween.
void TweenRunner::Compact() {
  stale_ = false;
  std::erase_if(active_, [this](uint32_t slot) {
    detail::TweenData& d = At(slot);
    if (!d.used || d.nested) return true;  // released with its sequence, or driven by one
    if (d.killed) {
      Release(slot);
      return true;
    }
    return false;
  });
}

// ---------------------------------------------------------------- stepping

void TweenRunner::Call(const std::function<void()>& fn, const char* what) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string("tween ") + what);
  } catch (...) {
    Log::UnknownException(std::string("tween ") + what);
  }
}

void TweenRunner::TakeStart(detail::TweenData& d) {
  if (d.fromSet) return;
  switch (d.kind) {
    case detail::TweenKind::Position:
    case detail::TweenKind::Jump:
      d.from = Vec4(static_cast<Transform*>(d.subject)->position(), 0);
      break;
    case detail::TweenKind::LocalPosition:
    case detail::TweenKind::LocalJump:
      d.from = Vec4(static_cast<Transform*>(d.subject)->localPosition(), 0);
      break;
    case detail::TweenKind::Scale:
      d.from = Vec4(static_cast<Transform*>(d.subject)->localScale(), 0);
      break;
    case detail::TweenKind::GroupAlpha:
      d.from.x = static_cast<ui::CanvasGroup*>(d.subject)->alpha;
      break;
    case detail::TweenKind::GraphicAlpha:
      d.from.x = static_cast<ui::Graphic*>(d.subject)->color.a;
      break;
    case detail::TweenKind::GraphicColor: {
      const Color& c = static_cast<ui::Graphic*>(d.subject)->color;
      d.from = Vec4(c.r, c.g, c.b, c.a);
      break;
    }
    case detail::TweenKind::Float:
      if (d.getFloat) d.from.x = d.getFloat();
      break;
    case detail::TweenKind::Int:
      if (d.getInt) d.from.x = static_cast<float>(d.getInt());
      break;
    case detail::TweenKind::Sequence:
      break;
  }
}

// Inlined into the steps that call them every frame.
[[gnu::always_inline]] inline void TweenRunner::Apply(detail::TweenData& d, float eased, float linear) {
  switch (d.kind) {
    case detail::TweenKind::Position:
    case detail::TweenKind::LocalPosition: {
      auto* tr = static_cast<Transform*>(d.subject);
      const bool world = d.kind == detail::TweenKind::Position;
      Vec3 v = Lerp(d.from, d.to, eased);
      // Reads the present position and replaces only the masked components, so x and z can be
      // moved by something else while this tween drives y (mask 2).
      if (d.axes != 7) {
        Vec3 now = world ? tr->position() : tr->localPosition();
        for (int a = 0; a < 3; ++a)
          if (d.axes & (1 << a)) now[a] = v[a];
        v = now;
      }
      world ? tr->set_position(v) : tr->set_localPosition(v);
      break;
    }
    case detail::TweenKind::Scale:
      static_cast<Transform*>(d.subject)->set_localScale(Lerp(d.from, d.to, eased));
      break;
    case detail::TweenKind::GroupAlpha:
      static_cast<ui::CanvasGroup*>(d.subject)->alpha = d.from.x + (d.to.x - d.from.x) * eased;
      break;
    case detail::TweenKind::GraphicAlpha:
      static_cast<ui::Graphic*>(d.subject)->color.a = d.from.x + (d.to.x - d.from.x) * eased;
      break;
    case detail::TweenKind::GraphicColor: {
      const Vec4 c = d.from + (d.to - d.from) * eased;
      static_cast<ui::Graphic*>(d.subject)->color = Color{c.x, c.y, c.z, c.w};
      break;
    }
    case detail::TweenKind::Float:
      d.setFloat(d.from.x + (d.to.x - d.from.x) * eased);
      break;
    case detail::TweenKind::Int: {
      double v = std::round(static_cast<double>(d.from.x) + (static_cast<double>(d.to.x) - d.from.x) * eased);
      // An ease that overshoots may leave the range of int, and casting such a double is undefined
      // behaviour.
      v = std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
      d.setInt(static_cast<int>(v));
      break;
    }
    case detail::TweenKind::Jump:
    case detail::TweenKind::LocalJump: {
      auto* tr = static_cast<Transform*>(d.subject);
      Vec3 v = Lerp(d.from, d.to, eased);
      // The arcs follow time, the travel follows the ease.
      const float arcs = linear * static_cast<float>(d.jumps);
      // u is the place within the present arc, and 4u(1 - u) rises from 0 to 1 and falls back.
      // With 2 jumps and power 3, linear 0.25 gives arcs 0.5, u 0.5 and a lift of 3; at linear 1,
      // u is 0 and the lift is gone.
      const float u = arcs - std::floor(arcs);
      v.y += d.power * 4.f * u * (1.f - u);
      d.kind == detail::TweenKind::Jump ? tr->set_position(v) : tr->set_localPosition(v);
      break;
    }
    case detail::TweenKind::Sequence:
      break;
  }
}

bool TweenRunner::Advance(uint32_t slot, detail::TweenData& d, double t) {
  if (d.kind == detail::TweenKind::Sequence) return AdvanceSequence(slot, t);
  d.midPass = false;
  if (t < d.delay) return false;
  if (!d.started) {
    // Set before any callback runs, so that an OnStart which completes this very tween does not
    // start it a second time.
    d.started = true;
    try {
      TakeStart(d);
    } catch (const std::exception& e) {
      Log::Exception(e, "tween value access");
      Drop(d);
    } catch (...) {
      Log::UnknownException("tween value access");
      Drop(d);
    }
    if (d.onStart && !d.killed) Call(d.onStart, "OnStart");
    if (!Alive(d)) return false;
  }
  const double p = t - d.delay;
  bool ended = false;
  double phase = 1;
  // An instant tween has a perSecond of 0, which would leave it in pass 0 for ever in the other
  // branch. An endless one does not end here either and shows its end value on each step.
  if (!(d.duration > 0)) {
    // Every pass is instant; a yoyo with an even number of them ends where it started.
    ended = d.loops >= 0;
    d.oddPass = ended && d.loopType == LoopType::Yoyo && d.loops % 2 == 0;
  } else {
    const double passes = p * d.perSecond;
    double pass;
    if (d.loops > 0 && passes >= d.loops) {
      ended = true;
      pass = d.loops - 1;
    } else {
      // Never negative, so truncation floors; past 2^62 passes the fraction is noise anyway.
      pass = passes < 4.6e18 ? static_cast<double>(static_cast<int64_t>(passes)) : passes;
      phase = passes - pass;
      d.midPass = true;
    }
    // Odd passes of a yoyo run backwards. With a duration of 2 and p = 2.5, passes is 1.25, pass
    // is 1 and phase is 0.25, which Show turns into 0.75.
    d.oddPass = d.loopType == LoopType::Yoyo && pass < 4.6e18 && (static_cast<int64_t>(pass) & 1);
  }
  d.phase = phase;
  if (!Show(d, static_cast<float>(phase))) return false;
  return ended;
}

[[gnu::always_inline]] inline bool TweenRunner::Show(detail::TweenData& d, float phase) {
  const float linear = d.oddPass ? 1.f - phase : phase;
  try {
    Apply(d, EaseFactor(d.ease, linear, d.flashes), linear);
  } catch (const std::exception& e) {
    // A setter that throws leaves the tween broken: it stops.
    Log::Exception(e, "tween value access");
    Drop(d);
  } catch (...) {
    Log::UnknownException("tween value access");
    Drop(d);
  }
  if (d.hasUpdate && !d.killed) Call(d.onUpdate, "OnUpdate");
  if (Alive(d)) return true;
  d.midPass = false;
  return false;
}

void TweenRunner::Step(float dt, float unscaledDt, uint64_t frame) {
  // Tweens made by callbacks during the walk are appended past n and wait for a later frame. An
  // index, unlike an iterator, survives the list being reallocated.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t slot = active_[i];
    detail::TweenData& d = At(slot);
    if (!d.used || d.killed || d.nested || d.madeFrame >= frame) continue;
    if (d.life && !d.life->alive) {
      Drop(d);  // its target is gone: it stops without completing
      continue;
    }
    const float step = d.unscaled ? unscaledDt : dt;
    d.elapsed += step;
    if (d.midPass) {
      // Most steps stay inside a pass: move on from where the last one was.
      d.phase += step * d.perSecond;
      if (d.phase < 1.0) {
        Show(d, static_cast<float>(d.phase));
        continue;
      }
    }
    if (Advance(slot, d, d.elapsed)) Finish(slot);
  }
  if (stale_) Compact();
}

void TweenRunner::RestartPass(uint32_t slot) {
  detail::TweenData& s = At(slot);
  // Back before 0, so that calls placed at time 0 run again. The children keep started set, so
  // later passes reuse their first start values.
  s.previous = -1;
  for (detail::SequenceItem& item : s.items) {
    item.done = false;
    if (item.child != kNone && At(item.child).kind == detail::TweenKind::Sequence) {
      At(item.child).pass = 0;
      RestartPass(item.child);
    }
  }
}

// Each turn of the loop plays one pass, cut off at its end, so a big step finishes a pass before
// the next begins. With a length of 2 and no delay, going from 1.5 to 2.3 first plays up to 2,
// then restarts and plays up to 0.3.
bool TweenRunner::AdvanceSequence(uint32_t slot, double t) {
  detail::TweenData& s = At(slot);
  if (t < s.delay) return false;
  if (!s.started) {
    s.started = true;
    // Items may have been changed since they were added; the pass ends with the last of them.
    for (detail::SequenceItem& item : s.items)
      if (item.child != kNone) {
        item.length = Length(At(item.child));
        s.length = std::max(s.length, item.at + item.length);
      }
    if (s.onStart) {
      Call(s.onStart, "OnStart");
      if (!Alive(s)) return false;
    }
  }
  const double p = t - s.delay;
  const double length = s.length;
  for (int guard = 0;; ++guard) {
    const double local = p - s.pass * length;
    const bool passEnd = local >= length;
    const double upto = passEnd ? length : local;
    const double previous = s.previous;
    // Stored before the items run, so that a call which completes the sequence from inside is not
    // run again by that inner advance in the same pass.
    s.previous = upto;
    for (size_t i = 0; i < s.items.size(); ++i) {
      detail::SequenceItem& item = s.items[i];
      if (item.child == kNone) {
        // The window leaves out its start and takes in its end: a call at 0.5 runs in the step
        // from 0.4 to 0.5, not in the one from 0.5 to 0.6. As previous begins at -1, a call at 0
        // runs too.
        if (previous < item.at && item.at <= upto && item.call) {
          Call(item.call, "sequence call");
          if (!Alive(s)) return false;
        }
        continue;
      }
      // A finished child is left alone for the rest of the pass, so it does not overwrite a later
      // item that moves the same object.
      if (item.done || upto < item.at) continue;
      detail::TweenData& c = At(item.child);
      if (!Alive(c)) {
        item.done = true;
        continue;
      }
      const bool ended = Advance(item.child, upto - item.at);
      if (!Alive(s)) return false;
      if (ended) {
        item.done = true;
        // Unlike Finish, this does not drop the child, which has to run again if the sequence
        // loops; its OnComplete can therefore run once in each pass.
        if (c.onComplete && Alive(c)) {
          Call(c.onComplete, "OnComplete");
          if (!Alive(s)) return false;
        }
      }
    }
    if (!passEnd) break;
    if (s.loops > 0 && s.pass + 1 >= s.loops) {
      if (s.onUpdate) Call(s.onUpdate, "OnUpdate");
      return true;
    }
    ++s.pass;
    RestartPass(slot);
    // Passes of no length are taken one a step; a long stall replays at most this many.
    if (length <= 0 || guard >= 1000) break;
  }
  if (s.onUpdate) {
    Call(s.onUpdate, "OnUpdate");
    if (!Alive(s)) return false;
  }
  return false;
}

// Dropping first makes a kill from inside OnComplete do nothing. The slot is not released yet, so
// onComplete is still there to call.
void TweenRunner::Finish(uint32_t slot) {
  detail::TweenData& d = At(slot);
  if (!Alive(d)) return;
  Drop(d);  // it has ended, whatever its OnComplete does
  if (d.onComplete) Call(d.onComplete, "OnComplete");
}

// ---------------------------------------------------------------- kills

void TweenRunner::Kill(uint32_t slot, bool complete) {
  if (slot >= capacity()) return;
  detail::TweenData& d = At(slot);
  if (!d.used || d.killed) return;
  if (d.nested || !complete || (d.life && !d.life->alive)) {
    Drop(d);  // a tween inside a sequence just drops out of it
    return;
  }
  // An endless tween needs an end before it can be completed. A sequence in pass 3, counted from
  // 0, gets 4 loops and ends with that pass; other kinds get 1 loop.
  if (d.loops < 0) d.loops = d.kind == detail::TweenKind::Sequence ? d.pass + 1 : 1;
  Advance(slot, std::max(Length(d), d.elapsed));
  Finish(slot);
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Walks the whole store rather than active_, so that tweens nested in sequences are found too.
  for (uint32_t slot = 0; slot < capacity(); ++slot) {
    detail::TweenData& d = At(slot);
    if (!d.used || d.killed || d.target != target) continue;
    Kill(slot, complete);
    ++n;
  }
  return n;
}

int TweenRunner::KillAll(bool complete) {
  int n = 0;
  for (uint32_t slot = 0; slot < capacity(); ++slot) {
    detail::TweenData& d = At(slot);
    if (!d.used || d.killed || d.nested) continue;
    Kill(slot, complete);
    ++n;
  }
  return n;
}

// ---------------------------------------------------------------- sequences

bool TweenRunner::Adopt(uint32_t sequence, uint32_t child, double at, bool join) {
  detail::TweenData& s = At(sequence);
  detail::TweenData& c = At(child);
  if (s.started) {
    Log::Error("Tween", "a sequence takes no new items once it has started");
    return false;
  }
  if (c.nested || c.started || c.elapsed > 0 || child == sequence) {
    Log::Error("Tween", "only a fresh tween that is in no sequence can join one");
    return false;
  }
  // Follows the chain of parents upwards; a ring in it would make Release and RestartPass recurse
  // without end.
  for (uint32_t p = s.parent; p != kNone; p = At(p).parent)
    if (p == child) {
      Log::Error("Tween", "a sequence cannot hold a sequence it is part of");
      return false;
    }
  if (c.loops < 0) {
    Log::Warning("Tween", "a tween that loops for ever runs once inside a sequence");
    c.loops = 1;
  }
  if (join) at = s.lastStart;
  // Written this way round, the test turns NaN into 0 as well as negative times.
  if (!(at >= 0)) at = 0;
  c.nested = true;
  stale_ = true;  // leaves the list of top-level tweens
  c.parent = sequence;
  detail::SequenceItem item;
  item.at = at;
  item.length = Length(c);
  item.child = child;
  // Keeps the items sorted by start. upper_bound goes past equal times, so items sharing a start
  // run in the order they were added.
  auto pos = std::upper_bound(s.items.begin(), s.items.end(), at,
                              [](double x, const detail::SequenceItem& i) { return x < i.at; });
  s.items.insert(pos, std::move(item));
  s.lastStart = at;
  s.length = std::max(s.length, at + Length(c));
  return true;
}

void TweenRunner::AddCall(uint32_t sequence, double at, std::function<void()> fn) {
  detail::TweenData& s = At(sequence);
  if (s.started) {
    Log::Error("Tween", "a sequence takes no new items once it has started");
    return;
  }
  if (!(at >= 0)) at = 0;
  detail::SequenceItem item;
  item.at = at;
  item.call = std::move(fn);
  auto pos = std::upper_bound(s.items.begin(), s.items.end(), at,
                              [](double x, const detail::SequenceItem& i) { return x < i.at; });
  s.items.insert(pos, std::move(item));
  s.lastStart = at;
  // A call takes no time but still stretches the sequence: without this, one at 3 in a sequence of
  // length 2 would not be reached.
  s.length = std::max(s.length, at);
}

}  // namespace eng
