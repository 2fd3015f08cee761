#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"

namespace qf {

class Physics2D;
class PreferenceStore;
class Component;
class GameObject;

struct EngineOptions {
  bool headless = true;            // no window, no audio device
  std::string dataDir;             // preference store folder; empty: SDL's pref path
  uint64_t seed = 1;               // seeds Random::Default()
  bool simulatedClock = true;      // fixed frame delta instead of the wall clock
  double frameDelta = 1.0 / 60;    // simulated frame length
  bool persistPreferences = true;  // false: the store never touches the disk (tests)
};

// The frame loop. One engine per process at a time (Engine::Get()).
//
// One frame: sample clocks → network watch → beginFrame (input) → Start for new components → as
// many fixed steps as the accumulated game time asks (FixedUpdate, physics step, contact calls) →
// Update → routines → afterRoutines (tweens) → LateUpdate → lateUpdate hook (camera) → flush
// (destroys, joins of new components, scene loads) → render hook.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Get() { return current; }

  void Frame();
  void RunFrames(int frames);
  // Runs frames until the predicate holds (checked after each frame) or maxFrames pass;
  // returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // Runs until RequestQuit (or maxFrames when >= 0), pacing to the target frame rate on the
  // wall clock, then calls `ended` (the app's last words: its exit code). Returns the number of
  // frames run. In a browser the page's animation frames drive the loop and Run never returns
  // (the stack below it stays as it is, its objects alive); the run ends in `ended`, and the
  // page hears its code (Module.quillfenExit). Defined by the platform layer (EngineRun.cpp).
  int64_t Run(int64_t maxFrames = -1, std::function<int()> ended = {});

  // App notifications, delivered to every live component. Pausing writes the preference store
  // at once, after the components have heard of it.
  void NotifyPause(bool paused);
  void NotifyQuit();
  // Writes what the preference store holds now, on this thread (the app is going to the
  // background or being ended by the system).
  void FlushPreferences();
  // SIGINT and SIGTERM end Run as a quit does (the quit notification and the store's write
  // follow as usual); a second signal of the same kind ends the process at once. Call once,
  // from the app.
  static void QuitOnSignals();
  static bool QuitSignalled();
  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }
  bool Paused() const { return paused; }

  SceneManager& Scenes() { return *scenes; }
  Physics2D& Physics() { return *physics; }
  PreferenceStore& Prefs() { return *prefs; }
  const EngineOptions& Options() const { return options; }

  // Hooks for the layers above the core (presentation, input).
  Event<> beginFrame;
  Event<> afterRoutines;
  Event<> lateUpdate;
  Event<> render;
  Event<> quitting;

  size_t ComponentCount() const { return components.size(); }
  void FlushNow() { Flush(); }

 private:
  // The object model's way in.
  friend class GameObject;
  friend class SceneManager;
  friend void Destroy(Object* object, float delaySeconds);
  void Join(Component* c);  // a component enters the per-frame lists at the flush
  void QueueDestroy(Object* o, float delaySeconds);
  void DestroySceneObjects(Scene& scene);

  void SampleClocks();
  void RunStarts();
  void FixedSteps();
  void Flush();
  void DestroyQueued();
  static void MarkDestroying(GameObject* g);
  void RunDestroyCallbacks(GameObject* g);
  void RunDestroyCallbacks(Component* c);
  void DropDestroyedFromLists();

  static inline Engine* current = nullptr;
  EngineOptions options;
  std::unique_ptr<SceneManager> scenes;
  std::unique_ptr<Physics2D> physics;
  std::unique_ptr<PreferenceStore> prefs;
  std::vector<Component*> components;
  // Subsets of components, in the same order: the ones with a step of that kind, and the ones
  // still waiting for Start.
  std::vector<Component*> updaters, fixedUpdaters, lateUpdaters, unstarted;
  std::vector<Component*> joining;
  struct Timed {
    Ref<Object> object;
    double at;
  };
  std::vector<Ref<Object>> destroyQueue;
  std::vector<Timed> timedDestroys;
  double fixedAccumulator = 0.0;
  double lastWall = 0.0;
  bool quitRequested = false;
  bool paused = false;
  bool quitNotified = false;
  bool componentsDirty = false;
};

}  // namespace qf
