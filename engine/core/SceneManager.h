#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/routine/AsyncOperation.h"

namespace qf {

enum class LoadSceneMode { Single, Additive };

// Named scene builders and the loaded scenes. Loads and unloads are asynchronous: they are carried
// out at the end-of-frame flush of a later frame than the request, and their operation completes
// then. A single-mode load discards every other scene and makes the new one active.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  // The builder registry is process-wide and may be filled before an engine exists.
  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);

  static AsyncOperationPtr LoadSceneAsync(const std::string& name,
                                          LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
    LoadSceneAsync(name, mode);
  }
  static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
  // Unloads the named scene and loads it again additively (keeps it active if it was).
  static AsyncOperationPtr ReloadSceneAsync(const std::string& name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int SceneCount();
  static Scene* GetSceneAt(int index);

  // --- instance side (reached through Engine::Scenes()) ---
  // An empty scene, created at once (tests and code-built scenes). The first scene becomes active.
  Scene& CreateScene(const std::string& name);
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
  bool HasPendingOperations() const { return !pending.empty(); }

  Event<Scene*> sceneLoaded;
  Event<Scene*> sceneUnloaded;

 private:
  friend class Engine;
  struct Pending {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    bool makeActive = false;
    uint64_t requestedFrame;
    AsyncOperationPtr op;
  };
  static std::map<std::string, Builder>& Builders();
  static SceneManager& Current();

  void ProcessPending();        // at the flush
  void DestroyScene(Scene* s);  // every object gets OnDisable / OnDestroy, then the scene goes
  void DestroyAll();

  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* active = nullptr;
  std::vector<Pending> pending;
};

}  // namespace qf
