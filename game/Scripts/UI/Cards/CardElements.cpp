/*
 * Fills the tiles of the opening tape, the gallery and the chest offers, and tracks which tape
 * tile lies on the result line. Each Init copies data into whichever widgets are set and keeps the
 * click action for later. The tiles decide nothing themselves: a card tile hands its card to the
 * stored action, and a chest tile passes its price and chances to the opening popup.
 */
#include "UI/Cards/CardElements.h"

#include "UI/Cards/CaseOpeningPopup.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CardOpeningElement::Init(const std::shared_ptr<CardSO>& c) {
  card = c;
  if (!card) return;
  if (cardNameText) cardNameText->SetText(card->CardName());
  if (iconImage) iconImage->SetSprite(card->Icon());
  if (background) background->SetColor(cards.GetRarityColor(card->Rarity()));
}

void OpeningResultLine::Observe(CardOpeningElement* inside) {
  // The same tile is reported over many frames but ticks once. For the reports A, A, none, B the
  // first A is silent, the gap empties the result and B makes the tick count 1.
  if (inside == currentOpeningResult) return;
  if (inside) {
    if (elementsSpawned) {
      ++ticks;
      if (audioSource) audioSource->Play();
    }
    elementsSpawned = true;
  }
  currentOpeningResult = inside;
}

void CaseElement::Init(std::function<void()> closeAction) {
  galleryTemporarilyCloseAction = std::move(closeAction);
  if (nameText) nameText->SetText(chestName.GetLocalizedString());
  if (descText) descText->SetText(chestDesc.GetLocalizedString());
  rarityChances = {commonCardChance, rareCardChance, epicCardChance, legendaryCardChance};
  if (gemsIndicator) gemsIndicator->SetActive(priceCurrency == Currency::gems);
  if (coinsIndicator) coinsIndicator->SetActive(priceCurrency == Currency::coins);
  // Both texts get the price; the indicators switched above tell which currency applies.
  if (coinsPriceText) coinsPriceText->SetText(std::to_string(price));
  if (gemsPriceText) gemsPriceText->SetText(std::to_string(price));
  if (image && chestSprite) image->SetSprite(chestSprite);
}

void CaseElement::OnClick() {
  // The gallery is asked to close before the chest popup is shown.
  if (galleryTemporarilyCloseAction) galleryTemporarilyCloseAction();
  if (auto* chest = PopupsCanvas::CaseOpeningPopup()) {
    chest->Show(chestName.GetLocalizedString(), chestDesc.GetLocalizedString(), price,
                priceCurrency, rarityChances);
    chest->ShowChestPicture(chestSprite);
  }
}

void CardElement::Init(bool isUnlocked, std::function<void(const std::shared_ptr<CardSO>&)> click) {
  onClick = std::move(click);
  if (card) {
    if (image) image->SetSprite(card->Icon());
    if (frame) frame->SetColor(cards.GetRarityColor(card->Rarity()));
  }
  if (unlockedContent) unlockedContent->SetActive(isUnlocked);
  if (lockedContent) lockedContent->SetActive(!isUnlocked);
}

void CardElement::OnClick() {
  // A tile without a card passes null, which the gallery answers by showing the chests tab.
  if (onClick) onClick(card);
}
