/*
 * Converts between local and world position, rotation and scale, and moves objects around the
 * tree. Setting a world value turns it into a local one through the parent, then marks the
 * subtree, and a later read recomputes up the chain as far as the first clean ancestor. Parent and
 * child links live in the game objects, where a parent or a scene's root list owns each object, so
 * SetParent is a handover of ownership.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qf {
namespace {
Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0.f) return v;
  float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::Parent() const { return owner->parent ? &owner->parent->transform : nullptr; }

void Transform::MarkDirty() {
  if (dirty) return;
  dirty = true;
  for (auto& c : owner->children) c->transform.MarkDirty();
}

void Transform::Recompute() const {
  if (Transform* p = Parent()) {
    // Cleaning the parent first keeps the rule MarkDirty's early return rests on: no clean
    // transform sits below a dirty one.
    p->Refresh();
    worldPosition = p->TransformPoint(localPosition);
    // Angles add without wrapping: 350 under a parent at 20 reads 370.
    worldRotation = p->worldRotation + localRotation;
    worldScale = {p->worldScale.x * localScale.x, p->worldScale.y * localScale.y};
  } else {
    worldPosition = localPosition;
    worldRotation = localRotation;
    worldScale = localScale;
  }
  const float r = worldRotation * Mathf::Deg2Rad;
  worldCos = std::cos(r);
  worldSin = std::sin(r);
  dirty = false;
}

void Transform::SetPosition(Vector2 world) {
  Transform* p = Parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
  MarkDirty();
}

void Transform::SetRotation(float worldDegrees) {
  Transform* p = Parent();
  localRotation = p ? worldDegrees - p->Rotation() : worldDegrees;
  MarkDirty();
}

Vector2 Transform::TransformPoint(Vector2 local) const {
  Refresh();
  // Scale, then rotate, then move: with position (10, 0), rotation 90 and scale 2, local (1, 0)
  // becomes (2, 0), (0, 2), then (10, 2).
  const Vector2 v{local.x * worldScale.x, local.y * worldScale.y};
  if (worldRotation == 0.f) return worldPosition + v;
  return worldPosition + Vector2{v.x * worldCos - v.y * worldSin, v.x * worldSin + v.y * worldCos};
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  // Undoes TransformPoint in reverse order; an axis with zero scale can't be inverted and yields
  // 0.
  Vector2 d = Rotate(world - Position(), -Rotation());
  Vector2 s = LossyScale();
  return {s.x != 0.f ? d.x / s.x : 0.f, s.y != 0.f ? d.y / s.y : 0.f};
}

Vector2 Transform::TransformDirection(Vector2 local) const { return Rotate(local, Rotation()); }

int Transform::ChildCount() const { return static_cast<int>(owner->children.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return &owner->children[static_cast<size_t>(index)]->transform;
}

Transform* Transform::Find(const std::string& childName) const {
  for (auto& c : owner->children)
    if (c->name == childName) return &c->transform;
  return nullptr;
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse parenting to itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* self = owner;
  GameObject* newParent = parent ? parent->owner : nullptr;
  if (newParent == self->parent) return;
  if (newParent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before detaching, while the world values still follow from the old parent.
  Vector2 wp = Position();
  float wr = Rotation();
  Vector2 ws = LossyScale();

  for (size_t i = 0; i < self->components.size(); ++i)
    self->components[i]->OnBeforeTransformParentChanged();
  std::unique_ptr<GameObject> owned = self->DetachFromOwner();
  if (!owned) return;
  // Without worldPositionStays nothing later marks the subtree, and it would keep values from the
  // old parent.
  MarkDirty();
  if (newParent) {
    self->parent = newParent;
    if (newParent->scene != self->scene) self->SetSceneRecursive(newParent->scene);
    newParent->children.push_back(std::move(owned));
  } else {
    self->parent = nullptr;
    qf::Scene* s = self->scene;
    if (!s) return;  // no scene to hold it: dropped (cannot happen for engine-made objects)
    s->roots.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector2 ps = newParent ? newParent->transform.LossyScale() : Vector2{1, 1};
    // World scale 4 under a parent of scale 2 gives local 2; a zero parent axis takes the world
    // scale unchanged.
    localScale = {ps.x != 0.f ? ws.x / ps.x : ws.x, ps.y != 0.f ? ws.y / ps.y : ws.y};
    MarkDirty();
  }
  for (size_t i = 0; i < self->components.size(); ++i)
    self->components[i]->OnTransformParentChanged();
  self->RefreshActive(newParent ? newParent->activeInHierarchy : true);
}

}  // namespace qf
