#include "UI/Game/MenuUI.h"

#include <cstring>

#include "Managers/Game Managers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"

using namespace qf;

std::string MenuUI::FerngroveURL() {
    return std::strcmp(Application::Platform(), "IPhonePlayer") == 0 ? FERNGROVE_URL_IOS : FERNGROVE_URL_ANDROID;
}

void MenuUI::Show() {
    if (GameObject* m = menuUI.Get()) m->SetActive(true);
    showing = true;
    RemoveListeners();
    if (VaultManager* vault = VaultManager::instance) {
        coinsListener = vault->OnCoinsUpdate.Add(this, [this](int c) { UpdateCoins(c); });
        gemsListener = vault->OnGemsUpdate.Add(this, [this](int g) { UpdateGems(g); });
        UpdateCoins(vault->GetCurrency(Currency::coins));
        UpdateGems(vault->GetCurrency(Currency::gems));
    }
    if (SaveManager* save = SaveManager::instance) {
        if (Text* t = menuHighscore.Get()) t->SetText(std::to_string(save->GetHighscore(GameManager::CurrentGameMode())));
        if (!save->TutorialDone()) ShowOnboarding();
        // The one-time promotion popup joins here once the popups exist.
    }
}

void MenuUI::Hide() {
    if (GameObject* m = menuUI.Get()) m->SetActive(false);
    if (GameObject* o = onboardingUI.Get()) o->SetActive(false);
    showing = false;
    RemoveListeners();
}

void MenuUI::ShowOnboarding() {
    if (GameObject* o = onboardingUI.Get()) o->SetActive(true);
    if (GameObject* m = menuUI.Get()) m->SetActive(false);
}

void MenuUI::HideOnboarding() {
    if (GameObject* o = onboardingUI.Get()) o->SetActive(false);
    if (GameObject* m = menuUI.Get()) m->SetActive(true);
}

void MenuUI::UpdateCoins(int coins) {
    if (Text* t = coinsText.Get()) t->SetText(std::to_string(coins));
}

void MenuUI::UpdateGems(int gems) {
    if (Text* t = gemsText.Get()) t->SetText(std::to_string(gems));
}

void MenuUI::Update() {
    if (!showing || !GameManager::instance || GameManager::instance->Started()) return;
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) GameManager::instance->StartGame();
}

void MenuUI::RemoveListeners() {
    if (VaultManager* vault = VaultManager::instance) {
        if (coinsListener) vault->OnCoinsUpdate.Remove(coinsListener);
        if (gemsListener) vault->OnGemsUpdate.Remove(gemsListener);
    }
    coinsListener = gemsListener = 0;
}

void MenuUI::OnDestroy() { RemoveListeners(); }
