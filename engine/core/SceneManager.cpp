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

SceneManager& SceneManager::Current() { return Engine::Get()->Scenes(); }

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) > 0; }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Log::Error("Scene \"" + name + "\" couldn't be loaded: no such scene");
    return nullptr;
  }
  Current().pending_.push_back({Pending::Kind::Load, name, mode, mode == LoadSceneMode::Single, Time::FrameCount(), op});
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  Current().pending_.push_back(
      {Pending::Kind::Unload, name, LoadSceneMode::Additive, false, Time::FrameCount(), op});
  return op;
}

AsyncOperationPtr SceneManager::ReloadSceneAsync(const std::string& name) {
  SceneManager& m = Current();
  bool wasActive = m.active_ && m.active_->Name() == name;
  UnloadSceneAsync(name);
  auto op = LoadSceneAsync(name, LoadSceneMode::Additive);
  if (op && wasActive) m.pending_.back().makeActive = true;
  return op;
}

Scene* SceneManager::GetActiveScene() {
  Engine* e = Engine::Get();
  return e ? e->Scenes().active_ : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  SceneManager& m = Current();
  for (auto& s : m.scenes_)
    if (s.get() == scene && !s->unloading_) {
      m.active_ = scene;
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  Engine* e = Engine::Get();
  if (!e) return nullptr;
  for (auto& s : e->Scenes().scenes_)
    if (s->Name() == name && !s->unloading_) return s.get();
  return nullptr;
}

int SceneManager::SceneCount() {
  Engine* e = Engine::Get();
  return e ? static_cast<int>(e->Scenes().scenes_.size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
  Engine* e = Engine::Get();
  if (!e || index < 0 || index >= SceneCount()) return nullptr;
  return e->Scenes().scenes_[static_cast<size_t>(index)].get();
}

Scene& SceneManager::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene& s = *scenes_.back();
  s.loaded_ = true;
  if (!active_) active_ = &s;
  return s;
}

void SceneManager::DestroyScene(Scene* s) {
  s->unloading_ = true;
  Engine::Get()->DestroySceneObjects(*s);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
  if (it == scenes_.end()) return;
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (active_ == s) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  owned->loaded_ = false;
  sceneUnloaded.Raise(owned.get());
  owned.reset();
}

void SceneManager::DestroyAll() {
  while (!scenes_.empty()) DestroyScene(scenes_.back().get());
  active_ = nullptr;
}

void SceneManager::ProcessPending() {
  if (pending_.empty()) return;
  std::vector<Pending> ready;
  std::vector<Pending> later;
  for (auto& p : pending_) (p.requestedFrame < Time::FrameCount() ? ready : later).push_back(std::move(p));
  pending_ = std::move(later);
  for (auto& p : ready) {
    if (p.kind == Pending::Kind::Unload) {
      Scene* s = nullptr;
      for (auto& sc : scenes_)
        if (sc->Name() == p.name && !sc->unloading_) s = sc.get();
      if (s) DestroyScene(s);
      else Log::Error("Scene \"" + p.name + "\" couldn't be unloaded: it is not loaded");
      p.op->Complete();
      continue;
    }
    if (p.mode == LoadSceneMode::Single) DestroyAll();
    auto scene = std::make_unique<Scene>(p.name);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    raw->building_ = true;
    try {
      Builders()[p.name](*raw);
    } catch (const std::exception& e) {
      Log::Error("Scene \"" + p.name + "\" failed to build: " + e.what());
    }
    raw->building_ = false;
    raw->loaded_ = true;
    if (p.makeActive || !active_) active_ = raw;
    for (GameObject* r : raw->GetRootGameObjects()) r->Awaken();
    sceneLoaded.Raise(raw);
    p.op->Complete();
  }
}

}  // namespace qf
