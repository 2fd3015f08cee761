/*
 * Plays the break's sound and animation and makes the collider a trigger, which bodies pass
 * through instead of landing on.
 */
#include "Environment/BrokenPlatform.h"

#include "Managers/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"

void BrokenPlatform::Break() {
  AudioManager::PlaySound("decay");
  if (auto* a = GetComponent<qf::Animator>()) a->SetTrigger("break");
  if (auto* c = GetComponent<qf::Collider2D>()) c->SetIsTrigger(true);
}
