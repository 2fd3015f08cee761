#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "ScriptableObjects/CardsAsset.h"
#include "UI/Cards/CardElements.h"
#include "UI/Misc/PopupUI.h"
#include "_Base/GameTypes.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

namespace qf {
class AudioSource;
class Image;
class GameObject;
class RectTransform;
class Text;
}  // namespace qf
class SaveManager;
class VaultManager;

// A chest being opened: a tape of card tiles scrolls right to left under a fixed result line,
// slows along the speed curve and stops; the tile on the line is the prize.
//
// Geometry: `tape`, `leftTapeEnd` and the result line's rectangle are anchored at one point of
// the tape's view, and every tile is anchored at the tape's own point, so a tile's place in the
// view is the tape's anchored x plus the tile's anchored x (less its pivot's share of its width).
//
// Paid means kept: the opening is decided when the price is taken — how far the tape travels,
// which tile stops on the line and its card — and the card goes into the collection in the same
// save as the payment, flushed before the tape moves; the tape and the result popup only show
// it. Every tile's card is still an independent roll with the chest's chances, so the prize
// follows them as before. The tape's position follows the speed curve's area over the opening
// time (not a sum of frame steps), so its stop is known at the tap whatever the frame times.
//
// Key mode (ShowWithKeys): the key chest's card is decided and stored when it is shown, in the
// caller's transaction (the run summary spends the keys in it). It opens once per ShowWithKeys;
// its keys button shows "0/R" while the tape rolls and goes off at the result, and its close
// button stays hidden until the result. Show leaves key mode.
//
// Made with the managers it works through, which outlive it. The keys the key chest asks for are
// the run manager's, handed over by the caller of ShowWithKeys.
class CaseOpeningPopup : public PopupUI {
 public:
  static constexpr float SpawnDistance = 500.f;
  static constexpr float ElementsSpacing = 20.f;
  static constexpr float RevealDelay = 0.7f;

  CaseOpeningPopup(SaveManager& save, VaultManager& vault, CardsManager& cards)
      : save(save), vault(vault), cardsManager(cards) {}

  SpeedCurve speedCurve;
  float maxSpeed = 10.f;
  float minOpenTime = 8.f, maxOpenTime = 11.f;
  qf::Ref<qf::AudioSource> openAudioSource;
  qf::Ref<qf::Text> titleText, descText;
  qf::Ref<qf::GameObject> closeButton, coinsButton, gemsButton, keysButton;
  qf::Ref<qf::Text> coinsPriceText, gemsPriceText, keysPriceText;
  qf::Ref<qf::Image> chestImage;  // the chest being opened
  qf::SpritePtr keyChestSprite;   // the picture of the chest the keys open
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
  // False, keeping nothing and storing nothing, when no opening can be decided (a tape without
  // tiles or a catalogue without cards) or an opening is running. `requiredKeys`: the keys the
  // chest took, shown on its keys button.
  bool ShowWithKeys(int requiredKeys);
  // The picture of the chest shown; nothing for a null sprite.
  void ShowChestPicture(const qf::SpritePtr& sprite);
  void OpenChest();
  void OpenCollection();

  // Whether this showing's key chest has already been opened.
  bool KeyChestSpent() const { return keyChestSpent; }

  // An opening decided ahead of its animation.
  struct OpeningPlan {
    float openTime = 0.f;
    float mainDistance = 0.f;   // tape travel along the speed curve over openTime
    float creepDistance = 0.f;  // further travel at the curve's end speed, off a gap onto a tile
    float startX = 0.f;         // the tape's anchored x when the opening was decided
    size_t prizeSlot = 0;       // index of the tile that stops on the line
    int prizeRecycles = 0;      // times that tile moves to the right end before it stops there
    std::shared_ptr<CardSO> prize;
    bool prizeWasOwned = false;
    float StopX() const { return startX - mainDistance - creepDistance; }
  };
  // The opening under way or decided (key mode, before the tap); none otherwise.
  const std::optional<OpeningPlan>& Plan() const { return plan; }

  void Awake() override;
  void Update() override;

 protected:
  void OnHide() override;

 private:
  SaveManager& save;
  VaultManager& vault;
  CardsManager& cardsManager;
  qf::Routine Opening();
  // Decides an opening from the tape as it stands (no record change); none, with an error line,
  // when there is nothing to decide from.
  std::optional<OpeningPlan> Decide();
  // Puts the plan's prize into the collection (within the caller's transaction).
  void Keep(OpeningPlan& p);
  void SetTapeX(float x);
  void Recycle();
  CardOpeningElement* TileOnLine() const;
  float TileLeft(size_t i) const;
  float LineX() const;
  int requiredKeys = 0;  // of the key chest shown last
  bool keyChestSpent = false;
  std::optional<OpeningPlan> plan;
  int prizeRecyclesLeft = 0;
};
