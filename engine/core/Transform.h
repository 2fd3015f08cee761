#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace qf {

class GameObject;

// Position, rotation about the view axis (degrees, counter-clockwise) and scale of a game object,
// relative to its parent. World values are cached: a change of the local values (or of the
// parent) marks this transform and everything below it, and the next read recomputes them from
// the parent's, with the same arithmetic as walking the chain. Main thread only.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner; }

  Vector2 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector2 p) {
    localPosition = p;
    MarkDirty();
  }
  float LocalRotation() const { return localRotation; }
  void SetLocalRotation(float degrees) {
    localRotation = degrees;
    MarkDirty();
  }
  Vector2 LocalScale() const { return localScale; }
  void SetLocalScale(Vector2 s) {
    localScale = s;
    MarkDirty();
  }
  // Depth along the view axis; only carried along (sorting uses the renderers' orders).
  float Depth() const { return depth; }
  void SetDepth(float z) { depth = z; }

  Vector2 Position() const {
    Refresh();
    return worldPosition;
  }
  void SetPosition(Vector2 world);
  float Rotation() const {
    Refresh();
    return worldRotation;
  }
  void SetRotation(float worldDegrees);
  Vector2 LossyScale() const {
    Refresh();
    return worldScale;
  }
  void Translate(Vector2 worldDelta) { SetPosition(Position() + worldDelta); }

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;
  Vector2 TransformDirection(Vector2 local) const;

  Transform* Parent() const;
  // Moves the object under a new parent (nullptr: a root of its scene). With worldPositionStays
  // the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(const std::string& childName) const;
  bool IsChildOf(const Transform* other) const;

 private:
  // Marks this transform and its descendants (a marked one's descendants are marked already).
  void MarkDirty();
  void Refresh() const {
    if (dirty) Recompute();
  }
  void Recompute() const;

  GameObject* owner;
  Vector2 localPosition{};
  float localRotation = 0.f;
  Vector2 localScale{1.f, 1.f};
  float depth = 0.f;
  // World values, valid while !dirty; cos and sin of the world rotation for TransformPoint.
  mutable bool dirty = true;
  mutable Vector2 worldPosition{};
  mutable float worldRotation = 0.f;
  mutable Vector2 worldScale{1.f, 1.f};
  mutable float worldCos = 1.f, worldSin = 0.f;
};

}  // namespace qf
