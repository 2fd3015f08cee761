/*
 * Queues scene loads and unloads and carries them out later in ProcessPending, so a scene isn't
 * torn down inside the call that asked for it. A load builds the scene dormant, wakes its roots,
 * raises sceneLoaded and completes the operation, in that order. Builders are kept in a static map
 * apart from any engine, while loaded scenes and the queue belong to the engine's manager.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace qf {

std::map<std::string, SceneManager::Builder>& SceneManager::Builders() {
  static std::map<std::string, Builder> b;
  return b;
}

// Requires a running engine; the plain getters below check for one themselves.
SceneManager& SceneManager::Current() { return Engine::Get()->Scenes(); }

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  Builders()[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) > 0; }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Log::Error("Scene \"" + name + "\" couldn't be loaded: no such scene");
    return nullptr;
  }
  Current().pending.push_back(
      {Pending::Kind::Load, name, mode, mode == LoadSceneMode::Single, Time::FrameCount(), op});
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  Current().pending.push_back(
      {Pending::Kind::Unload, name, LoadSceneMode::Additive, false, Time::FrameCount(), op});
  return op;
}

AsyncOperationPtr SceneManager::ReloadSceneAsync(const std::string& name) {
  SceneManager& m = Current();
  bool wasActive = m.active && m.active->Name() == name;
  // The unload must be queued first: ProcessPending keeps the order, so the old scene is gone
  // before its replacement is built.
  UnloadSceneAsync(name);
  auto op = LoadSceneAsync(name, LoadSceneMode::Additive);
  // Unloading hands the active role to another scene if one remains, so the new one must claim it
  // back. A non-null op proves that the last entry is the load just queued.
  if (op && wasActive) m.pending.back().makeActive = true;
  return op;
}

Scene* SceneManager::GetActiveScene() {
  Engine* e = Engine::Get();
  return e ? e->Scenes().active : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  SceneManager& m = Current();
  for (auto& s : m.scenes)
    if (s.get() == scene && !s->unloading) {
      m.active = scene;
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  Engine* e = Engine::Get();
  if (!e) return nullptr;
  for (auto& s : e->Scenes().scenes)
    if (s->Name() == name && !s->unloading) return s.get();
  return nullptr;
}

int SceneManager::SceneCount() {
  Engine* e = Engine::Get();
  return e ? static_cast<int>(e->Scenes().scenes.size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
  Engine* e = Engine::Get();
  if (!e || index < 0 || index >= SceneCount()) return nullptr;
  return e->Scenes().scenes[static_cast<size_t>(index)].get();
}

// Works at once, without the queue or a builder, so objects created in it aren't dormant.
Scene& SceneManager::CreateScene(const std::string& name) {
  scenes.push_back(std::make_unique<Scene>(name));
  Scene& s = *scenes.back();
  s.loaded = true;
  if (!active) active = &s;
  return s;
}

void SceneManager::DestroyScene(Scene* s) {
  // Set first, so code run during the teardown can't find this scene by name or make it active.
  s->unloading = true;
  Engine::Get()->DestroySceneObjects(*s);
  auto it = std::find_if(scenes.begin(), scenes.end(), [s](auto& p) { return p.get() == s; });
  if (it == scenes.end()) return;
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes.erase(it);
  if (active == s) active = scenes.empty() ? nullptr : scenes.front().get();
  owned->loaded = false;
  // By now the scene is off the list and no longer active, yet listeners still receive a valid
  // pointer; it dies on the next line.
  sceneUnloaded.Raise(owned.get());
  owned.reset();
}

void SceneManager::DestroyAll() {
  while (!scenes.empty()) DestroyScene(scenes.back().get());
  active = nullptr;
}

void SceneManager::ProcessPending() {
  if (pending.empty()) return;
  std::vector<Pending> ready;
  std::vector<Pending> later;
  // A request made in frame 10 waits until the count reaches 11. Ready entries move to a local
  // list, so requests made by callbacks join `pending` without disturbing the loop below.
  for (auto& p : pending)
    (p.requestedFrame < Time::FrameCount() ? ready : later).push_back(std::move(p));
  pending = std::move(later);
  for (auto& p : ready) {
    if (p.kind == Pending::Kind::Unload) {
      Scene* s = nullptr;
      for (auto& sc : scenes)
        if (sc->Name() == p.name && !sc->unloading) s = sc.get();
      if (s)
        DestroyScene(s);
      else
        Log::Error("Scene \"" + p.name + "\" couldn't be unloaded: it is not loaded");
      p.op->Complete();
      continue;
    }
    // This also clears `active`, so the new scene takes that role further down.
    if (p.mode == LoadSceneMode::Single) DestroyAll();
    auto scene = std::make_unique<Scene>(p.name);
    Scene* raw = scene.get();
    scenes.push_back(std::move(scene));
    raw->building = true;
    try {
      Builders()[p.name](*raw);
    } catch (const std::exception& e) {
      // The scene stays loaded with whatever was built before the exception, and its operation
      // still completes.
      Log::Error("Scene \"" + p.name + "\" failed to build: " + e.what());
    }
    // Cleared before Awaken, so objects that an Awake creates start live instead of staying
    // dormant.
    raw->building = false;
    raw->loaded = true;
    if (p.makeActive || !active) active = raw;
    for (GameObject* r : raw->GetRootGameObjects()) r->Awaken();
    sceneLoaded.Raise(raw);
    p.op->Complete();
  }
}

}  // namespace qf
