#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "ScriptableObjects/CardSO.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace qf {
class Random;
}

// Weights per rarity, indexed by CardRarity; the roll walks them in index order.
using RarityChances = std::array<float, CardRarityCount>;

// The card catalogue, the rarity colours and sell prices, and the rarity roll.
class CardsManager : public qf::Component {
 public:
  static CardsManager* instance;

  std::vector<std::shared_ptr<CardSO>> allCards;
  int commonCardSellPrice = 0;
  int rareCardSellPrice = 0;
  int epicCardSellPrice = 0;
  int legendaryCardSellPrice = 0;
  qf::Color commonColor = qf::Color::White();
  qf::Color rareColor = qf::Color::White();
  qf::Color epicColor = qf::Color::White();
  qf::Color legendaryColor = qf::Color::White();
  // allCards grouped by rarity in catalogue order; a rarity without cards has no list.
  std::map<CardRarity, std::vector<std::shared_ptr<CardSO>>> cards;
  // Where the rolls draw from; the engine's default source unless a test sets its own.
  qf::Random* random = nullptr;

  // Opaque black for a value outside the four rarities.
  qf::Color GetRarityColor(CardRarity rarity) const;
  // 0 for a value outside the four rarities.
  int GetCardRaritySellPrice(CardRarity rarity) const;

  // r uniform in [0, total]; the first rarity (Common..Legendary) whose running sum reaches r and
  // whose own weight is not 0; Common when none does (all weights 0). Negative weights count as 0.
  CardRarity GetRandomRarity(const RarityChances& rarityChances);
  // The walk of GetRandomRarity for a given r.
  static CardRarity RarityAt(const RarityChances& rarityChances, float r);
  // A card of the rolled rarity at a uniform index. A rolled rarity without cards falls back to
  // the nearest lower rarity that has cards, then to the nearest higher one; nullptr only for an
  // empty catalogue.
  std::shared_ptr<CardSO> RandomizeCardReward(const RarityChances& rarityChances);

  // Rebuilds `cards` from allCards (also done on the first frame).
  void GroupCards();

  // The key chest, from the run summary: raises OnKeyChest, then shows the chest in key mode,
  // which decides its card and puts it into the collection at once; the summary calls it inside
  // the transaction that spends the keys, with the `requiredKeys` they were.
  void OpenCaseOpeningPopupWithKeys(int requiredKeys);
  qf::Event<> OnKeyChest;
  // The gallery's cards tab: switched to when the gallery is open, else the gallery is shown.
  void OpenCollection();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  qf::Random& Source();
};
