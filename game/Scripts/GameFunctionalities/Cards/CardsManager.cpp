/*
 * Rolls card rewards in two steps: a weighted draw picks the rarity, then a second draw picks a
 * card from that rarity's group. The groups are built from the catalogue on Start, or by the first
 * roll if that comes earlier. The rest maps rarities to colours and prices and opens the card
 * popups.
 */
#include "GameFunctionalities/Cards/CardsManager.h"

#include "UI/Misc/PopupsCanvas.h"
#include "_Base/SingleInstance.h"
#include "engine/core/Random.h"
#include "engine/core/WeightedPick.h"

CardsManager* CardsManager::instance = nullptr;

void CardsManager::Awake() { ClaimInstance(instance, this); }

void CardsManager::Start() { GroupCards(); }

void CardsManager::OnDestroy() { ReleaseInstance(instance, this); }

qf::Random& CardsManager::Source() { return random ? *random : qf::Random::Default(); }

void CardsManager::GroupCards() {
  cards.clear();
  for (const auto& card : allCards)
    if (card) cards[card->rarity].push_back(card);
}

qf::Color CardsManager::GetRarityColor(CardRarity rarity) const {
  switch (rarity) {
    case CardRarity::Common:
      return commonColor;
    case CardRarity::Rare:
      return rareColor;
    case CardRarity::Epic:
      return epicColor;
    case CardRarity::Legendary:
      return legendaryColor;
  }
  return qf::Color::Black();
}

int CardsManager::GetCardRaritySellPrice(CardRarity rarity) const {
  switch (rarity) {
    case CardRarity::Common:
      return commonCardSellPrice;
    case CardRarity::Rare:
      return rareCardSellPrice;
    case CardRarity::Epic:
      return epicCardSellPrice;
    case CardRarity::Legendary:
      return legendaryCardSellPrice;
  }
  return 0;
}

CardRarity CardsManager::GetRandomRarity(const RarityChances& rarityChances) {
  const float total = qf::WeightedPick::PositiveTotal(rarityChances);
  // Without a drawn value r is 0, which skips the rounding fallback in RarityAt and can end at
  // Common.
  const float r =
      qf::WeightedPick::DrawValue(Source(), qf::WeightedPick::Draw::UpToTotal, total).value_or(0.f);
  return RarityAt(rarityChances, r);
}

// With weights 50, 30, 15, 5 the running sums are 50, 80, 95, 100, so r = 60 gives Rare.
CardRarity CardsManager::RarityAt(const RarityChances& rarityChances, float r) {
  if (std::optional<size_t> i =
          qf::WeightedPick::IndexFor(rarityChances, r, qf::WeightedPick::Walk::PositiveOnly))
    return static_cast<CardRarity>(*i);
  // Rounding can leave the last running sum a hair under r = total: the last drawable rarity.
  if (r > 0.f)
    for (int i = CardRarityCount - 1; i >= 0; --i)
      if (rarityChances[i] > 0.f) return static_cast<CardRarity>(i);
  return CardRarity::Common;
}

std::shared_ptr<CardSO> CardsManager::RandomizeCardReward(const RarityChances& rarityChances) {
  // Only an empty map is regrouped here, so a later change to allCards needs its own GroupCards
  // call.
  if (cards.empty() && !allCards.empty()) GroupCards();
  const int rolled = static_cast<int>(GetRandomRarity(rarityChances));
  const std::vector<std::shared_ptr<CardSO>>* list = nullptr;
  // Lower rarities go first: an Epic roll with only Common and Legendary cards gives a Common one.
  for (int i = rolled; i >= 0 && !list; --i) {
    auto it = cards.find(static_cast<CardRarity>(i));
    if (it != cards.end() && !it->second.empty()) list = &it->second;
  }
  for (int i = rolled + 1; i < CardRarityCount && !list; ++i) {
    auto it = cards.find(static_cast<CardRarity>(i));
    if (it != cards.end() && !it->second.empty()) list = &it->second;
  }
  if (!list) return nullptr;
  // Second draw from the same source; swapping it with the rarity draw would change the cards a
  // seeded source yields.
  return (*list)[Source().Range(0, static_cast<int>(list->size()))];
}

void CardsManager::OpenCaseOpeningPopupWithKeys(int requiredKeys) {
  // Raised before the popup is looked up, so listeners hear of the chest even when there is no
  // popup.
  OnKeyChest.Raise();
  if (auto* chest = PopupsCanvas::CaseOpeningPopup()) chest->ShowWithKeys(requiredKeys);
}

void CardsManager::OpenCollection() {
  auto* gallery = PopupsCanvas::CardsGalleryPopup();
  if (!gallery) return;
  if (gallery->IsOpened())
    gallery->ChangeTab(0);
  else
    gallery->Show();
}
