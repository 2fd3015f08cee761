/*
 * Holds the shared instance from Awake to OnDestroy and turns a key chest request into an event.
 */
#include "Game Functionalities/Cards/CardsManager.h"

#include "_Base/SingleInstance.h"
CardsManager* CardsManager::instance = nullptr;

void CardsManager::Awake() { ClaimInstance(instance, this); }

void CardsManager::OnDestroy() { ReleaseInstance(instance, this); }

void CardsManager::OpenCaseOpeningPopupWithKeys() { OnKeyChest.Raise(); }
