/*
 * Turns the cards asset into the manager's catalogue. The parsed asset and the latest catalogue
 * are kept for the process, so screens can read both without the manager.
 */
#include "Scenes/CardsLoader.h"

#include <optional>

#include "Art/Art.h"
#include "GameFunctionalities/Cards/CardsManager.h"
#include "ScriptableObjects/CardsAsset.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* Table = "Cards";

// Stays empty until a read succeeds, so a failed LoadCards is tried again by the next call.
std::optional<CardsAsset>& Loaded() {
  static std::optional<CardsAsset> asset;
  return asset;
}
std::vector<std::shared_ptr<CardSO>>& Catalogue() {
  static std::vector<std::shared_ptr<CardSO>> cards;
  return cards;
}
}  // namespace

const std::vector<std::shared_ptr<CardSO>>& LoadedCards() { return Catalogue(); }

const CardsAsset* LoadedCardsAsset() { return Loaded() ? &*Loaded() : nullptr; }

bool LoadCards(CardsManager& cards) {
  if (!Loaded()) {
    // Read into a local first, so a failed read never shows through LoadedCardsAsset.
    CardsAsset asset;
    std::string error;
    if (!CardsAsset::Load(CardsAsset::DefaultPath(), asset, error)) {
      qf::Log::Error(error);
      return false;
    }
    Loaded() = std::move(asset);
  }
  const CardsAsset& a = *Loaded();
  // Later calls skip the read but make new CardSO objects, so the list is emptied first.
  cards.allCards.clear();
  for (const CardRecord& r : a.cards) {
    auto card = std::make_shared<CardSO>();
    card->id = r.id;
    card->icon = Art::UiSprite("card_" + std::to_string(r.id));
    card->cardName = {Table, r.nameEntry, {}};
    card->cardDesc = {Table, r.descriptionEntry, {}};
    card->rarity = r.rarity;
    cards.allCards.push_back(std::move(card));
  }
  cards.commonColor = a.colors[0];
  cards.rareColor = a.colors[1];
  cards.epicColor = a.colors[2];
  cards.legendaryColor = a.colors[3];
  cards.commonCardSellPrice = a.sellPrices[0];
  cards.rareCardSellPrice = a.sellPrices[1];
  cards.epicCardSellPrice = a.sellPrices[2];
  cards.legendaryCardSellPrice = a.sellPrices[3];
  cards.GroupCards();
  // Copied after GroupCards, so the copy matches the manager's final list and shares its cards.
  Catalogue() = cards.allCards;
  return true;
}
