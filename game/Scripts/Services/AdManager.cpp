#include "Services/AdManager.h"

AdManager* AdManager::instance = nullptr;

void AdManager::Awake() { instance = this; }

void AdManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool AdManager::ShowDeathAd() { return true; }

void AdManager::ShowRespawnAd(std::function<void()> onSuccess) {
    if (rewardedAdsPay && onSuccess) onSuccess();
}
