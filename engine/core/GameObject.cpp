/*
 * Grows and shrinks trees of objects and decides when their components receive lifecycle calls.
 * Objects made while a scene builds are dormant: components attach but wait until Awaken walks the
 * tree. After that, AttachComponent starts new components at once, and SetActive passes changes
 * down through RefreshActive. The awoken flag is shared by all three paths, so whichever reaches a
 * component first runs its Awake and the others skip it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace qf {

GameObject::~GameObject() {
  // Children first: their colliders may be attached to a body of ours.
  while (!children.empty()) children.pop_back();
  while (!components.empty()) components.pop_back();
}

// A child copies its parent's state, so it agrees with the tree from the start: under an inactive
// parent it is inactive although its own activeSelf is true.
GameObject* GameObject::CreateChild(std::string childName) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(childName)));
  GameObject* raw = go.get();
  raw->parent = this;
  raw->scene = scene;
  raw->dormant = dormant || (scene && scene->building);
  raw->activeInHierarchy = activeInHierarchy;
  raw->destroying = destroying;
  children.push_back(std::move(go));
  return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->ownerObject = this;
  if (destroying) raw->destroying = true;
  components.push_back(std::move(c));
  raw->OnAttached();
  if (Engine* e = Engine::Get()) e->Join(raw);
  if (!dormant && activeInHierarchy && !destroying) {
    // Set before the call, so an Awake that toggles this object's activity can't run Awake a
    // second time.
    raw->awoken = true;
    raw->Awake();
    raw->UpdateEnabledState();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  RefreshActive(parent ? parent->activeInHierarchy : true);
}

// Stops where the effective state stays the same. With an inactive parent, SetActive(true) on a
// child only records activeSelf; Awake waits until the parent is activated and passes the change
// down.
void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf;
  if (now == activeInHierarchy) return;
  activeInHierarchy = now;
  if (!dormant) {
    // Indexed, with the size read again each turn, because Awake may add components and reallocate
    // the vector.
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (c->destroyed) continue;
      if (now) {
        if (!c->awoken && !destroying) {
          c->awoken = true;
          c->Awake();
        }
      } else {
        c->StopAllRoutines();
      }
      c->UpdateEnabledState();
    }
  }
  std::vector<GameObject*> kids;
  kids.reserve(children.size());
  for (auto& ch : children) kids.push_back(ch.get());
  // Passes the member, not `now`, because a callback above may have changed this object's state
  // again.
  for (GameObject* ch : kids) ch->RefreshActive(activeInHierarchy);
}

void GameObject::Awaken() {
  if (!dormant) return;
  // Cleared before the loop, so a component added by another's Awake starts immediately.
  dormant = false;
  if (activeInHierarchy && !destroying) {
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (c->destroyed) continue;
      if (!c->awoken) {
        c->awoken = true;
        c->Awake();
      }
      c->UpdateEnabledState();
    }
  }
  std::vector<GameObject*> kids;
  for (auto& ch : children) kids.push_back(ch.get());
  for (GameObject* ch : kids) ch->Awaken();
}

void GameObject::SetSceneRecursive(qf::Scene* s) {
  scene = s;
  for (auto& ch : children) ch->SetSceneRecursive(s);
}

// Returns nullptr if the owner's list doesn't hold this object. The parent and scene pointers are
// left as they were.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto take =
      [this](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    list.erase(it);
    return out;
  };
  if (parent) return take(parent->children);
  if (scene) return take(scene->roots);
  return nullptr;
}

namespace {
// An inactive or destroying object hides its whole subtree. The walk has no early exit, so
// single-result searches keep their first match themselves.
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
