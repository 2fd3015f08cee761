#include "UI/Cards/CaseOpeningResultPopup.h"

#include "GameFunctionalities/Cards/CardsManager.h"
#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "UI/Cards/CardPopup.h"
#include "UI/Misc/UiEffects.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CaseOpeningResultPopup::Show(const std::shared_ptr<CardSO>& shown,
                                  std::function<void()> openCollection,
                                  std::function<void()> close) {
  const bool owned = shown && save.IsCardOwned(shown->id);
  // UnlockCard writes the record to disk at once.
  if (shown && !owned) save.UnlockCard(shown->id);
  Show(shown, owned, std::move(openCollection), std::move(close));
}

void CaseOpeningResultPopup::Show(const std::shared_ptr<CardSO>& shown, bool owned,
                                  std::function<void()> openCollection,
                                  std::function<void()> close) {
  Open();
  onOpenCollection = std::move(openCollection);
  onClose = std::move(close);
  card = shown;
  sold = false;
  if (!card) return;
  if (owned) {
    sellPrice = cards.GetCardRaritySellPrice(card->rarity);
    // Through the label's localized text: showing the button enables it, which would otherwise
    // write the screen file's argument over the price.
    qf::LocalizedString price = sellButtonString;
    price.arguments = {std::to_string(sellPrice)};
    qf::ShowLocalized(sellButtonText.Get(), std::move(price));
  }
  if (collectButton) collectButton->SetActive(!owned);
  if (sellButton) sellButton->SetActive(owned);
  if (cardFlagText)
    cardFlagText->SetText((owned ? ownedCardString : newCardString).GetLocalizedString());
  ShowCardFace(cards, *card, cardNameText.Get(), cardDescText.Get(), cardFrame.Get(),
               cardImage.Get());
  // The reveal's moment grows with the card's rarity: a longer pop of the card, and from epic on
  // its flag pops after it.
  const int rarity = static_cast<int>(card->rarity);
  if (qf::Image* frame = cardFrame.Get())
    StartRoutine(
        UiEffects::Pop(qf::Ref<qf::GameObject>(frame->gameObject()), 0.35f + 0.2f * rarity));
  if (rarity >= static_cast<int>(CardRarity::Epic))
    if (qf::Text* flag = cardFlagText.Get())
      StartRoutine(UiEffects::Pop(qf::Ref<qf::GameObject>(flag->gameObject()), 0.9f));
}

void CaseOpeningResultPopup::Sell() {
  if (sold) return;
  sold = true;
  if (sellPrice != -1) {
    // Small coin amounts wait for the next save; a sale goes to disk at once, like a new card,
    // in one write with its price.
    SaveManager::Transaction sale(&save);
    vault.AddCurrency(Currency::coins, sellPrice);
    save.Save(true);
    save.FlushToDisk();
  }
  Close(true);
}

void CaseOpeningResultPopup::OpenCollection() {
  if (onOpenCollection) onOpenCollection();
  Close(true);
}

void CaseOpeningResultPopup::OnHide() {
  auto close = std::move(onClose);
  onClose = nullptr;
  if (close) close();
}
