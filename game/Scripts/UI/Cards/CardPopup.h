#pragma once
#include <memory>

#include "ScriptableObjects/CardSO.h"
#include "UI/Misc/PopupUI.h"

namespace qf {
class Image;
class Text;
}  // namespace qf

// One owned card, large: name, description, icon and the rarity's frame.
class CardPopup : public PopupUI {
 public:
  qf::Ref<qf::Text> cardNameText, cardDescText;
  qf::Ref<qf::Image> cardFrame, cardImage;

  void Show(const std::shared_ptr<CardSO>& card);
};

// Writes a card's name, description, icon and rarity tint into whichever of the four are set.
void ShowCardFace(const CardSO& card, qf::Text* name, qf::Text* desc, qf::Image* frame,
                  qf::Image* image);
