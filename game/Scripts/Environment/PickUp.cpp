#include "Environment/PickUp.h"

#include "Game Functionalities/Quests/QuestManager.h"
#include "Game Functionalities/Seasonal Events/SeasonalEventsManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

const char* PickUpTypeName(PickUpType type) {
  switch (type) {
    case PickUpType::smallBoost:
      return "smallBoost";
    case PickUpType::bigBoost:
      return "bigBoost";
    case PickUpType::jump:
      return "jump";
    case PickUpType::lowerLava:
      return "lowerLava";
    case PickUpType::shield:
      return "shield";
    case PickUpType::crusher:
      return "crusher";
    case PickUpType::coin:
      return "coin";
    case PickUpType::key:
      return "key";
    case PickUpType::seasonalToken:
      return "seasonalToken";
  }
  return "?";
}

const char* PickUpSoundName(PickUpSound sound) {
  switch (sound) {
    case PickUpSound::booster:
      return "booster";
    case PickUpSound::coin:
      return "coin";
    case PickUpSound::gem:
      return "gem";
    case PickUpSound::jumpboost:
      return "jumpboost";
    case PickUpSound::lavalow:
      return "lavalow";
    case PickUpSound::shield:
      return "shield";
    case PickUpSound::key:
      return "key";
  }
  return "";
}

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
