#pragma once
#include "Player/IFeetCollisionListener.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Sits on the feet collider and forwards every beginning contact of the feet, unchanged.
class PlayerFeet : public qf::Component {
 public:
  qf::Ref<qf::GameObject> player;              // designer-set: the character
  IFeetCollisionListener* listener = nullptr;  // found on `player` at creation

  void Awake() override;
  void OnCollisionEnter2D(qf::Collision2D& collision) override;
  void OnTriggerEnter2D(qf::Collider2D& other) override;

 private:
  IFeetCollisionListener* Listener() const;
};
