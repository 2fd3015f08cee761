#include "engine/core/Scene.h"

namespace qf {

Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::CreateGameObject(std::string name) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  raw->scene_ = this;
  raw->dormant_ = building_;
  roots_.push_back(std::move(go));
  return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace qf
