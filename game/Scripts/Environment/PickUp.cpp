/*
 * Dresses seasonal tokens for the current event at start, and on Consume hides the pickup, plays
 * its effect, notifies listeners and triggers the matching quest.
 */
#include "Environment/PickUp.h"

#include "GameFunctionalities/Quests/QuestManager.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

void PickUp::Start() {
  if (pickUpType != PickUpType::seasonalToken) return;
  // Without a current event or a token sprite, the template's own sprite stays.
  if (!events.CurrentSeasonalEvent()) return;
  if (auto* sr = GetComponent<SpriteRenderer>(); sr && events.CurrentSeasonalEvent()->TokenSprite())
    sr->sprite = events.CurrentSeasonalEvent()->TokenSprite();
}

void PickUp::Consume() {
  if (consumed) return;
  // Set before the event is raised, so a listener that calls Consume again changes nothing.
  consumed = true;
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
  if (auto* c = GetComponent<Collider2D>()) c->SetEnabled(false);
  if (collectEffect) {
    // The effect is a child of the pickup, which is why only the sprite and collider are switched
    // off above: deactivating the whole object would hide the effect too.
    GameObject* fx = Instantiate(collectEffect, transform().Position(), 0.f, &transform());
    effect = fx;
    Destroy(fx, 0.5f);
  }
  OnPickUpConsumed.Raise(*this);
  switch (pickUpType) {
    case PickUpType::smallBoost:
      questManager.TriggerQuest(QuestResourceType::smallBoost, -1);
      break;
    case PickUpType::bigBoost:
      questManager.TriggerQuest(QuestResourceType::bigBoost, -1);
      break;
    case PickUpType::jump:
      questManager.TriggerQuest(QuestResourceType::jumpBoost, -1);
      break;
    case PickUpType::lowerLava:
      questManager.TriggerQuest(QuestResourceType::lavaLower, -1);
      break;
    case PickUpType::shield:
      questManager.TriggerQuest(QuestResourceType::shield, -1);
      break;
    case PickUpType::crusher:
      questManager.TriggerQuest(QuestResourceType::crusher, -1);
      break;
    // Coins, keys and seasonal tokens trigger no quest here.
    default:
      break;
  }
}
