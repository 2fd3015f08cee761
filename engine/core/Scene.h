#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace qf {

// A loaded scene; owns its root objects.
class Scene {
 public:
  explicit Scene(std::string name) : name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  bool IsLoaded() const { return loaded; }
  // While a scene builder runs, new objects stay dormant until the whole scene is built.
  bool Building() const { return building; }

  GameObject* CreateGameObject(std::string name);
  std::vector<GameObject*> GetRootGameObjects() const;
  size_t RootCount() const { return roots.size(); }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  friend class Transform;
  std::string name;
  std::vector<std::unique_ptr<GameObject>> roots;
  bool building = false;
  bool loaded = false;
  bool unloading = false;
};

}  // namespace qf
