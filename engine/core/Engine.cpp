#include "engine/core/Engine.h"

#include <SDL_hints.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/routine/RoutineScheduler.h"

namespace qf {
namespace {
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
constexpr double kMaximumDeltaTime = 1.0 / 3.0;
constexpr int kMaxFixedStepsPerFrame = 8;

std::atomic<bool> quitSignal{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnQuitSignal(int) { quitSignal.store(true, std::memory_order_relaxed); }
}  // namespace

void Engine::QuitOnSignals() {
  // SDL would otherwise put its own handlers in place when the video or audio starts, and turn
  // the signals into window events that a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  for (int sig : {SIGINT, SIGTERM}) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // started ignoring it (nohup, background job): keep that
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal is not caught: it ends a stuck quit
    sigaction(sig, &action, nullptr);
  }
}

bool Engine::QuitSignalled() { return quitSignal.load(std::memory_order_relaxed); }

void Engine::FlushPreferences() {
  if (prefs_->Dirty()) prefs_->Save();
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0.f;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1.f;
  gameTime_ = unscaledTime_ = realtime_ = 0.0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (current_) Log::Error("A second engine was created; the first one is no longer reachable");
  current_ = this;
  Time::Reset();
  Application::SetTargetFrameRate(60);
  Random::Default().InitState(options_.seed);
  Input::Reset();
  scenes_ = std::make_unique<SceneManager>();
  physics_ = std::make_unique<Physics2D>();
  prefs_ = std::make_unique<PreferenceStore>(options_.persistPreferences ? PreferenceStore::ResolveDataDir(options_.dataDir)
                                                                          : std::string());
  PreferenceStore::SetMain(prefs_.get());
  lastWall_ = WallSeconds();
}

Engine::~Engine() {
  scenes_->DestroyAll();
  DestroyQueued();
  RoutineScheduler::Get().Clear();
  components_.clear();
  updaters_.clear();
  fixedUpdaters_.clear();
  lateUpdaters_.clear();
  unstarted_.clear();
  joining_.clear();
  if (PreferenceStore::MainOrNull() == prefs_.get()) PreferenceStore::SetMain(nullptr);
  if (prefs_->Dirty()) prefs_->Save();
  scenes_.reset();
  physics_.reset();
  if (current_ == this) current_ = nullptr;
}

void Engine::SampleClocks() {
  double unscaled;
  if (options_.simulatedClock) {
    unscaled = options_.frameDelta;
  } else {
    double now = WallSeconds();
    unscaled = Time::frameCount_ == 0 ? options_.frameDelta : std::clamp(now - lastWall_, 0.0, 0.25);
    lastWall_ = now;
  }
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = static_cast<float>(unscaled);
  Time::deltaTime_ = static_cast<float>(std::min(unscaled, kMaximumDeltaTime) * Time::timeScale_);
  Time::gameTime_ += Time::deltaTime_;
  Time::unscaledTime_ += unscaled;
  Time::realtime_ += unscaled;
}

void Engine::RunStarts() {
  bool startedAny = false;
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Component* c = unstarted_[i];
    if (!c->started_ && c->enabledNow_ && !c->destroying_) {
      c->started_ = true;
      startedAny = true;
      c->Start();
    }
  }
  if (startedAny) std::erase_if(unstarted_, [](Component* c) { return c->started_; });
}

void Engine::FixedSteps() {
  fixedAccumulator_ += Time::deltaTime_;
  const double step = Time::fixedDeltaTime_;
  int steps = 0;
  const float frameDelta = Time::deltaTime_;
  while (fixedAccumulator_ + 1e-9 >= step) {
    if (steps == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0;  // too far behind: drop the backlog rather than spiral
      break;
    }
    Time::inFixedStep_ = true;
    Time::deltaTime_ = Time::fixedDeltaTime_;
    for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
      Component* c = fixedUpdaters_[i];
      if (c->enabledNow_ && c->started_ && !c->destroying_) c->FixedUpdate();
    }
    physics_->Step(static_cast<float>(step));
    Time::inFixedStep_ = false;
    Time::deltaTime_ = frameDelta;
    fixedAccumulator_ -= step;
    ++steps;
  }
}

void Engine::Frame() {
  Engine* previous = current_;
  current_ = this;
  SampleClocks();
  Input::BeginFrame(Time::UnscaledDeltaTime());
  beginFrame.Raise();
  RunStarts();
  FixedSteps();
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (c->enabledNow_ && c->started_ && !c->destroying_) c->Update();
  }
  RoutineScheduler::Get().Step();
  afterRoutines.Raise();
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (c->enabledNow_ && c->started_ && !c->destroying_) c->LateUpdate();
  }
  lateUpdate.Raise();
  Flush();
  render.Raise();
  Input::EndFrame();
  current_ = previous ? previous : this;
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Frame();
    if (done()) return true;
  }
  return done();
}

int64_t Engine::Run(int64_t maxFrames) {
  int64_t n = 0;
  while (!quitRequested_ && (maxFrames < 0 || n < maxFrames)) {
    if (QuitSignalled()) {
      RequestQuit();
      break;
    }
    double start = WallSeconds();
    Frame();
    ++n;
    if (!options_.simulatedClock) {
      int fps = Application::TargetFrameRate();
      if (fps > 0) {
        double left = 1.0 / fps - (WallSeconds() - start);
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
      }
    }
  }
  return n;
}

void Engine::NotifyPause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  std::vector<Ref<Component>> targets(components_.begin(), components_.end());
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->awoken_ && !c->destroyed_ && c->gameObject()->ActiveInHierarchy())
      c->OnApplicationPause(paused);
  if (paused) FlushPreferences();
}

void Engine::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  std::vector<Ref<Component>> targets(components_.begin(), components_.end());
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->awoken_ && !c->destroyed_ && c->gameObject()->ActiveInHierarchy())
      c->OnApplicationQuit();
  quitting.Raise();
  FlushPreferences();
}

void Engine::Join(Component* c) {
  joining_.push_back(c);
  componentsDirty_ = true;
}

void Engine::MarkDestroying(GameObject* g) {
  g->destroying_ = true;
  for (auto& c : g->Components()) c->destroying_ = true;
  for (auto& ch : g->Children()) MarkDestroying(ch.get());
}

void Engine::QueueDestroy(Object* o, float delaySeconds) {
  if (!o || o->destroying_) return;
  if (delaySeconds > 0.f) {
    timedDestroys_.push_back({Ref<Object>(o), Time::GameTime() + delaySeconds});
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    MarkDestroying(g);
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
    c->destroying_ = true;
    c->OnDestroyQueued();
  }
  destroyQueue_.push_back(Ref<Object>(o));
}

void Engine::RunDestroyCallbacks(Component* c) {
  if (c->destroyed_) return;
  c->StopAllRoutines();
  if (c->enabledNow_) {
    c->enabledNow_ = false;
    c->OnDisable();
  }
  if (c->awoken_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->destroyed_ = true;
  c->StopAllRoutines();  // anything OnDisable / OnDestroy started
}

void Engine::RunDestroyCallbacks(GameObject* g) {
  g->destroying_ = true;
  for (size_t i = 0; i < g->components_.size(); ++i) {
    Component* c = g->components_[i].get();
    c->destroying_ = true;
    RunDestroyCallbacks(c);
  }
  for (size_t i = 0; i < g->children_.size(); ++i) RunDestroyCallbacks(g->children_[i].get());
}

void Engine::DropDestroyedFromLists() {
  auto gone = [](Component* c) { return c->destroyed_; };
  std::erase_if(components_, gone);
  std::erase_if(updaters_, gone);
  std::erase_if(fixedUpdaters_, gone);
  std::erase_if(lateUpdaters_, gone);
  std::erase_if(unstarted_, gone);
  std::erase_if(joining_, gone);
}

void Engine::DestroyQueued() {
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    std::vector<Ref<Object>> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : queue) {
      Object* o = r.Get();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) RunDestroyCallbacks(g);
      else if (auto* c = dynamic_cast<Component*>(o)) RunDestroyCallbacks(c);
    }
    DropDestroyedFromLists();
    for (auto& r : queue) {
      Object* o = r.Get();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        std::unique_ptr<GameObject> owned = g->DetachFromOwner();
        owned.reset();
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        auto& list = c->gameObject_->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
          std::unique_ptr<Component> owned = std::move(*it);
          list.erase(it);
        }
      }
    }
  }
}

void Engine::DestroySceneObjects(Scene& scene) {
  for (size_t i = 0; i < scene.roots_.size(); ++i) RunDestroyCallbacks(scene.roots_[i].get());
  DropDestroyedFromLists();
  // Objects queued for destruction inside this scene are deleted with it.
  std::erase_if(destroyQueue_, [](auto& r) { return !r; });
  while (!scene.roots_.empty()) scene.roots_.pop_back();
  DropDestroyedFromLists();
}

void Engine::Flush() {
  for (int round = 0; round < 8; ++round) {
    bool work = false;
    if (!timedDestroys_.empty()) {
      std::vector<Timed> due;
      for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (!it->object) {
          it = timedDestroys_.erase(it);
        } else if (it->at <= Time::GameTime() + 1e-9) {
          due.push_back(*it);
          it = timedDestroys_.erase(it);
        } else {
          ++it;
        }
      }
      for (auto& t : due)
        if (Object* o = t.object.Get()) QueueDestroy(o, 0.f);
    }
    if (!destroyQueue_.empty()) {
      DestroyQueued();
      work = true;
    }
    if (scenes_->HasPendingOperations()) {
      size_t before = scenes_->pending_.size();
      scenes_->ProcessPending();
      work = work || scenes_->pending_.size() != before;
    }
    if (!joining_.empty()) {
      for (Component* c : joining_)
        if (!c->destroyed_ && !c->joined_) {
          c->joined_ = true;
          components_.push_back(c);
          if (c->hasUpdate_) updaters_.push_back(c);
          if (c->hasFixedUpdate_) fixedUpdaters_.push_back(c);
          if (c->hasLateUpdate_) lateUpdaters_.push_back(c);
          if (!c->started_) unstarted_.push_back(c);
        }
      joining_.clear();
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
  go->dormant_ = true;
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
