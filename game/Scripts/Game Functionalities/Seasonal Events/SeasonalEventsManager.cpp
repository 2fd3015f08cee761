/*
 * Adds picked-up event tokens to the saved count, then tells listeners where the token was.
 * Without a save manager the count reads 0 and nothing is stored, but listeners are still told.
 */
#include "Game Functionalities/Seasonal Events/SeasonalEventsManager.h"

#include "Managers/SaveManager.h"
#include "_Base/SingleInstance.h"

SeasonalEventsManager* SeasonalEventsManager::instance = nullptr;

void SeasonalEventsManager::Awake() { ClaimInstance(instance, this); }

void SeasonalEventsManager::OnDestroy() { ReleaseInstance(instance, this); }

int SeasonalEventsManager::Tokens() const {
  return SaveManager::instance ? SaveManager::instance->CurrentSeasonalEventPickupsCount() : 0;
}

void SeasonalEventsManager::CollectToken(qf::Vector2 tokenPos) {
  if (SaveManager::instance)
    SaveManager::instance->SetCurrentSeasonalEventPickupsCount(
        SaveManager::instance->CurrentSeasonalEventPickupsCount() + 1);
  OnPickupToken.Raise(tokenPos);
}
