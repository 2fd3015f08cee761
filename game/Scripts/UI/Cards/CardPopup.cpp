/*
 * Fills a card's face through a free function taking plain pointers, so a view that lacks one of
 * the widgets can pass null for it.
 */
#include "UI/Cards/CardPopup.h"

#include "GameFunctionalities/Cards/CardsManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ShowCardFace(const CardsManager& cards, const CardSO& card, qf::Text* name, qf::Text* desc,
                  qf::Image* frame, qf::Image* image) {
  if (name) name->SetText(card.CardName());
  if (desc) desc->SetText(card.CardDesc());
  if (image) image->SetSprite(card.Icon());
  if (frame) frame->SetColor(cards.GetRarityColor(card.Rarity()));
}

void CardPopup::Show(const std::shared_ptr<CardSO>& card) {
  Open();
  // With a null card the popup still opens, its face left unchanged.
  if (card)
    ShowCardFace(cards, *card, cardNameText.Get(), cardDescText.Get(), cardFrame.Get(),
                 cardImage.Get());
}
