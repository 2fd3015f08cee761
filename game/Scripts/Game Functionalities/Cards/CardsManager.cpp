#include "Game Functionalities/Cards/CardsManager.h"

CardsManager* CardsManager::instance = nullptr;

void CardsManager::Awake() { instance = this; }

void CardsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CardsManager::OpenCaseOpeningPopupWithKeys() { OnKeyChest.Raise(); }
