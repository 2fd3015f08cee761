#pragma once
#include <functional>
#include <memory>

#include "ScriptableObjects/CardSO.h"
#include "UI/Misc/PopupUI.h"
#include "engine/localization/LocalizedString.h"

class CardsManager;
class SaveManager;
class VaultManager;
namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf

// What a chest gave: a new card (owned, and saved, from the moment it shows) or one already owned,
// which can be sold once for its rarity's price. Made with the managers it works through, which
// outlive it.
class CaseOpeningResultPopup : public PopupUI {
 public:
  CaseOpeningResultPopup(SaveManager& save, VaultManager& vault, const CardsManager& cards)
      : save(save), vault(vault), cards(cards) {}

  qf::Ref<qf::Text> cardFlagText, cardNameText, cardDescText;
  qf::Ref<qf::Image> cardFrame, cardImage;
  qf::Ref<qf::GameObject> collectButton, sellButton;
  qf::Ref<qf::Text> sellButtonText;
  qf::LocalizedString newCardString, ownedCardString, sellButtonString;
  int sellPrice = -1;
  std::function<void()> onOpenCollection, onClose;

  // Owned or new by the collection as it is now; a new card is unlocked (and saved) at once.
  void Show(const std::shared_ptr<CardSO>& card, std::function<void()> onOpenCollection,
            std::function<void()> onClose);
  // A card the collection holds already (a chest stores its prize when it is paid):
  // `wasOwned` tells whether it was owned before, which decides new or sellable. Changes nothing.
  void Show(const std::shared_ptr<CardSO>& card, bool wasOwned,
            std::function<void()> onOpenCollection, std::function<void()> onClose);
  // Pays the sell price once per showing, however often it is tapped, then closes.
  void Sell();
  void OpenCollection();

  const std::shared_ptr<CardSO>& ShownCard() const { return card; }

 protected:
  void OnHide() override;

 private:
  SaveManager& save;
  VaultManager& vault;
  const CardsManager& cards;
  std::shared_ptr<CardSO> card;
  bool sold = false;
};
