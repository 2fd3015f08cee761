/*
 * Creates and owns a scene's root objects, leaving them dormant during building, and destroys them
 * from last to first.
 */
#include "engine/core/Scene.h"

namespace qf {

Scene::~Scene() {
  while (!roots.empty()) roots.pop_back();
}

GameObject* Scene::CreateGameObject(std::string name) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  raw->scene = this;
  raw->dormant = building;
  roots.push_back(std::move(go));
  return raw;
}

// Returns a copy, so a caller's loop survives roots being added meanwhile.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots.size());
  for (auto& r : roots) out.push_back(r.get());
  return out;
}

}  // namespace qf
