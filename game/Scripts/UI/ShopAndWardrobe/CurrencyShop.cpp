#include "UI/ShopAndWardrobe/CurrencyShop.h"

#include <string>

#include "Managers/SaveManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "UI/Daily/DailyGoods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace qf;

void CurrencyShop::Show() {
  SimplePopupUI::Show();
  AttachListeners();
  UpdateWheelRow();
}

void CurrencyShop::Update() {
  if (!IsShowing()) return;
  // Re-opened from the waiting stack (Open only): follow the balances again.
  if (!coinsListener.Active()) AttachListeners();
  // The day may be used (the wheel shown from this row) or become known while the shop is up;
  // twice a second is soon enough, and asks the clock far less often than every frame.
  const double now = Time::RealtimeSinceStartup();
  if (now >= nextWheelCheck) UpdateWheelRow();
}

void CurrencyShop::UpdateWheelRow() {
  nextWheelCheck = Time::RealtimeSinceStartup() + 0.5;
  if (!wheelButton && !wheelUsedText) return;
  const int day = CurrentYearDayNow(*this, &time);
  const bool used = day != -1 && day == save.DailyRewardClaimDay();
  if (GameObject* b = wheelButton.Get()) b->SetActive(day != -1 && !used);
  if (GameObject* t = wheelUsedText.Get()) t->SetActive(used);
}

void CurrencyShop::AttachListeners() {
  RemoveListeners();
  coinsListener = vault.OnCoinsUpdate.Subscribe([this](int c) { UpdateCoins(c); });
  gemsListener = vault.OnGemsUpdate.Subscribe([this](int g) { UpdateGems(g); });
  UpdateCoins(vault.GetCurrency(Currency::coins));
  UpdateGems(vault.GetCurrency(Currency::gems));
}

void CurrencyShop::UpdateCoins(int coins) {
  if (Text* t = coinsText.Get()) t->SetText(std::to_string(coins));
}

void CurrencyShop::UpdateGems(int gems) {
  if (Text* t = gemsText.Get()) t->SetText(std::to_string(gems));
}

void CurrencyShop::OnHide() {
  RemoveListeners();
  if (ScrollRect* s = scrollRect.Get())
    if (RectTransform* c = s->Content()) c->SetAnchoredPosition({0.f, 0.f});
}

void CurrencyShop::RemoveListeners() {
  coinsListener.Reset();
  gemsListener.Reset();
}

void CurrencyShop::OnDestroy() { RemoveListeners(); }
