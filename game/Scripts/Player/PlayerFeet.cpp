#include "Player/PlayerFeet.h"

#include "engine/core/GameObject.h"

void PlayerFeet::Awake() {
  listener = nullptr;
  if (qf::GameObject* p = player.Get())
    for (auto& c : p->Components())
      if (auto* l = dynamic_cast<IFeetCollisionListener*>(c.get())) {
        listener = l;
        break;
      }
}

IFeetCollisionListener* PlayerFeet::Listener() const {
  // The listener is a component of `player`; it is only used while that object lives.
  return player ? listener : nullptr;
}

void PlayerFeet::OnCollisionEnter2D(qf::Collision2D& collision) {
  if (auto* l = Listener()) l->OnFeetCollisionEnter(collision);
}

void PlayerFeet::OnTriggerEnter2D(qf::Collider2D& other) {
  if (auto* l = Listener()) l->OnFeetTriggerEnter(other);
}
