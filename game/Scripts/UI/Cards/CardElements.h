#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "ScriptableObjects/CardSO.h"
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

namespace qf {
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace qf

// One tile of the opening tape. Made with the cards manager (its rarity colours), which
// outlives it.
class CardOpeningElement : public qf::Component {
 public:
  explicit CardOpeningElement(const CardsManager& cards) : cards(cards) {}

  qf::Ref<qf::Text> cardNameText;
  qf::Ref<qf::Image> iconImage, background;
  std::shared_ptr<CardSO> card;
  const std::shared_ptr<CardSO>& Card() const { return card; }

  void Init(const std::shared_ptr<CardSO>& card);

 private:
  const CardsManager& cards;
};

// The fixed line across the tape that decides the prize. The chest popup reports, every frame
// of an opening, which tile (if any) spans the line; a tile entering the line ticks (except the
// very first entry since the line was made) and becomes the result; leaving empties it.
class OpeningResultLine : public qf::Component {
 public:
  qf::Ref<qf::AudioSource> audioSource;
  CardOpeningElement* currentOpeningResult = nullptr;
  bool elementsSpawned = false;
  CardOpeningElement* OpeningResult() const { return currentOpeningResult; }

  // `inside`: the tile whose rectangle now covers the line, or nullptr.
  void Observe(CardOpeningElement* inside);
  int Ticks() const { return ticks; }

 private:
  int ticks = 0;
};

// One chest offer on the gallery's chest tab.
class CaseElement : public qf::Component {
 public:
  qf::LocalizedString chestName, chestDesc;
  Currency priceCurrency = Currency::coins;
  int price = 0;
  float commonCardChance = 0, rareCardChance = 0, epicCardChance = 0, legendaryCardChance = 0;
  qf::Ref<qf::Text> nameText, descText;
  qf::Ref<qf::GameObject> coinsIndicator, gemsIndicator;
  qf::Ref<qf::Text> coinsPriceText, gemsPriceText;
  qf::Ref<qf::Image> image;  // the chest's picture, also shown by the opening popup
  qf::SpritePtr chestSprite;
  std::function<void()> galleryTemporarilyCloseAction;
  RarityChances rarityChances{};

  void Init(std::function<void()> galleryTemporarilyCloseAction);
  void OnClick();
};

// One tile of the gallery: the card's icon and rarity frame when owned, a locked face otherwise.
// Made with the cards manager (its rarity colours), which outlives it.
class CardElement : public qf::Component {
 public:
  explicit CardElement(const CardsManager& cards) : cards(cards) {}

  std::shared_ptr<CardSO> card;
  qf::Ref<qf::Image> image, frame;
  qf::Ref<qf::GameObject> lockedContent, unlockedContent;
  std::function<void(const std::shared_ptr<CardSO>&)> onClick;
  const std::shared_ptr<CardSO>& Card() const { return card; }

  void Init(bool isUnlocked, std::function<void(const std::shared_ptr<CardSO>&)> onClick);
  void OnClick();

 private:
  const CardsManager& cards;
};
