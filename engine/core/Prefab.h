#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace qf {

class GameObject;
class Transform;

// An object template: a factory that fills a fresh root object (components, fields, children).
// Designer-set fields are filled by the builder; Awake runs after the whole tree is built.
class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Prefab() = default;
  Prefab(std::string name, Builder builder) : name(std::move(name)), builder(std::move(builder)) {}
  explicit operator bool() const { return static_cast<bool>(builder); }
  const std::string& Name() const { return name; }
  void Build(GameObject& root) const {
    if (builder) builder(root);
  }

 private:
  std::string name;
  Builder builder;
};

// Builds the template under `parent` (nullptr: a root of the active scene) at a world position
// and rotation, then runs Awake / OnEnable for the tree; it gets its first Update next frame.
GameObject* Instantiate(const Prefab& prefab, Vector2 position = {}, float rotation = 0.f,
                        Transform* parent = nullptr);
// Queues the object (a game object with its tree, or one component) for destruction at the
// end-of-frame flush, or after `delaySeconds` of game time.
void Destroy(class Object* object, float delaySeconds = 0.f);

}  // namespace qf
