#include "Game Functionalities/Seasonal Events/SeasonalEventsManager.h"

#include "Managers/SaveManager.h"

SeasonalEventsManager* SeasonalEventsManager::instance = nullptr;

void SeasonalEventsManager::Awake() { instance = this; }

void SeasonalEventsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int SeasonalEventsManager::Tokens() const {
    return SaveManager::instance ? SaveManager::instance->CurrentSeasonalEventPickupsCount() : 0;
}

void SeasonalEventsManager::CollectToken(qf::Vector2 tokenPos) {
    if (SaveManager::instance)
        SaveManager::instance->SetCurrentSeasonalEventPickupsCount(
            SaveManager::instance->CurrentSeasonalEventPickupsCount() + 1);
    OnPickupToken.Raise(tokenPos);
}
