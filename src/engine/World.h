#pragma once
// The world owns the scenes and runs the frame:
//  1 input edges        2 time advance        3 first runs         4 OnFrame
//  5 due invocations    6 routines resume     7 OnLateFrame        8 UI update (services)
//  9 end of frame: deferred destroys, then a pending scene load (old destroyed, new built, loaded event)
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GuardedCall.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace eng {

class Behaviour;
class Component;
class Element;
class Object;
struct LifeToken;

// Engine subsystems (input, UI, persistence) that hook into fixed points of the frame.
class IWorldService {
 public:
  virtual ~IWorldService() = default;
  virtual void OnInputPhase() {}
  virtual void OnUiPhase() {}
  virtual void OnEndOfFrame() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
};

struct FrameTime {
  double time = 0;          // scaled seconds since start
  double realTime = 0;      // unscaled seconds since start
  float delta = 0;          // scaled frame time
  float unscaledDelta = 0;  // real frame time
  float timeScale = 1;
  float maximumDelta = 1.f / 3.f;  // a stalled frame does not jump game timers further than this
  uint64_t frameCount = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  void Frame(double realDt);

  // ---- time ----
  const FrameTime& time() const { return time_; }
  void set_timeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  void set_maximumDelta(float s) { time_.maximumDelta = s; }

  // ---- scenes ----
  // Scenes by name and build index: data is a scene document (see Template.h).
  void RegisterScene(std::string name, nlohmann::json data);
  // Registers every scene of the build list resource "Scenes/BuildList" (names in index order,
  // each scene document at "Scenes/<name>"). Returns false when the list is missing or bad.
  bool RegisterBuildScenes();
  int SceneIndex(std::string_view name) const;
  // Deferred to the end of the frame; returns false for an unknown scene.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // At once; for start-up and tests.
  bool LoadSceneImmediate(std::string_view name);
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  int AddSceneLoadedListener(std::function<void(Scene&)> fn);
  void RemoveSceneLoadedListener(int id);

  // ---- application ----
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // A non-zero code says the run failed (the boot could not start); the program exits with it.
  void RequestQuit(int exitCode = 0) {
    quitRequested_ = true;
    if (exitCode != 0) exitCode_ = exitCode;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }
  // Quit hooks, then everything is destroyed with its hooks. Idempotent.
  void Shutdown();

  void AddService(IWorldService* s);
  void RemoveService(IWorldService* s);

  // ---- checks on the object model ----
  size_t behaviourCount() const { return behaviours_.size() - freeSlots_; }
  bool RoutineRunning(RoutineId id) const;
  size_t routineCount() const;

 private:
  // The object model's plumbing: game code goes through Behaviour (routines, invocations),
  // Destroy and DestroyImmediate, never through these.
  friend class Behaviour;
  friend class Routine;
  friend struct Routine::promise_type;
  friend void Destroy(Object* o);
  friend void DestroyImmediate(Object* o);

  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  void QueueFirstRun(Behaviour* b);
  void QueueDestroy(Object* o);
  void DestroyNow(Object* o);

  RoutineId StartRoutine(Behaviour* owner, Routine r, RoutineId parent = 0);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(Behaviour* owner);

  InvokeId AddInvoke(Behaviour* owner, std::function<void()> fn, float delay, float interval);
  void CancelInvoke(InvokeId id);
  void CancelInvokesOf(Behaviour* owner);

  struct RoutineEntry {
    RoutineId id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle h;
    RoutineId parent = 0;  // the routine waiting for this one
    bool running = false;
    bool stopRequested = false;
    bool done = false;
  };
  struct InvokeEntry {
    InvokeId id = 0;
    Behaviour* owner = nullptr;
    std::function<void()> fn;
    double due = 0;
    float interval = -1;  // below 0: once
    uint64_t frameMade = 0;
    bool done = false;
  };
  struct SceneDef;  // holds its document, so is defined where the JSON library is

  void RunFirstRuns();
  void RunFrameHooks(bool late);
  void RunInvokes();
  void RunRoutines();
  void ResumeRoutine(size_t index);
  void FinishRoutine(size_t index);
  bool WaitOver(const RoutineWait& w) const;
  RoutineEntry* FindRoutine(RoutineId id);
  void CompactRoutines();
  void ProcessDestroys();
  void DestroyElementNow(Element* e);
  static std::vector<Ref<Element>> ChildrenSnapshot(const Element& e);
  void DisableTree(Element* e);
  void DestroyedHooks(Element* e);
  void DestroyComponentNow(Component* c);
  void CompactBehaviours();
  void DoLoadScene(int index);
  void DestroySceneRoots(Scene& s);
  static void MarkSubtreePending(Element& e, std::vector<Element*>& stack);

  FrameTime time_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<SceneDef> sceneDefs_;
  int pendingScene_ = -1;
  std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoaded_;
  int nextListenerId_ = 1;

  std::vector<Behaviour*> behaviours_;
  size_t freeSlots_ = 0;
  std::vector<Behaviour*> firstRuns_;
  std::vector<std::pair<Object*, std::shared_ptr<LifeToken>>> destroyQueue_;
  std::vector<std::pair<Object*, std::shared_ptr<LifeToken>>> destroyBatch_;
  std::vector<Element*> markStack_;
  std::deque<RoutineEntry> routines_;  // deque: references stay valid while routines start others
  RoutineId nextRoutineId_ = 1;
  int routineDepth_ = 0;  // resumes under way; compaction waits for zero
  std::deque<InvokeEntry> invokes_;
  InvokeId nextInvokeId_ = 1;
  bool invokesDirty_ = false;
  std::vector<IWorldService*> services_;
  bool paused_ = false;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  bool shutDown_ = false;
  World* previous_ = nullptr;
};

// Static views of the current world's clock.
struct Time {
  static float delta() { return World::Current().time().delta; }
  static float unscaledDelta() { return World::Current().time().unscaledDelta; }
  static double time() { return World::Current().time().time; }
  static double realTime() { return World::Current().time().realTime; }
  static float timeScale() { return World::Current().time().timeScale; }
  static void set_timeScale(float s) { World::Current().set_timeScale(s); }
  static uint64_t frameCount() { return World::Current().time().frameCount; }
};

struct SceneManager {
  static bool LoadScene(std::string_view name) { return World::Current().LoadScene(name); }
  static bool LoadScene(int index) { return World::Current().LoadScene(index); }
  static Scene* GetActiveScene() { return World::Current().activeScene(); }
};

}  // namespace eng
