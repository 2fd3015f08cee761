/*
 * Drives the game loop and owns the deferred side of object lifetime. Frame samples the clocks,
 * delivers Start, the fixed steps, Update, routines and LateUpdate, then flushes before rendering.
 * Components wait in a joining list, and destroy requests in a queue or a timed list, until Flush
 * works through them, so the per-frame lists normally change only between steps. Those lists hold
 * raw pointers, so a component must be marked destroyed and dropped from them before its memory is
 * freed. Walks that call into components use indexes or a snapshot of weak references, because a
 * callback may create or destroy objects.
 */
#include "engine/core/Engine.h"

#include <SDL_hints.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/routine/RoutineScheduler.h"

namespace qf {
namespace {
double WallSeconds() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is changed. Its epoch is arbitrary, so
  // only differences between two calls mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
// Limits game time only; unscaled time keeps the full length. A simulated frame of 0.5 s at time
// scale 1 gives a deltaTime of about 0.333 and an unscaledDeltaTime of 0.5.
constexpr double kMaximumDeltaTime = 1.0 / 3.0;
constexpr int kMaxFixedStepsPerFrame = 8;

std::atomic<bool> quitSignal{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// Does nothing but a lock-free store, since very little else may be called inside a signal
// handler. Relaxed order is enough because the flag publishes no other data.
void OnQuitSignal(int) { quitSignal.store(true, std::memory_order_relaxed); }
}  // namespace

void Engine::QuitOnSignals() {
  // SDL would otherwise put its own handlers in place when the video or audio starts, and turn
  // the signals into window events that a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  for (int sig : {SIGINT, SIGTERM}) {
    struct sigaction old {};
    // A null new action only reads the current one, so an ignored signal can be left as it was.
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN)
      continue;  // started ignoring it (nohup, background job): keep that
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal is not caught: it ends a stuck quit
    sigaction(sig, &action, nullptr);
  }
}

bool Engine::QuitSignalled() { return quitSignal.load(std::memory_order_relaxed); }

void Engine::FlushPreferences() {
  if (prefs->Dirty()) prefs->Save();
}

// Zeroing frameCount matters to SampleClocks, which takes the configured frame length for frame 0
// instead of measuring one.
void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0.f;
  fixedDeltaTime = 0.02f;
  timeScale = 1.f;
  gameTime = unscaledTime = realtime = 0.0;
  frameCount = 0;
  inFixedStep = false;
}

Engine::Engine(EngineOptions engineOptions) : options(std::move(engineOptions)) {
  if (current) Log::Error("A second engine was created; the first one is no longer reachable");
  current = this;
  Time::Reset();
  Application::SetTargetFrameRate(60);
  Random::Default().InitState(options.seed);
  Input::Reset();
  scenes = std::make_unique<SceneManager>();
  physics = std::make_unique<Physics2D>();
  prefs = std::make_unique<PreferenceStore>(options.persistPreferences
                                                ? PreferenceStore::ResolveDataDir(options.dataDir)
                                                : std::string());
  PreferenceStore::SetMain(prefs.get());
  lastWall = WallSeconds();
}

// Components get their last callbacks while the scenes, physics and preference store still exist.
// The store is saved after those callbacks, so values written in OnDisable or OnDestroy are kept.
// The engine stays reachable through Get until the end.
Engine::~Engine() {
  scenes->DestroyAll();
  DestroyQueued();
  RoutineScheduler::Get().Clear();
  components.clear();
  updaters.clear();
  fixedUpdaters.clear();
  lateUpdaters.clear();
  unstarted.clear();
  joining.clear();
  if (PreferenceStore::MainOrNull() == prefs.get()) PreferenceStore::SetMain(nullptr);
  if (prefs->Dirty()) prefs->Save();
  scenes.reset();
  physics.reset();
  if (current == this) current = nullptr;
}

void Engine::SampleClocks() {
  double unscaled;
  if (options.simulatedClock) {
    unscaled = options.frameDelta;
  } else {
    double now = WallSeconds();
    // The first frame has no earlier one to measure from. Later ones are held to 0.25 s, so a long
    // stall does not turn into one huge step.
    unscaled = Time::frameCount == 0 ? options.frameDelta : std::clamp(now - lastWall, 0.0, 0.25);
    lastWall = now;
  }
  ++Time::frameCount;
  Time::unscaledDeltaTime = static_cast<float>(unscaled);
  Time::deltaTime = static_cast<float>(std::min(unscaled, kMaximumDeltaTime) * Time::timeScale);
  Time::gameTime += Time::deltaTime;
  Time::unscaledTime += unscaled;
  Time::realtime += unscaled;
}

void Engine::RunStarts() {
  bool startedAny = false;
  // Walks by index because Start is free to run code that changes the list. Components that are
  // not enabled yet stay listed and are tried again next frame.
  for (size_t i = 0; i < unstarted.size(); ++i) {
    Component* c = unstarted[i];
    if (!c->started && c->enabledNow && !c->destroying) {
      c->started = true;
      startedAny = true;
      c->Start();
    }
  }
  if (startedAny) std::erase_if(unstarted, [](Component* c) { return c->started; });
}

// Turns variable frame lengths into whole steps and carries the rest over. With a 0.02 s step and
// frames of 1/60 s, the first frame runs none (0.0167), the second runs one (0.0333) and leaves
// 0.0133. A time scale of 0 adds nothing, so physics stands still.
void Engine::FixedSteps() {
  fixedAccumulator += Time::deltaTime;
  const double step = Time::fixedDeltaTime;
  int steps = 0;
  const float frameDelta = Time::deltaTime;
  // The small tolerance keeps rounding error from postponing a step that is due exactly now.
  while (fixedAccumulator + 1e-9 >= step) {
    // Eight steps of 0.02 s cover 0.16 s. After a 0.25 s frame the remaining 0.09 s is discarded.
    if (steps == kMaxFixedStepsPerFrame) {
      fixedAccumulator = 0.0;  // too far behind: drop the backlog rather than spiral
      break;
    }
    Time::inFixedStep = true;
    // Code that reads deltaTime inside FixedUpdate or a contact call sees the step length; the
    // frame's own value is put back after each step.
    Time::deltaTime = Time::fixedDeltaTime;
    for (size_t i = 0; i < fixedUpdaters.size(); ++i) {
      Component* c = fixedUpdaters[i];
      if (c->enabledNow && c->started && !c->destroying) c->FixedUpdate();
    }
    physics->Step(static_cast<float>(step));
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
    fixedAccumulator -= step;
    ++steps;
  }
}

void Engine::Frame() {
  Engine* previous = current;
  // Makes Get return this engine for the whole frame, then restores the one that was current
  // before.
  current = this;
  SampleClocks();
  Input::BeginFrame(Time::UnscaledDeltaTime());
  WatchNetwork();
  beginFrame.Raise();
  RunStarts();
  FixedSteps();
  for (size_t i = 0; i < updaters.size(); ++i) {
    Component* c = updaters[i];
    if (c->enabledNow && c->started && !c->destroying) c->Update();
  }
  RoutineScheduler::Get().Step();
  afterRoutines.Raise();
  for (size_t i = 0; i < lateUpdaters.size(); ++i) {
    Component* c = lateUpdaters[i];
    if (c->enabledNow && c->started && !c->destroying) c->LateUpdate();
  }
  lateUpdate.Raise();
  Flush();
  render.Raise();
  Input::EndFrame();
  current = previous ? previous : this;
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

// The final check makes the result right even when maxFrames is 0 and no frame ran.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Frame();
    if (done()) return true;
  }
  return done();
}

void Engine::NotifyPause(bool pause) {
  if (paused == pause) return;
  paused = pause;
  // Weak references are copied first, because a handler may destroy components or change the list.
  // Those gone by their turn are skipped.
  std::vector<Ref<Component>> targets(components.begin(), components.end());
  for (auto& r : targets)
    if (Component* c = r.Get();
        c && c->awoken && !c->destroyed && c->gameObject()->ActiveInHierarchy())
      c->OnApplicationPause(pause);
  if (pause) FlushPreferences();
}

void Engine::NotifyQuit() {
  if (quitNotified) return;
  quitNotified = true;
  std::vector<Ref<Component>> targets(components.begin(), components.end());
  for (auto& r : targets)
    if (Component* c = r.Get();
        c && c->awoken && !c->destroyed && c->gameObject()->ActiveInHierarchy())
      c->OnApplicationQuit();
  // Raised after the components have heard, with the store written last, so preferences changed by
  // either are saved.
  quitting.Raise();
  FlushPreferences();
}

void Engine::Join(Component* c) {
  joining.push_back(c);
  componentsDirty = true;
}

void Engine::MarkDestroying(GameObject* g) {
  g->destroying = true;
  for (auto& c : g->Components()) c->destroying = true;
  for (auto& ch : g->Children()) MarkDestroying(ch.get());
}

// Requests for an object already being destroyed are ignored. A delayed request does not mark the
// object, so it keeps running until Flush finds it due in game time.
void Engine::QueueDestroy(Object* o, float delaySeconds) {
  if (!o || o->destroying) return;
  if (delaySeconds > 0.f) {
    timedDestroys.push_back({Ref<Object>(o), Time::GameTime() + delaySeconds});
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    MarkDestroying(g);
    // The whole tree is marked and its components collected before the first hook runs, so a hook
    // that adds children or components cannot disturb the walk.
    std::vector<Component*> hooks;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
      GameObject* x = stack.back();
      stack.pop_back();
      for (auto& c : x->Components()) hooks.push_back(c.get());
      for (auto& ch : x->Children()) stack.push_back(ch.get());
    }
    for (Component* c : hooks) c->OnDestroyQueued();
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    c->destroying = true;
    c->OnDestroyQueued();
  }
  destroyQueue.push_back(Ref<Object>(o));
}

// Delivers OnDisable, then OnDestroy, at most once. The destroyed flag is set before OnDestroy, so
// a nested call returns at once and StartRoutine refuses new routines. A component that never
// awoke is marked without hearing OnDestroy.
void Engine::RunDestroyCallbacks(Component* c) {
  if (c->destroyed) return;
  c->StopAllRoutines();
  if (c->enabledNow) {
    c->enabledNow = false;
    c->OnDisable();
  }
  if (c->awoken) {
    c->destroyed = true;
    c->OnDestroy();
  }
  c->destroyed = true;
  c->StopAllRoutines();  // anything OnDisable / OnDestroy started
}

void Engine::RunDestroyCallbacks(GameObject* g) {
  g->destroying = true;
  // The size is read again on each pass, so components added by a callback are covered too. An
  // object's own components go before its children's.
  for (size_t i = 0; i < g->components.size(); ++i) {
    Component* c = g->components[i].get();
    c->destroying = true;
    RunDestroyCallbacks(c);
  }
  for (size_t i = 0; i < g->children.size(); ++i) RunDestroyCallbacks(g->children[i].get());
}

void Engine::DropDestroyedFromLists() {
  auto gone = [](Component* c) { return c->destroyed; };
  std::erase_if(components, gone);
  std::erase_if(updaters, gone);
  std::erase_if(fixedUpdaters, gone);
  std::erase_if(lateUpdaters, gone);
  std::erase_if(unstarted, gone);
  std::erase_if(joining, gone);
}

// Works in two passes: callbacks for the whole batch, then deletion, so callbacks can still reach
// other objects of the batch. Requests made by callbacks land in the emptied queue and are handled
// in a later round.
void Engine::DestroyQueued() {
  for (int round = 0; round < 16 && !destroyQueue.empty(); ++round) {
    std::vector<Ref<Object>> queue = std::move(destroyQueue);
    destroyQueue.clear();
    for (auto& r : queue) {
      Object* o = r.Get();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o))
        RunDestroyCallbacks(g);
      else if (auto* c = dynamic_cast<Component*>(o))
        RunDestroyCallbacks(c);
    }
    // Must come before the deletions, since the check reads each component through its raw
    // pointer.
    DropDestroyedFromLists();
    for (auto& r : queue) {
      // Looked up again because deleting a parent earlier in this pass may already have deleted
      // this object.
      Object* o = r.Get();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        std::unique_ptr<GameObject> owned = g->DetachFromOwner();
        owned.reset();
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        auto& list = c->ownerObject->components;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
          // Taken out of the list first, so the destructor runs when the list no longer holds the
          // component.
          std::unique_ptr<Component> owned = std::move(*it);
          list.erase(it);
        }
      }
    }
  }
}

void Engine::DestroySceneObjects(Scene& scene) {
  for (size_t i = 0; i < scene.roots.size(); ++i) RunDestroyCallbacks(scene.roots[i].get());
  DropDestroyedFromLists();
  // Objects queued for destruction inside this scene are deleted with it.
  std::erase_if(destroyQueue, [](auto& r) { return !r; });
  while (!scene.roots.empty()) scene.roots.pop_back();
  DropDestroyedFromLists();
}

// Destroys, scene operations and joins can each cause more of the others, so the rounds repeat
// until one finds no work. After eight rounds, whatever is left waits for the next flush.
void Engine::Flush() {
  for (int round = 0; round < 8; ++round) {
    bool work = false;
    if (!timedDestroys.empty()) {
      // Due entries are moved out before any is queued, because destroy hooks may add timed
      // entries and invalidate the iterator.
      std::vector<Timed> due;
      for (auto it = timedDestroys.begin(); it != timedDestroys.end();) {
        if (!it->object) {
          it = timedDestroys.erase(it);
        } else if (it->at <= Time::GameTime() + 1e-9) {
          due.push_back(*it);
          it = timedDestroys.erase(it);
        } else {
          ++it;
        }
      }
      for (auto& t : due)
        if (Object* o = t.object.Get()) QueueDestroy(o, 0.f);
    }
    if (!destroyQueue.empty()) {
      DestroyQueued();
      work = true;
    }
    if (scenes->HasPendingOperations()) {
      size_t before = scenes->pending.size();
      scenes->ProcessPending();
      work = work || scenes->pending.size() != before;
    }
    if (!joining.empty()) {
      for (Component* c : joining)
        if (!c->destroyed && !c->joined) {
          c->joined = true;
          components.push_back(c);
          if (c->hasUpdate) updaters.push_back(c);
          if (c->hasFixedUpdate) fixedUpdaters.push_back(c);
          if (c->hasLateUpdate) lateUpdaters.push_back(c);
          if (!c->started) unstarted.push_back(c);
        }
      joining.clear();
      work = true;
    }
    if (!work) break;
  }
}

// ---------------------------------------------------------------------------------------------

GameObject* Instantiate(const Prefab& prefab, Vector2 position, float rotation, Transform* parent) {
  Engine* e = Engine::Get();
  if (!e) return nullptr;
  GameObject* go = nullptr;
  if (parent) {
    go = parent->gameObject()->CreateChild(prefab.Name());
  } else {
    Scene* s = SceneManager::GetActiveScene();
    if (!s) s = &e->Scenes().CreateScene("Untitled");
    go = s->CreateGameObject(prefab.Name());
  }
  // While the object is dormant, IsActiveAndEnabled is false for its components, so none is
  // enabled halfway through the build. The position and rotation are set first so that Build
  // already sees them.
  go->dormant = true;
  go->transform.SetPosition(position);
  go->transform.SetRotation(rotation);
  prefab.Build(*go);
  go->Awaken();
  return go;
}

void Destroy(Object* object, float delaySeconds) {
  if (Engine* e = Engine::Get()) e->QueueDestroy(object, delaySeconds);
}

}  // namespace qf
