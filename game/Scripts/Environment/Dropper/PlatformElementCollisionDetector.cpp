/*
 * Looks up the platform once at start, then passes it each ended contact with the player, naming
 * this half so the platform knows which side was left.
 */
#include "Environment/Dropper/PlatformElementCollisionDetector.h"

#include "Environment/Dropper/DropperPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

void PlatformElementCollisionDetector::Start() {
  if (qf::GameObject* parent = gameObject()->Parent())
    platform = parent->GetComponentInParent<DropperPlatform>();
}

void PlatformElementCollisionDetector::OnCollisionExit2D(qf::Collision2D& collision) {
  if (!collision.gameObject) return;
  // The feet are a child of the character: the tag is the character's.
  qf::GameObject* other = collision.gameObject;
  bool player =
      other->CompareTag("Player") || (other->Parent() && other->Parent()->CompareTag("Player"));
  if (!player) return;
  // A contact that ends before Start has found the platform is dropped.
  if (DropperPlatform* p = platform.Get()) p->OnPlayerExitElementCollision(gameObject());
}
