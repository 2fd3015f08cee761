#pragma once

namespace qf {
class Collider2D;
struct Collision2D;
}  // namespace qf

// Receives what the character's feet touch (through PlayerFeet).
class IFeetCollisionListener {
 public:
  virtual ~IFeetCollisionListener() = default;
  virtual void OnFeetTriggerEnter(qf::Collider2D& other) = 0;
  virtual void OnFeetCollisionEnter(qf::Collision2D& collision) = 0;
};
