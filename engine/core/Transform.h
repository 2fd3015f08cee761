#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace qf {

class GameObject;

// Position, rotation about the view axis (degrees, counter-clockwise) and scale of a game object,
// relative to its parent. World values are computed from the parent chain on demand.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vector2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector2 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector2 s) { localScale_ = s; }
  // Depth along the view axis; only carried along (sorting uses the renderers' orders).
  float Depth() const { return depth_; }
  void SetDepth(float z) { depth_ = z; }

  Vector2 Position() const;
  void SetPosition(Vector2 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vector2 LossyScale() const;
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
  GameObject* owner_;
  Vector2 localPosition_{};
  float localRotation_ = 0.f;
  Vector2 localScale_{1.f, 1.f};
  float depth_ = 0.f;
};

}  // namespace qf
