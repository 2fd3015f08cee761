#pragma once
#include <string>
#include <vector>

#include "Game Functionalities/Cards/CardsManager.h"
#include "Scriptable Objects/CardsAsset.h"
#include "UI/Cards/CardElements.h"
#include "UI/Misc/PopupUI.h"
#include "_Base/GameTypes.h"
#include "engine/localization/LocalizedString.h"

namespace qf {
class AudioSource;
class GameObject;
class RectTransform;
class Text;
}  // namespace qf

// A chest being opened: a tape of card tiles scrolls right to left under a fixed result line,
// slows along the speed curve and stops; the tile on the line is the prize.
//
// Geometry: `tape`, `leftTapeEnd` and the result line's rectangle are anchored at one point of
// the tape's view, and every tile is anchored at the tape's own point, so a tile's place in the
// view is the tape's anchored x plus the tile's anchored x (less its pivot's share of its width).
//
// Key mode (ShowWithKeys): the key chest opens once per ShowWithKeys; its keys button goes off
// as the opening starts and its close button stays hidden until the result, so the keys a run
// summary spent always buy exactly one card. Show leaves key mode.
class CaseOpeningPopup : public PopupUI {
 public:
  static constexpr float SpawnDistance = 500.f;
  static constexpr float ElementsSpacing = 20.f;
  static constexpr float RevealDelay = 0.7f;

  CardsManager* cardsManager = nullptr;
  SpeedCurve speedCurve;
  float maxSpeed = 10.f;
  float minOpenTime = 8.f, maxOpenTime = 11.f;
  qf::Ref<qf::AudioSource> openAudioSource;
  qf::Ref<qf::Text> titleText, descText;
  qf::Ref<qf::GameObject> closeButton, coinsButton, gemsButton, keysButton;
  qf::Ref<qf::Text> coinsPriceText, gemsPriceText, keysPriceText;
  qf::Ref<OpeningResultLine> resultLine;
  qf::Ref<qf::RectTransform> tape, leftTapeEnd;
  std::vector<qf::Ref<CardOpeningElement>> openingElements;
  std::vector<qf::Ref<qf::RectTransform>> openingElementsRects;
  qf::LocalizedString dailyChestName, dailyChestDesc;
  float dailyChestCommonCardChance = 0, dailyChestRareCardChance = 0, dailyChestEpicCardChance = 0,
        dailyChestLegendaryCardChance = 0;
  RarityChances rarityChances{};
  int leftmostElementIndex = 0;
  Currency priceCurrency = Currency::coins;
  int price = 0;
  bool isDailyChest = false;
  bool isOpening = false;

  void Show(const std::string& chestName, const std::string& desc, int price,
            Currency priceCurrency, const RarityChances& rarityChances);
  void ShowWithKeys();
  void OpenChest();
  void OpenCollection();

  // Whether this showing's key chest has already been opened.
  bool KeyChestSpent() const { return keyChestSpent; }

  void Awake() override;
  void Update() override;

 protected:
  void OnHide() override;

 private:
  qf::Routine Opening();
  void MoveTape(float dx);
  void Recycle();
  CardOpeningElement* TileOnLine() const;
  float TileLeft(size_t i) const;
  float LineX() const;
  int RequiredKeys() const;
  bool keyChestSpent = false;
};
