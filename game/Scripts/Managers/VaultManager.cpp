/*
 * Passes currency and session-effect changes on to the save record and raises events with the
 * resulting values. A credit is stored, told to listeners and then counted toward the session
 * coins; AddCurrencyUntold leaves out the telling, which TellCurrency or AnnounceCurrency can do
 * later. Coins count toward the session only between StartCollectingSessionCoins and
 * EndCollectingSessionCoins.
 */
#include "Managers/VaultManager.h"

#include "Managers/SaveManager.h"
#include "_Base/SingleInstance.h"
#include "engine/core/Math.h"

VaultManager* VaultManager::instance = nullptr;

int VaultManager::GetCurrency(Currency currency) const { return save.GetCurrency(currency); }

int VaultManager::GetSessionEffectCount(SessionEffect effect) const {
  return save.GetSessionEffect(effect);
}

int VaultManager::AddCurrency(Currency currency, int ammount) {
  int result = save.AddCurrency(currency, ammount);
  TellCurrency(currency);
  CountSessionCoins(currency, ammount);
  return result;
}

int VaultManager::AddCurrencyUntold(Currency currency, int ammount) {
  int result = save.AddCurrency(currency, ammount);
  CountSessionCoins(currency, ammount);
  return result;
}

void VaultManager::TellCurrency(Currency currency) {
  // A value outside these two cases raises nothing.
  switch (currency) {
    case Currency::gems:
      OnGemsUpdate.Raise(GetCurrency(Currency::gems));
      break;
    case Currency::coins:
      OnCoinsUpdate.Raise(GetCurrency(Currency::coins));
      break;
  }
}

void VaultManager::CountSessionCoins(Currency currency, int ammount) {
  if (currency != Currency::coins || !inSession) return;
  // A negative amount lowers the total. Saturation stops it at the limits of int, where plain
  // signed addition would be undefined.
  sessionCoins = qf::Mathf::SaturatingAdd(sessionCoins, ammount);
  OnSessionCoinsUpdate.Raise(sessionCoins);
}

bool VaultManager::SubtractCurrency(Currency currency, int ammount) {
  // A refused debit returns before the events, so listeners hear only of debits that took place.
  if (!save.SubtractCurrency(currency, ammount)) return false;
  switch (currency) {
    case Currency::gems:
      OnGemsUpdate.Raise(GetCurrency(Currency::gems));
      break;
    case Currency::coins:
      OnCoinsUpdate.Raise(GetCurrency(Currency::coins));
      break;
  }
  return true;
}

void VaultManager::AddSessionEffect(SessionEffect effect, int ammount) {
  int count = save.AddSessionEffect(effect, ammount);
  OnSessionEffectUpdate.Raise(effect, count);
}

bool VaultManager::SubtractSessionEffect(SessionEffect effect, int ammount) {
  if (!save.SubtractSessionEffect(effect, ammount)) return false;
  // The debit reports only success, so the new count is read back from the record.
  OnSessionEffectUpdate.Raise(effect, GetSessionEffectCount(effect));
  return true;
}

void VaultManager::AnnounceCurrency(Currency currency) {
  switch (currency) {
    case Currency::gems:
      OnGemsUpdate.Raise(GetCurrency(Currency::gems));
      break;
    case Currency::coins:
      OnCoinsUpdate.Raise(GetCurrency(Currency::coins));
      break;
  }
}

void VaultManager::AnnounceSessionEffect(SessionEffect effect) {
  OnSessionEffectUpdate.Raise(effect, GetSessionEffectCount(effect));
}

void VaultManager::StartCollectingSessionCoins() {
  inSession = true;
  // No event is raised for the reset; session listeners first hear of the new run when coins are
  // credited.
  sessionCoins = 0;
}

// Only the flag changes, which leaves sessionCoins readable as the final total.
void VaultManager::EndCollectingSessionCoins() { inSession = false; }

void VaultManager::DebugAddCoins(int ammount) { AddCurrency(Currency::coins, ammount); }
void VaultManager::DebugAddGems(int ammount) { AddCurrency(Currency::gems, ammount); }

void VaultManager::Awake() { ClaimInstance(instance, this); }

void VaultManager::OnDestroy() { ReleaseInstance(instance, this); }
