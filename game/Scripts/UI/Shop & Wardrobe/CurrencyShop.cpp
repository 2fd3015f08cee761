/*
 * Keeps the coin and gem texts equal to the vault's balances while the popup shows. Attaching
 * registers for changes and also writes the current values, since a change event alone would leave
 * old numbers until the next one. Hiding or destroying the popup drops both registrations.
 */
#include "UI/Shop & Wardrobe/CurrencyShop.h"

#include <string>

#include "Managers/VaultManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace qf;

void CurrencyShop::Show() {
  SimplePopupUI::Show();
  AttachListeners();
}

void CurrencyShop::Update() {
  // Re-opened from the waiting stack (Open only): follow the balances again.
  if (IsShowing() && !coinsListener && VaultManager::instance) AttachListeners();
}

void CurrencyShop::AttachListeners() {
  // Show may run while the listeners are still attached; removing them first avoids a second pair.
  RemoveListeners();
  if (VaultManager* vault = VaultManager::instance) {
    coinsListener = vault->OnCoinsUpdate.Add(this, [this](int c) { UpdateCoins(c); });
    gemsListener = vault->OnGemsUpdate.Add(this, [this](int g) { UpdateGems(g); });
    UpdateCoins(vault->GetCurrency(Currency::coins));
    UpdateGems(vault->GetCurrency(Currency::gems));
  }
}

void CurrencyShop::UpdateCoins(int coins) {
  if (Text* t = coinsText.Get()) t->SetText(std::to_string(coins));
}

void CurrencyShop::UpdateGems(int gems) {
  if (Text* t = gemsText.Get()) t->SetText(std::to_string(gems));
}

void CurrencyShop::OnHide() {
  RemoveListeners();
  // Puts the list back at its origin, so the next opening does not start where the last one was
  // scrolled to.
  if (ScrollRect* s = scrollRect.Get())
    if (RectTransform* c = s->Content()) c->SetAnchoredPosition({0.f, 0.f});
}

void CurrencyShop::RemoveListeners() {
  if (VaultManager* vault = VaultManager::instance) {
    if (coinsListener) vault->OnCoinsUpdate.Remove(coinsListener);
    if (gemsListener) vault->OnGemsUpdate.Remove(gemsListener);
  }
  // The ids are cleared even with no vault, because Update reads a zero coinsListener as the sign
  // to attach again.
  coinsListener = gemsListener = 0;
}

void CurrencyShop::OnDestroy() { RemoveListeners(); }
