#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace qf {

class Rigidbody2D;

// A collider. Attached to the nearest Rigidbody2D on this object or its parents; without one it
// is a static collider with a body of its own that follows its transform. Disabling the component
// (or deactivating the object) removes it from the world, with exits for its contacts.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return isTrigger; }
  // Switching between solid and trigger ends the current contacts (exits now) and starts new
  // ones at the next step.
  void SetIsTrigger(bool trigger);
  Vector2 Offset() const { return offset; }
  void SetOffset(Vector2 o);
  // One-way platform: solid only for what comes down onto it from above; anything moving upward
  // or below its top passes through.
  bool OneWay() const { return oneWay; }
  void SetOneWay(bool value) { oneWay = value; }
  float Friction() const { return friction; }
  void SetFriction(float f);
  float Bounciness() const { return bounciness; }
  void SetBounciness(float b);

  Rigidbody2D* AttachedRigidbody() const { return rigidbody; }
  Bounds GetBounds() const;
  bool OverlapPoint(Vector2 worldPoint) const;
  // True while in the physics world.
  bool InWorld() const { return fixture != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Writes this collider's shape, in the frame of `body`, into `out` (a b2PolygonShape or
  // b2CircleShape owned by the caller).
  virtual void MakeShape(b2Body* body, b2Shape*& out) const = 0;
  void MakeFixture();
  void RefreshShape();  // geometry changed: rebuild the shape in place

  Vector2 offset{};

 private:
  // The physics world keeps these in step with the body and the transform.
  friend class Physics2D;
  friend class Rigidbody2D;
  friend struct PhysicsAccess;
  b2Fixture* Fixture() const { return fixture; }
  b2Body* OwnBody() const { return ownBody; }
  void Rebind();  // drops the fixture and makes it again where it belongs now
  void DropFixture(bool notifySelf);
  void BodyGone();  // its rigid body was destroyed with the fixture
  Vector2 syncedPosition;
  float syncedRotation = 0.f;
  Vector2 syncedScale{1.f, 1.f};
  Vector2 syncedLocal;  // attached to another object's body: pose in that body's frame
  float syncedLocalRotation = 0.f;

  b2Fixture* fixture = nullptr;
  b2Body* ownBody = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  bool isTrigger = false;
  bool oneWay = false;
  float friction = 0.4f;
  float bounciness = 0.f;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return size; }
  void SetSize(Vector2 s);

 protected:
  void MakeShape(b2Body* body, b2Shape*& out) const override;

 private:
  Vector2 size{1.f, 1.f};
};

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius; }
  void SetRadius(float r);

 protected:
  void MakeShape(b2Body* body, b2Shape*& out) const override;

 private:
  float radius = 0.5f;
};

}  // namespace qf
