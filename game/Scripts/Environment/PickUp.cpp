#include "Environment/PickUp.h"

#include "GameFunctionalities/Quests/QuestManager.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

void PickUp::Start() {
  if (pickUpType != PickUpType::seasonalToken) return;
  auto* events = SeasonalEventsManager::instance;
  if (!events || !events->CurrentSeasonalEvent()) return;
  if (auto* sr = GetComponent<SpriteRenderer>();
      sr && events->CurrentSeasonalEvent()->TokenSprite())
    sr->sprite = events->CurrentSeasonalEvent()->TokenSprite();
}

void PickUp::Consume() {
  if (consumed) return;
  consumed = true;
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
  if (auto* c = GetComponent<Collider2D>()) c->SetEnabled(false);
  if (collectEffect) {
    GameObject* fx = Instantiate(collectEffect, transform().Position(), 0.f, &transform());
    effect = fx;
    Destroy(fx, 0.5f);
  }
  OnPickUpConsumed.Raise(*this);
  if (!QuestManager::instance) return;
  switch (pickUpType) {
    case PickUpType::smallBoost:
      QuestManager::instance->TriggerQuest(QuestResourceType::smallBoost, -1);
      break;
    case PickUpType::bigBoost:
      QuestManager::instance->TriggerQuest(QuestResourceType::bigBoost, -1);
      break;
    case PickUpType::jump:
      QuestManager::instance->TriggerQuest(QuestResourceType::jumpBoost, -1);
      break;
    case PickUpType::lowerLava:
      QuestManager::instance->TriggerQuest(QuestResourceType::lavaLower, -1);
      break;
    case PickUpType::shield:
      QuestManager::instance->TriggerQuest(QuestResourceType::shield, -1);
      break;
    case PickUpType::crusher:
      QuestManager::instance->TriggerQuest(QuestResourceType::crusher, -1);
      break;
    default:
      break;
  }
}
