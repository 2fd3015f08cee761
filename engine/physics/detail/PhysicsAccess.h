#pragma once
#include "engine/core/detail/EngineInternal.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace qf {

// The Box2D objects behind the physics components, for the engine's tests and benchmarks.
struct PhysicsAccess {
  static b2World& World(Physics2D& physics) { return physics.World(); }
  static b2Body* Body(const Rigidbody2D& rb) { return rb.Body(); }
  static b2Fixture* Fixture(const Collider2D& c) { return c.Fixture(); }
};

}  // namespace qf
