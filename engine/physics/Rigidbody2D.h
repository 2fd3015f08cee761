#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace qf {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A rigid body. Colliders on this object and on its children (without a body of their own) are
// attached to it. Mass is set, not derived from the colliders (default 1), as designers tune it.
// Setting the transform's position teleports the body at the next physics step.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return type; }
  void SetBodyType(RigidbodyType2D t);
  Vector2 Velocity() const;
  void SetVelocity(Vector2 v);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  float GravityScale() const { return gravityScale; }
  void SetGravityScale(float g);
  float Mass() const { return mass; }
  void SetMass(float m);
  float Drag() const { return drag; }
  void SetDrag(float d);
  bool FreezeRotation() const { return freezeRotation; }
  void SetFreezeRotation(bool f);
  bool IsBullet() const { return bullet; }
  void SetBullet(bool b);
  // A continuous force acts over the next physics step (speed gain = force × step / mass);
  // an impulse changes the velocity at once (gain = impulse / mass).
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // Never-sleeping bodies keep reporting contacts with colliders that are moved onto them
  // (a resting body otherwise falls asleep and a moved trigger passes it unnoticed).
  bool SleepingAllowed() const { return sleepingAllowed; }
  void SetSleepingAllowed(bool allowed);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  Vector2 Position() const;
  // Kinematic bodies: moves by velocity so that the body arrives at the next step.
  void MovePosition(Vector2 p);

 protected:
  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The physics world keeps these in step with the body and the transform.
  friend class Physics2D;
  friend class Collider2D;
  friend struct PhysicsAccess;
  b2Body* Body() const { return body; }
  const std::vector<Collider2D*>& Colliders() const { return colliders; }
  void AttachCollider(Collider2D* c);
  void DetachCollider(Collider2D* c);
  void ApplyMass();
  Vector2 syncedPosition;
  float syncedRotation = 0.f;

  b2Body* body = nullptr;
  std::vector<Collider2D*> colliders;
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  float gravityScale = 1.f;
  float mass = 1.f;
  float drag = 0.f;
  bool freezeRotation = false;
  bool bullet = false;
  bool sleepingAllowed = true;
};

}  // namespace qf
