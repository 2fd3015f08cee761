#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace qf {

GameObject::~GameObject() {
  // Children first: their colliders may be attached to a body of ours.
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::CreateChild(std::string childName) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(childName)));
  GameObject* raw = go.get();
  raw->parent_ = this;
  raw->scene_ = scene_;
  raw->dormant_ = dormant_ || (scene_ && scene_->building_);
  raw->activeInHierarchy_ = activeInHierarchy_;
  raw->destroying_ = destroying_;
  children_.push_back(std::move(go));
  return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  if (destroying_) raw->destroying_ = true;
  components_.push_back(std::move(c));
  raw->OnAttached();
  if (Engine* e = Engine::Get()) e->Join(raw);
  if (!dormant_ && activeInHierarchy_ && !destroying_) {
    raw->awoken_ = true;
    raw->Awake();
    raw->UpdateEnabledState();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!dormant_) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (now) {
        if (!c->awoken_ && !destroying_) {
          c->awoken_ = true;
          c->Awake();
        }
      } else {
        c->StopAllRoutines();
      }
      c->UpdateEnabledState();
    }
  }
  std::vector<GameObject*> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.push_back(ch.get());
  for (GameObject* ch : kids) ch->RefreshActive(activeInHierarchy_);
}

void GameObject::Awaken() {
  if (!dormant_) return;
  dormant_ = false;
  if (activeInHierarchy_ && !destroying_) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      c->UpdateEnabledState();
    }
  }
  std::vector<GameObject*> kids;
  for (auto& ch : children_) kids.push_back(ch.get());
  for (GameObject* ch : kids) ch->Awaken();
}

void GameObject::SetSceneRecursive(qf::Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    list.erase(it);
    return out;
  };
  if (parent_) return take(parent_->children_);
  if (scene_) return take(scene_->roots_);
  return nullptr;
}

namespace {
template <class F>
void VisitActive(GameObject* g, F& f) {
  if (!g->ActiveInHierarchy() || g->IsDestroying()) return;
  f(g);
  for (auto& ch : g->Children()) VisitActive(ch.get(), f);
}
template <class F>
void VisitAll(F f) {
  Engine* e = Engine::Get();
  if (!e) return;
  for (auto& s : e->Scenes().Scenes())
    for (GameObject* r : s->GetRootGameObjects()) VisitActive(r, f);
}
}  // namespace

GameObject* GameObject::Find(const std::string& objectName) {
  GameObject* found = nullptr;
  VisitAll([&](GameObject* g) {
    if (!found && g->name == objectName) found = g;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
  GameObject* found = nullptr;
  VisitAll([&](GameObject* g) {
    if (!found && g->tag == t) found = g;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
  std::vector<GameObject*> out;
  VisitAll([&](GameObject* g) {
    if (g->tag == t) out.push_back(g);
  });
  return out;
}

}  // namespace qf
