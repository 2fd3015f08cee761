#pragma once
#include <memory>

#include "ScriptableObjects/CardSO.h"
#include "UI/Misc/PopupUI.h"

namespace qf {
class Image;
class Text;
}  // namespace qf
class CardsManager;

// One owned card, large: name, description, icon and the rarity's frame.
// Made with the cards manager (its rarity colours), which outlives it.
class CardPopup : public PopupUI {
 public:
  explicit CardPopup(const CardsManager& cards) : cards(cards) {}

  qf::Ref<qf::Text> cardNameText, cardDescText;
  qf::Ref<qf::Image> cardFrame, cardImage;

  void Show(const std::shared_ptr<CardSO>& card);

 private:
  const CardsManager& cards;
};

// Writes a card's name, description, icon and rarity tint (the colours of `cards`) into whichever
// of the four are set.
void ShowCardFace(const CardsManager& cards, const CardSO& card, qf::Text* name, qf::Text* desc,
                  qf::Image* frame, qf::Image* image);
