/*
 * Shows the coins of an ended event, adds further shares on request and has the vault tell the
 * coin balance. Show arms the paid and told flags; Collect spends both, while OnHide tells the
 * balance if the popup goes away without a Collect. ShowAd ends in Collect(2), tied to its showing
 * by number.
 */
#include "UI/SeasonalEvents/SeasonalEventFinishedPopup.h"

#include <string>

#include "GameFunctionalities/SeasonalEvents/SeasonalEventSO.h"
#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SeasonalEventFinishedPopup::Show(std::shared_ptr<const SeasonalEventSO> ev) {
  if (!ev) return;
  shownEvent = std::move(ev);
  ++showing;
  paid = false;
  told = false;
  reward = shownEvent->participationCoinsReward;
  if (qf::Image* i = eventTitleImage.Get()) {
    qf::SpritePtr title = shownEvent->titleSprite.Get();
    i->gameObject()->SetActive(title != nullptr);  // no white box for missing artwork
    i->SetSprite(std::move(title));
  }
  if (qf::Text* t = rewardText.Get()) t->SetText("+" + std::to_string(reward));
  Open();
}

bool SeasonalEventFinishedPopup::Collect(int multiplier) {
  if (paid || !shownEvent) return false;
  paid = true;
  if (multiplier > 1) {
    // Only the shares beyond the first are added: reward 50 adds 50 for multiplier 2 and 100 for
    // 3. Unsigned arithmetic wraps on overflow, where a signed product would be undefined.
    const int more =
        static_cast<int>(static_cast<unsigned>(reward) * static_cast<unsigned>(multiplier - 1));
    SaveManager::Transaction share(&save);
    vault.AddCurrencyUntold(Currency::coins, more);
    save.Save(false);  // small coin amounts too
  }
  // Set before Close, so that an OnHide it leads to does not tell the balance twice.
  told = true;
  vault.TellCurrency(Currency::coins);
  Close();
  return true;
}

void SeasonalEventFinishedPopup::OnHide() {
  if (told) return;
  told = true;
  vault.TellCurrency(Currency::coins);
}

void SeasonalEventFinishedPopup::ShowAd() {
  if (paid || !IsShowing()) return;
  qf::Ref<SeasonalEventFinishedPopup> self(this);
  const unsigned thisShowing = showing;
  ads.ShowWheelAd([self, thisShowing] {
    SeasonalEventFinishedPopup* p = self.Get();
    if (!p || p->showing != thisShowing || !p->IsShowing()) return;
    p->Collect(2);
  });
}
