/*
 * Runs the gallery as two exclusive tabs that swap one pair of sizes and sprites, taken from the
 * layout in Awake. Show starts on the cards tab, and each switch to that tab fills the tiles again
 * from the save, so cards won since then appear. A tap on an owned card leads to the card popup,
 * on a locked one to the chests.
 */
#include "UI/Cards/CardsGalleryPopup.h"

#include "Managers/SaveManager.h"
#include "UI/Cards/CardPopup.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

void CardsGalleryPopup::Awake() {
  PopupUI::Awake();
  // Must be read before the first ChangeTab: after a switch to the chests the active and inactive
  // looks would be captured the wrong way round.
  if (cardsTab) activeTabSize = cardsTab->SizeDelta();
  if (casesTab) inactiveTabSize = casesTab->SizeDelta();
  if (cardsTabImage) activeTabSprite = cardsTabImage->Sprite();
  if (casesTabImage) inactiveTabSprite = casesTabImage->Sprite();
  qf::Ref<CardsGalleryPopup> self = this;
  for (const auto& c : caseElements)
    if (c)
      c->Init([self] {
        if (self) self->CloseTemporarily();
      });
}

void CardsGalleryPopup::Show() {
  Open();
  ChangeTab(0);
}

void CardsGalleryPopup::ChangeTab(int tab) {
  // Any value but 0 means the chests tab, so 5 and -1 both become 1.
  currentTab = tab == 0 ? 0 : 1;
  const bool cards = currentTab == 0;
  if (cardsTab) cardsTab->SetSizeDelta(cards ? activeTabSize : inactiveTabSize);
  if (casesTab) casesTab->SetSizeDelta(cards ? inactiveTabSize : activeTabSize);
  if (cardsTabImage) cardsTabImage->SetSprite(cards ? activeTabSprite : inactiveTabSprite);
  if (casesTabImage) casesTabImage->SetSprite(cards ? inactiveTabSprite : activeTabSprite);
  if (cardsContent) cardsContent->SetActive(cards);
  if (casesContent) casesContent->SetActive(!cards);
  if (flagText) flagText->SetText((cards ? galleryHeader : packsHeader).GetLocalizedString());
  if (cardsCounter) cardsCounter->SetActive(cards);
  if (cards) InitCards();
}

void CardsGalleryPopup::InitCards() {
  qf::Ref<CardsGalleryPopup> self = this;
  int owned = 0;
  for (const auto& e : cardElements) {
    if (!e) continue;
    // A tile without a card counts as locked.
    const bool unlocked = e->Card() && save.IsCardOwned(e->Card()->id);
    e->Init(unlocked, [self](const std::shared_ptr<CardSO>& card) {
      if (self) self->OnCardClicked(card);
    });
    if (unlocked) ++owned;
  }
  if (cardsCounterText)
    cardsCounterText->SetText(std::to_string(owned) + " / " + std::to_string(cardElements.size()));
}

void CardsGalleryPopup::OnCardClicked(const std::shared_ptr<CardSO>& card) {
  if (cardAudioSource) cardAudioSource->Play();
  // Ownership is asked again at the tap instead of relying on what the tile showed.
  if (!card || !save.IsCardOwned(card->id)) {
    ChangeTab(1);
    return;
  }
  CloseTemporarily();
  if (auto* popup = PopupsCanvas::CardPopup()) popup->Show(card);
}

void CardsGalleryPopup::OnHide() {
  // Puts the list back to its origin, so the next opening does not start where the player last
  // scrolled.
  if (cardsScrollRect)
    if (qf::RectTransform* content = cardsScrollRect->Content())
      content->SetAnchoredPosition({0, 0});
}
