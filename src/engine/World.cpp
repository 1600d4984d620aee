/*
 * Runs the engine's frame loop and owns everything that lives between frames: scenes, deferred
 * destruction, routines and delayed calls. Frame drives it all, and user code called along the way
 * may register, stop, cancel or destroy things in the middle of a loop. The lists are therefore
 * walked by index, entries are nulled or marked done instead of erased, and compaction comes once
 * the loops are over. Destroying an object runs its hooks before its memory goes, and a scene load
 * destroys the old roots before building the new ones.
 */
#include "engine/World.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Element.h"
#include "engine/GuardedCall.h"
#include "engine/JsonGuard.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"

namespace eng {
namespace {
// Top of a chain of worlds: each constructor saves the pointer it finds in previous_, and the
// destructor puts it back.
World* g_current = nullptr;
}

// The position of a definition in sceneDefs_ is its build index, so entries are replaced in place
// and not reordered.
struct World::SceneDef {
  std::string name;
  nlohmann::json data;
};

// Both scenes exist from the start, so active_ and persistent_ can be dereferenced before any
// load. Index -1 marks them as having no registered definition.
World::World() {
  previous_ = g_current;
  g_current = this;
  active_ = std::make_unique<Scene>("Untitled", -1);
  persistent_ = std::make_unique<Scene>("KeptAcrossScenes", -1);
}

// Shutdown comes before g_current is restored, so hooks that run during teardown still find this
// world through Current().
World::~World() {
  Shutdown();
  if (g_current == this) g_current = previous_;
}

// Aborts when there is no world, so the reference is valid for callers; code that may run without
// one uses CurrentOrNull.
World& World::Current() {
  if (!g_current) {
    Log::Error("World", "no world exists");
    std::abort();
  }
  return *g_current;
}

World* World::CurrentOrNull() {
  return g_current;
}

// ---------------------------------------------------------------- frame

void World::Frame(double realDt) {
  if (shutDown_) return;
  if (realDt < 0) realDt = 0;
  // The input phase comes before the clock moves, so services still see the previous frame's
  // number and delta here. The size is read again on each pass, so a service added by another is
  // reached in the same phase.
  for (size_t i = 0; i < services_.size(); ++i)
    if (auto* s = services_[i]) GuardedCall([] { return "input phase"; }, [s] { s->OnInputPhase(); });

  time_.unscaledDelta = static_cast<float>(realDt);
  time_.realTime += realDt;
  // The cap applies before the scale, and only to scaled time. With maximumDelta 1/3 and timeScale
  // 2, a frame of 0.5 s gives delta 0.667, while realTime still advances by 0.5.
  time_.delta = std::min(static_cast<float>(realDt), time_.maximumDelta) * time_.timeScale;
  time_.time += time_.delta;
  ++time_.frameCount;

  RunFirstRuns();
  RunFrameHooks(false);
  RunInvokes();
  RunRoutines();
  RunFrameHooks(true);

  for (size_t i = 0; i < services_.size(); ++i)
    if (auto* s = services_[i]) GuardedCall([] { return "UI phase"; }, [s] { s->OnUiPhase(); });

  // Destroys queued during the frame finish before a scene load, so the load doesn't meet
  // half-removed objects.
  ProcessDestroys();
  if (pendingScene_ >= 0) {
    // The request is cleared before the load, so a LoadScene call made by a hook or listener
    // during it is kept and served at the end of the next frame.
    int index = std::exchange(pendingScene_, -1);
    DoLoadScene(index);
  }
  // Runs after the destroys and the load, since both can leave empty slots, and outside the loops
  // that walk behaviours_ by index.
  CompactBehaviours();
  if (invokesDirty_) {
    // Erasing waits until here because RunInvokes holds an index and a reference into the deque
    // while callbacks run.
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.done; });
    invokesDirty_ = false;
  }
  for (size_t i = 0; i < services_.size(); ++i)
    if (auto* s = services_[i]) GuardedCall([] { return "end of frame"; }, [s] { s->OnEndOfFrame(); });
}

void World::RunFirstRuns() {
  // Behaviours enabled during this phase joined this frame, so they wait for the next.
  for (size_t i = 0; i < firstRuns_.size(); ++i) {
    Behaviour* b = firstRuns_[i];
    if (!b) continue;
    // A behaviour disabled or doomed before its first run leaves the queue. Clearing
    // firstRunQueued_ records that it is no longer listed.
    if (!b->hookEnabled_ || b->destroyPending()) {
      b->firstRunQueued_ = false;
      firstRuns_[i] = nullptr;
      continue;
    }
    // An entry that is too new stays queued: with enabledFrame_ 7 it is passed over in frame 7 and
    // runs in frame 8.
    if (b->enabledFrame_ >= time_.frameCount) continue;
    // The flags and the slot are settled before the hook runs, so a hook that throws is not run
    // again, and one that destroys its own behaviour leaves no stale pointer here.
    b->firstRunQueued_ = false;
    b->firstRunDone_ = true;
    firstRuns_[i] = nullptr;
    GuardedCall([b] { return "OnFirstRun of " + DescribeObject(b); }, [b] { b->OnFirstRun(); });
  }
  std::erase(firstRuns_, nullptr);
}

void World::RunFrameHooks(bool late) {
  // The count is fixed up front, so behaviours registered by a hook wait for a later pass. Those
  // unregistered meanwhile show up as null slots.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // A behaviour on its way out still exists but no longer takes part in frames.
    if (!b || !b->hookEnabled_ || !b->firstRunDone_ || b->destroyPending()) continue;
    GuardedCall([b, late] { return (late ? "OnLateFrame of " : "OnFrame of ") + DescribeObject(b); },
                [b, late] { late ? b->OnLateFrame() : b->OnFrame(); });
  }
}

void World::RunInvokes() {
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeEntry& e = invokes_[i];
    // The frame test keeps a call with zero delay from running in the frame that made it: added by
    // an OnFrame in frame 5, it runs in frame 6 at the earliest.
    if (e.done || e.frameMade >= time_.frameCount || e.due > time_.time) continue;
    // The state is updated before the call, so it holds even if the callable throws or cancels
    // itself. A repeating entry moves on from its due time, not from the current time, and runs at
    // most once per frame: due at 1.0 with interval 0.5 and run at 1.2, it is next due at 1.5.
    if (e.interval < 0) {
      e.done = true;
      invokesDirty_ = true;
    } else {
      e.due += e.interval;
    }
    Behaviour* owner = e.owner;
    GuardedCall([owner] { return "invocation of " + DescribeObject(owner); }, [&e] { e.fn(); });
    // A one-shot's callable may hold captures that should not outlive the call.
    if (invokes_[i].done) invokes_[i].fn = nullptr;
  }
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Behaviour* owner, Routine r, RoutineId parent) {
  Routine::Handle h = r.Release();
  if (!h) return 0;
  RoutineId id = nextRoutineId_++;
  auto& p = h.promise();
  // The await_transform overloads read world, owner and id from the promise, so these must be set
  // before the first resume.
  p.world = this;
  p.owner = owner;
  p.id = id;
  RoutineEntry entry;
  entry.id = id;
  entry.owner = owner;
  entry.h = h;
  entry.parent = parent;
  routines_.push_back(std::move(entry));
  ResumeRoutine(routines_.size() - 1);
  return id;
}

void World::ResumeRoutine(size_t index) {
  RoutineEntry& e = routines_[index];
  // While this flag is set, a stop only leaves a request, because destroying a coroutine that is
  // executing is undefined behaviour. The request is carried out below, once the coroutine has
  // suspended.
  e.running = true;
  ++routineDepth_;
  e.h.resume();
  --routineDepth_;
  e.running = false;
  auto& p = e.h.promise();
  // The stored exception is thrown again inside GuardedCall so that it is handled like one from
  // any other hook; the routine then ends.
  if (p.exception) {
    GuardedCall([&e] { return "routine of " + DescribeObject(e.owner); },
                [&p] { std::rethrow_exception(p.exception); });
    p.exception = nullptr;
    FinishRoutine(index);
  } else if (e.h.done() || e.stopRequested) {
    FinishRoutine(index);
  }
}

// Ends a routine whether it completed, failed or was stopped. It stops the child this one waits
// for and wakes a parent waiting for this one. The entry stays in the deque, marked done, until
// CompactRoutines.
void World::FinishRoutine(size_t index) {
  RoutineEntry& e = routines_[index];
  if (e.done) return;
  e.done = true;
  RoutineId child = 0;
  if (e.h) {
    const RoutineWait& w = e.h.promise().wait;
    // The child's id is copied out first, because destroying the coroutine frees the promise that
    // w refers to.
    if (w.kind == RoutineWait::Kind::Child) child = w.child;
    e.h.destroy();
    e.h = {};
  }
  RoutineId id = e.id;
  RoutineId parent = e.parent;
  // This entry is already marked done, so when the child finishes, FindRoutine passes over it and
  // no freed promise is touched.
  if (child) StopRoutine(child);
  if (parent) {
    if (RoutineEntry* pe = FindRoutine(parent); pe && pe->h) {
      RoutineWait& pw = pe->h.promise().wait;
      // Waking only changes the wait; RunRoutines does the resuming. A parent sits before its
      // child in the deque, so a child that finishes in its own turn has its parent resumed in the
      // next frame.
      if (pw.kind == RoutineWait::Kind::Child && pw.child == id) pw.kind = RoutineWait::Kind::Ready;
    }
  }
}

World::RoutineEntry* World::FindRoutine(RoutineId id) {
  for (auto& e : routines_)
    if (e.id == id && !e.done) return &e;
  return nullptr;
}

bool World::WaitOver(const RoutineWait& w) const {
  using K = RoutineWait::Kind;
  if (w.kind == K::Ready) return true;
  // A child wait is ended by FinishRoutine, not by polling. For the rest, the frame test comes
  // first, so a predicate isn't called in the frame that began the wait.
  if (w.kind == K::Child || time_.frameCount < w.frame) return false;
  switch (w.kind) {
    case K::Frame:
      return true;
    case K::Scaled:
      return time_.time >= w.until;
    case K::Real:
      return time_.realTime >= w.until;
    case K::Until:
      // An empty predicate ends the wait at once, here and for While, instead of blocking for
      // good.
      return !w.pred || w.pred();
    case K::While:
      return !w.pred || !w.pred();
    default:
      return false;
  }
}

void World::RunRoutines() {
  ++routineDepth_;
  // Routines started during this pass have already run to their first wait, so they are left out
  // until the next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.done || e.running || !e.h) continue;
    bool over = false;
    // A condition may stop its own routine: mark it running so the stop waits until the check is done.
    e.running = true;
    // The predicate is user code and may throw; a failed check ends the routine, which would
    // otherwise fail again every frame.
    const bool failed = !GuardedCall([&e] { return "routine wait of " + DescribeObject(e.owner); },
                                     [&] { over = WaitOver(e.h.promise().wait); });
    RoutineEntry& after = routines_[i];
    after.running = false;
    if (failed || after.stopRequested)
      FinishRoutine(i);
    else if (over)
      ResumeRoutine(i);
  }
  --routineDepth_;
  CompactRoutines();
}

void World::CompactRoutines() {
  // Erasing shifts the indices that resumes further up the call stack still use, so it is put off
  // until none is under way.
  if (routineDepth_ != 0) return;
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.done; });
}

void World::StopRoutine(RoutineId id) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.id != id || e.done) continue;
    if (e.running)
      e.stopRequested = true;
    else
      FinishRoutine(i);
    return;
  }
}

void World::StopRoutinesOf(Behaviour* owner) {
  // Covers the owner's routines by index, since finishing one may stop its child elsewhere in the
  // deque. Entries already done by then are skipped.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.owner != owner || e.done) continue;
    if (e.running)
      e.stopRequested = true;
    else
      FinishRoutine(i);
  }
}

// False for a finished routine and equally for an id that was compacted away or never given out.
bool World::RoutineRunning(RoutineId id) const {
  for (auto& e : routines_)
    if (e.id == id) return !e.done;
  return false;
}

size_t World::routineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.done; }));
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = {};
  wait.kind = RoutineWait::Kind::Frame;
  wait.frame = world->time_.frameCount + 1;
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(Frames f) {
  wait = {};
  wait.kind = RoutineWait::Kind::Frame;
  // Counts below 1 are raised to 1. Frames 3 awaited in frame 10 resumes in frame 13, and 0
  // resumes in frame 11.
  wait.frame = world->time_.frameCount + static_cast<uint64_t>(std::max(1, f.n));
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(Seconds s) {
  wait = {};
  wait.kind = RoutineWait::Kind::Scaled;
  // Even a wait of zero seconds lasts until the next frame. The deadline is in scaled time, so it
  // stands still while timeScale is 0; the RealSeconds overload is not affected by that.
  wait.frame = world->time_.frameCount + 1;
  wait.until = world->time_.time + s.s;
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(RealSeconds s) {
  wait = {};
  wait.kind = RoutineWait::Kind::Real;
  wait.frame = world->time_.frameCount + 1;
  wait.until = world->time_.realTime + s.s;
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = RoutineWait::Kind::Until;
  wait.frame = world->time_.frameCount + 1;
  wait.pred = std::move(w.pred);
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  wait = {};
  wait.kind = RoutineWait::Kind::While;
  wait.frame = world->time_.frameCount + 1;
  wait.pred = std::move(w.pred);
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine child) {
  if (!child.valid()) return {true};
  RoutineId cid = world->StartRoutine(owner, std::move(child), id);
  // A child that ended without suspending finished before this wait was set, so nothing would wake
  // the parent later. It must go on directly.
  if (!world->RoutineRunning(cid)) return {true};
  wait = {};
  wait.kind = RoutineWait::Kind::Child;
  wait.child = cid;
  return {false};
}

// ---------------------------------------------------------------- invocations

InvokeId World::AddInvoke(Behaviour* owner, std::function<void()> fn, float delay, float interval) {
  if (!fn) return 0;
  InvokeEntry e;
  e.id = nextInvokeId_++;
  e.owner = owner;
  e.fn = std::move(fn);
  // A negative delay counts as zero. The due time is in scaled seconds, so timeScale slows these
  // calls as well.
  e.due = time_.time + std::max(0.f, delay);
  e.interval = interval;
  e.frameMade = time_.frameCount;
  invokes_.push_back(std::move(e));
  return invokes_.back().id;
}

void World::CancelInvoke(InvokeId id) {
  for (auto& e : invokes_)
    if (e.id == id && !e.done) {
      // Only marks the entry and leaves fn alone, because the call may come from inside that very
      // callable.
      e.done = true;
      invokesDirty_ = true;
    }
}

void World::CancelInvokesOf(Behaviour* owner) {
  for (auto& e : invokes_)
    if (e.owner == owner && !e.done) {
      e.done = true;
      invokesDirty_ = true;
    }
}

// ---------------------------------------------------------------- behaviours and destruction

void World::RegisterBehaviour(Behaviour* b) {
  b->worldIndex_ = behaviours_.size();
  behaviours_.push_back(b);
}

// The stored index finds the slot without a search. The slot is nulled, not erased, so that loops
// in progress and the other behaviours' indices stay right.
void World::UnregisterBehaviour(Behaviour* b) {
  if (b->worldIndex_ < behaviours_.size() && behaviours_[b->worldIndex_] == b) {
    behaviours_[b->worldIndex_] = nullptr;
    ++freeSlots_;
  }
  if (b->firstRunQueued_)
    std::replace(firstRuns_.begin(), firstRuns_.end(), b, static_cast<Behaviour*>(nullptr));
  b->world_ = nullptr;
}

void World::QueueFirstRun(Behaviour* b) {
  firstRuns_.push_back(b);
}

// Closes the gaps and keeps the order: [A, null, C] becomes [A, C], and C's worldIndex_ drops from
// 2 to 1.
void World::CompactBehaviours() {
  if (freeSlots_ == 0) return;
  size_t w = 0;
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    if (Behaviour* b = behaviours_[i]) {
      b->worldIndex_ = w;
      behaviours_[w++] = b;
    }
  }
  behaviours_.resize(w);
  freeSlots_ = 0;
}

// Marks everything below the element but not the element itself, which the caller has already
// marked. An explicit stack replaces recursion, and reusing the caller's vector keeps its capacity
// between calls.
void World::MarkSubtreePending(Element& e, std::vector<Element*>& stack) {
  stack.clear();
  stack.push_back(&e);
  while (!stack.empty()) {
    Element* cur = stack.back();
    stack.pop_back();
    for (auto& c : cur->components_) c->destroyPending_ = true;
    for (auto& k : cur->children_) {
      k->destroyPending_ = true;
      stack.push_back(k.get());
    }
  }
}

void World::QueueDestroy(Object* o) {
  // Something already pending is not queued again, which also covers objects inside a subtree that
  // was queued earlier.
  if (!o || !o->alive() || o->destroyPending_) return;
  o->destroyPending_ = true;
  // The subtree goes with it: its behaviours leave the frame now, as the element's own would.
  if (auto* e = dynamic_cast<Element*>(o)) MarkSubtreePending(*e, markStack_);
  // The token outlives the object, so ProcessDestroys can tell that something queued here was
  // freed earlier along with its parent.
  destroyQueue_.emplace_back(o, o->lifeToken());
}

void World::ProcessDestroys() {
  while (!destroyQueue_.empty()) {
    // Hooks may queue more while a batch is worked through. Swapping keeps the iterated vector
    // unchanged, and the outer loop handles the new entries in the same call.
    destroyBatch_.swap(destroyQueue_);
    for (auto& [o, token] : destroyBatch_)
      if (token->alive) DestroyNow(o);
    destroyBatch_.clear();
  }
}

void World::DestroyNow(Object* o) {
  if (!o || !o->alive()) return;
  if (auto* e = dynamic_cast<Element*>(o))
    DestroyElementNow(e);
  else if (auto* c = dynamic_cast<Component*>(o))
    DestroyComponentNow(c);
  else
    Log::Warning("World", "Destroy of an object that is neither element nor component: " + o->name());
}

// Hooks may destroy or move children while the tree is walked. Callers go through this copy and
// skip a child that is gone or has another parent by now.
std::vector<Ref<Element>> World::ChildrenSnapshot(const Element& e) {
  std::vector<Ref<Element>> out;
  out.reserve(e.children_.size());
  for (auto& c : e.children_) out.emplace_back(c.get());
  return out;
}

void World::DisableTree(Element* e) {
  e->destroyPending_ = true;
  auto& comps = e->components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    c->destroyPending_ = true;
    c->EngineDestroying();
  }
  for (auto& ref : ChildrenSnapshot(*e))
    if (Element* k = ref.get(); k && k->parent_ == e) DisableTree(k);
}

// Works from the leaves up, so a child's OnDestroyed runs before its parent's, whereas DisableTree
// goes from the parent down.
void World::DestroyedHooks(Element* e) {
  for (auto& ref : ChildrenSnapshot(*e))
    if (Element* k = ref.get(); k && k->parent_ == e) DestroyedHooks(k);
  auto& comps = e->components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->created_) continue;
    c->created_ = false;  // OnDestroyed runs once even if destruction re-enters
    GuardedCall([c] { return "OnDestroyed of " + DescribeObject(c); }, [c] { c->OnDestroyed(); });
  }
}

void World::DestroyElementNow(Element* e) {
  // Every OnDisabled of the subtree runs before any OnDestroyed.
  DisableTree(e);
  DestroyedHooks(e);
  // Detaching hands over ownership, so the subtree is freed only after all its hooks have run and
  // it has left its owner's list.
  std::unique_ptr<Element> self = e->DetachFromOwner();
  if (!self) {
    Log::Error("World", "cannot free an element that nothing owns: " + e->name());
    return;
  }
  self.reset();
}

void World::DestroyComponentNow(Component* c) {
  c->destroyPending_ = true;
  c->EngineDestroying();
  if (c->created_) {
    c->created_ = false;
    GuardedCall([c] { return "OnDestroyed of " + DescribeObject(c); }, [c] { c->OnDestroyed(); });
  }
  Element& owner = *c->element_;
  auto& comps = owner.components_;
  // The search comes after the hooks, since those may have changed the component list.
  for (size_t i = 0; i < comps.size(); ++i) {
    if (comps[i].get() == c) {
      // Ownership moves to a local first, so the component is released only after the list is
      // whole again.
      auto keep = std::move(comps[i]);
      comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, nlohmann::json data) {
  // Registering a known name swaps its document but keeps its index, so build indices handed out
  // before remain valid.
  for (auto& d : sceneDefs_)
    if (d.name == name) {
      d.data = std::move(data);
      return;
    }
  sceneDefs_.push_back({std::move(name), std::move(data)});
}

bool World::RegisterBuildScenes() {
  const TextAsset* list = Resources::Load<TextAsset>("Scenes/BuildList");
  if (!list) {
    Log::Error("Scene", "build list \"Scenes/BuildList\" not found");
    return false;
  }
  nlohmann::json names = ParseOutsideJson(list->text());
  if (!names.is_array()) {
    Log::Error("Scene", "build list is not a JSON array of scene names");
    return false;
  }
  bool ok = true;
  for (auto& n : names) {
    if (!n.is_string()) {
      ok = false;
      continue;
    }
    std::string name = n.get<std::string>();
    const SceneAsset* doc = Resources::Load<SceneAsset>("Scenes/" + name);
    nlohmann::json data = doc ? doc->data() : nlohmann::json();
    if (!data.is_object()) {
      Log::Error("Scene", "scene \"" + name + "\" is missing or not a JSON object");
      ok = false;
      // A missing scene is still registered, with an empty document, so that later ones keep their
      // place. If B is missing from the list A, B, C in a new world, C still gets index 2. An
      // entry that is not a string gets no index.
      data = nlohmann::json::object();
    }
    RegisterScene(name, std::move(data));
  }
  return ok;
}

int World::SceneIndex(std::string_view name) const {
  for (size_t i = 0; i < sceneDefs_.size(); ++i)
    if (sceneDefs_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool World::LoadScene(std::string_view name) {
  int i = SceneIndex(name);
  if (i < 0) {
    Log::Error("Scene", "cannot load unknown scene \"" + std::string(name) + "\"");
    return false;
  }
  // Only one request is held: with several calls in a frame, the last valid one wins.
  pendingScene_ = i;
  return true;
}

bool World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneDefs_.size())) {
    Log::Error("Scene", "cannot load scene with build index " + std::to_string(buildIndex));
    return false;
  }
  pendingScene_ = buildIndex;
  return true;
}

bool World::LoadSceneImmediate(std::string_view name) {
  int i = SceneIndex(name);
  if (i < 0) {
    Log::Error("Scene", "cannot load unknown scene \"" + std::string(name) + "\"");
    return false;
  }
  DoLoadScene(i);
  return true;
}

// Takes the front root again each time because a hook may add or remove roots. Roots added during
// teardown are destroyed too.
void World::DestroySceneRoots(Scene& s) {
  while (!s.roots_.empty()) DestroyElementNow(s.roots_.front().get());
}

void World::DoLoadScene(int index) {
  const SceneDef& def = sceneDefs_[static_cast<size_t>(index)];
  DestroySceneRoots(*active_);
  // Teardown hooks may have queued further destroys; these must run while the old scene object
  // still exists.
  ProcessDestroys();
  active_ = std::make_unique<Scene>(def.name, index);
  BuildScene(*active_, def.data);
  Log::Info("Scene", "loaded \"" + def.name + "\" (" + std::to_string(index) + ")");
  // Listeners may add or remove listeners: call those present now, unless removed on the way.
  std::vector<int> ids;
  for (auto& [id, fn] : sceneLoaded_) ids.push_back(id);
  for (int id : ids) {
    auto it =
        std::find_if(sceneLoaded_.begin(), sceneLoaded_.end(), [id](const auto& p) { return p.first == id; });
    if (it == sceneLoaded_.end()) continue;
    // The copy keeps the callable alive if the listener removes itself during the call.
    auto fn = it->second;
    GuardedCall([&] { return "scene-loaded listener for " + def.name; }, [&] { fn(*active_); });
  }
}

int World::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
  int id = nextListenerId_++;
  sceneLoaded_.emplace_back(id, std::move(fn));
  return id;
}

void World::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoaded_, [id](const auto& p) { return p.first == id; });
}

// ---------------------------------------------------------------- application

void World::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->created()) continue;
    GuardedCall([b] { return "OnApplicationPause of " + DescribeObject(b); },
                [b, paused] { b->OnApplicationPause(paused); });
  }
  for (size_t i = 0; i < services_.size(); ++i)
    if (auto* s = services_[i])
      GuardedCall([] { return "service pause"; }, [s, paused] { s->OnApplicationPause(paused); });
}

void World::Shutdown() {
  if (shutDown_) return;
  // Set before any hook runs, so a hook that calls Shutdown or Frame gets an immediate return.
  shutDown_ = true;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->created()) continue;
    GuardedCall([b] { return "OnApplicationQuit of " + DescribeObject(b); }, [b] { b->OnApplicationQuit(); });
  }
  DestroySceneRoots(*active_);
  DestroySceneRoots(*persistent_);
  ProcessDestroys();
  // Services hear of the quit last, so that a flush sees what the teardown hooks wrote.
  for (size_t i = 0; i < services_.size(); ++i)
    if (auto* s = services_[i]) GuardedCall([] { return "service quit"; }, [s] { s->OnApplicationQuit(); });
  // Routines still left are finished here, which destroys their coroutines before the entries are
  // dropped.
  for (size_t i = 0; i < routines_.size(); ++i) FinishRoutine(i);
  routines_.clear();
  invokes_.clear();
}

// Null and repeated services are ignored, so a service gets each phase once.
void World::AddService(IWorldService* s) {
  if (s && std::find(services_.begin(), services_.end(), s) == services_.end()) services_.push_back(s);
}

void World::RemoveService(IWorldService* s) {
  // The slot is nulled so that a service can remove itself, or another, during a phase without
  // shifting the ones still to be called.
  std::replace(services_.begin(), services_.end(), s, static_cast<IWorldService*>(nullptr));
}

}  // namespace eng
