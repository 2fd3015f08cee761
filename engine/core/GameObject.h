#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace qf {

class Scene;
class Prefab;

// A scene object. Its scene (roots) or its parent owns it; it owns its components and children.
// Create objects with Scene::CreateGameObject, GameObject::CreateChild or Instantiate; remove
// them with Destroy (deferred to the end-of-frame flush).
class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31
  Transform transform{this};

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }

  qf::Scene* GetScene() const { return scene; }
  qf::Scene* Scene() const { return scene; }
  GameObject* Parent() const { return parent; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
  GameObject* CreateChild(std::string childName);

  // Adds a component. On a live, active object its Awake and OnEnable run at once; inside a scene
  // builder or an object template they run once the whole tree is built.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // A class that declares none of these between itself and Component inherits the empty ones
    // (a step it cannot name from here, a protected override, counts as declared).
    raw->hasUpdate = DeclaresStep<T>(
        [](auto* t) -> decltype(&std::remove_pointer_t<decltype(t)>::Update) { return nullptr; });
    raw->hasFixedUpdate =
        DeclaresStep<T>([](auto* t) -> decltype(&std::remove_pointer_t<decltype(t)>::FixedUpdate) {
          return nullptr;
        });
    raw->hasLateUpdate =
        DeclaresStep<T>([](auto* t) -> decltype(&std::remove_pointer_t<decltype(t)>::LateUpdate) {
          return nullptr;
        });
    using StayOfTrigger = void (Component::*)(Collider2D&);
    using StayOfCollision = void (Component::*)(Collision2D&);
    raw->hasTriggerStay = DeclaresStep<T, StayOfTrigger>(
        [](auto* t) -> decltype(&std::remove_pointer_t<decltype(t)>::OnTriggerStay2D) {
          return nullptr;
        });
    raw->hasCollisionStay = DeclaresStep<T, StayOfCollision>(
        [](auto* t) -> decltype(&std::remove_pointer_t<decltype(t)>::OnCollisionStay2D) {
          return nullptr;
        });
    AttachComponent(std::move(c));
    return raw;
  }

  // True unless T inherits the given step (of type Inherited) unchanged from Component.
  template <class T, class Inherited = void (Component::*)(), class Probe>
  static constexpr bool DeclaresStep(Probe probe) {
    if constexpr (requires { probe(static_cast<T*>(nullptr)); }) {
      using Member = decltype(probe(static_cast<T*>(nullptr)));
      return !std::is_same_v<Member, Inherited>;
    } else {
      return true;
    }
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed) out.push_back(t);
    return out;
  }
  // Depth-first, this object first. Inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // Active objects only, over every loaded scene.
  static GameObject* Find(const std::string& objectName);
  static GameObject* FindWithTag(const std::string& t);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& t);

  bool Dormant() const { return dormant; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Engine;
  friend class SceneManager;
  friend GameObject* Instantiate(const Prefab&, Vector2, float, Transform*);
  explicit GameObject(std::string n) : name(std::move(n)) {}

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (auto& c : components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed) out.push_back(t);
    for (auto& ch : children) ch->template CollectInChildren<T>(out, includeInactive);
  }

  void AttachComponent(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);  // recomputes activeInHierarchy and runs transitions
  void Awaken();                          // ends dormancy: Awake + OnEnable for the tree
  void SetSceneRecursive(qf::Scene* s);
  // Takes this object out of its owner's list; the caller now owns it.
  std::unique_ptr<GameObject> DetachFromOwner();

  qf::Scene* scene = nullptr;
  GameObject* parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Component>> components;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool dormant = false;  // being built: no lifecycle calls yet
};

template <class T>
T* Component::GetComponent() const {
  return ownerObject ? ownerObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return ownerObject ? ownerObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return ownerObject ? ownerObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace qf
