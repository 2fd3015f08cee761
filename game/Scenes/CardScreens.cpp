#include "Scenes/CardScreens.h"

#include "Game Functionalities/Cards/CardsManager.h"
#include "Scenes/CardsLoader.h"
#include "Scenes/GameSounds.h"
#include "Scriptable Objects/CardsAsset.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace CardScreens {

namespace {
constexpr const char* Table = "Cards";
constexpr int GalleryCards = 32;
constexpr int GalleryChests = 3;
constexpr int TapeTiles = 8;

// Made once per process: tools open many engines one after another.
const AudioClipPtr& TickClip() {
  static AudioClipPtr clip = GameSounds::Click();
  return clip;
}
const AudioClipPtr& RevealClip() {
  static AudioClipPtr clip = GameSounds::Clip("booster");
  return clip;
}

std::string Index(const std::string& base, int i) { return base + std::to_string(i); }

template <class T>
void OnClick(const BuiltScreen& s, const std::string& name, Ref<T> target, void (T::*op)()) {
  auto* button = s.Get<qf::Button>(name);
  button->onClick.Add(button, [target, op] {
    if (T* t = target.Get()) (t->*op)();
  });
}
}  // namespace

std::vector<ScreenBind> Binds(const std::string& popup) {
  using K = ScreenElementKind;
  std::vector<ScreenBind> b;
  if (popup == "CardPopup") {
    b = {{"CardPopupCardNameText", K::Text},
         {"CardPopupCardDescText", K::Text},
         {"CardPopupCardFrame", K::Image},
         {"CardPopupCardImage", K::Image}};
  } else if (popup == "CaseOpeningResultPopup") {
    b = {{"CaseOpeningResultPopupCardFlagText", K::Text},
         {"CaseOpeningResultPopupCardNameText", K::Text},
         {"CaseOpeningResultPopupCardDescText", K::Text},
         {"CaseOpeningResultPopupCardFrame", K::Image},
         {"CaseOpeningResultPopupCardImage", K::Image},
         {"CaseOpeningResultPopupCollectButton", K::Button},
         {"CaseOpeningResultPopupSellButton", K::Button},
         {"CaseOpeningResultPopupOpenCollectionButton", K::Button}};
  } else if (popup == "CaseOpeningPopup") {
    b = {{"CaseOpeningPopupTitle", K::Text},          {"CaseOpeningPopupDescText", K::Text},
         {"CaseOpeningPopupCoinsButton", K::Button},  {"CaseOpeningPopupGemsButton", K::Button},
         {"CaseOpeningPopupKeysButton", K::Button},   {"CaseOpeningPopupCoinsPriceText", K::Text},
         {"CaseOpeningPopupGemsPriceText", K::Text},  {"CaseOpeningPopupKeysPriceText", K::Text},
         {"CaseOpeningPopupTapeView", K::Image},      {"CaseOpeningPopupTape", K::Element},
         {"CaseOpeningPopupLeftTapeEnd", K::Element}, {"CaseOpeningPopupResultLine", K::Image}};
    for (int i = 0; i < TapeTiles; ++i) {
      const std::string n = Index("CaseOpeningPopupOpeningElements", i);
      b.push_back({n, K::Image});
      b.push_back({n + "IconImage", K::Image});
      b.push_back({n + "CardNameText", K::Text});
    }
  } else if (popup == "CardsGalleryPopup") {
    b = {{"CardsGalleryPopupFlagText", K::Text},
         {"CardsGalleryPopupCardsTab", K::Button},
         {"CardsGalleryPopupCasesTab", K::Button},
         {"CardsGalleryPopupCardsCounter", K::Panel},
         {"CardsGalleryPopupCardsCounterText", K::Text},
         {"CardsGalleryPopupCardsContent", K::ScrollView},
         {"CardsGalleryPopupCasesContent", K::Element}};
    for (int i = 0; i < GalleryCards; ++i) {
      const std::string n = Index("CardsGalleryPopupCardElements", i);
      b.push_back({n, K::Button});
      b.push_back({n + "Frame", K::Image});
      b.push_back({n + "Image", K::Image});
      b.push_back({n + "LockedContent", K::Element});
      b.push_back({n + "UnlockedContent", K::Element});
    }
    for (int i = 0; i < GalleryChests; ++i) {
      const std::string n = Index("CardsGalleryPopupCaseElements", i);
      b.push_back({n, K::Panel});
      b.push_back({n + "NameText", K::Text});
      b.push_back({n + "DescText", K::Text});
      b.push_back({n + "Button", K::Button});
      b.push_back({n + "CoinsIndicator", K::Image});
      b.push_back({n + "GemsIndicator", K::Image});
      b.push_back({n + "CoinsPriceText", K::Text});
      b.push_back({n + "GemsPriceText", K::Text});
    }
  }
  return b;
}

void Bind(PopupsCanvas* registry, const BuiltScreen& cs, const BuiltScreen& ch,
          const BuiltScreen& rs, const BuiltScreen& gs) {
  const CardsAsset* asset = LoadedCardsAsset();

  CardPopup* card = registry->cardPopup.Get();
  card->cardNameText = cs.Get<Text>("CardPopupCardNameText");
  card->cardDescText = cs.Get<Text>("CardPopupCardDescText");
  card->cardFrame = cs.Get<Image>("CardPopupCardFrame");
  card->cardImage = cs.Get<Image>("CardPopupCardImage");

  CaseOpeningResultPopup* result = registry->caseOpeningResultPopup.Get();
  result->cardFlagText = rs.Get<Text>("CaseOpeningResultPopupCardFlagText");
  result->cardNameText = rs.Get<Text>("CaseOpeningResultPopupCardNameText");
  result->cardDescText = rs.Get<Text>("CaseOpeningResultPopupCardDescText");
  result->cardFrame = rs.Get<Image>("CaseOpeningResultPopupCardFrame");
  result->cardImage = rs.Get<Image>("CaseOpeningResultPopupCardImage");
  result->collectButton = rs.Get("CaseOpeningResultPopupCollectButton");
  result->sellButton = rs.Get("CaseOpeningResultPopupSellButton");
  result->sellButtonText =
      rs.Get("CaseOpeningResultPopupSellButton")->GetComponentInChildren<Text>(true);
  result->newCardString = {Table, "newCard", {}};
  result->ownedCardString = {Table, "ownedCard", {}};
  result->sellButtonString = {Table, "sellButton", {}};
  Ref<CaseOpeningResultPopup> resultRef(result);
  auto* collect = rs.Get<qf::Button>("CaseOpeningResultPopupCollectButton");
  collect->onClick.Add(collect, [resultRef] {
    if (auto* r = resultRef.Get()) r->Close();
  });
  OnClick(rs, "CaseOpeningResultPopupSellButton", resultRef, &CaseOpeningResultPopup::Sell);
  OnClick(rs, "CaseOpeningResultPopupOpenCollectionButton", resultRef,
          &CaseOpeningResultPopup::OpenCollection);

  CaseOpeningPopup* chest = registry->caseOpeningPopup.Get();
  chest->titleText = ch.Get<Text>("CaseOpeningPopupTitle");
  chest->descText = ch.Get<Text>("CaseOpeningPopupDescText");
  chest->closeButton = ch.Get("CaseOpeningPopupCloseButton");
  chest->coinsButton = ch.Get("CaseOpeningPopupCoinsButton");
  chest->gemsButton = ch.Get("CaseOpeningPopupGemsButton");
  chest->keysButton = ch.Get("CaseOpeningPopupKeysButton");
  chest->coinsPriceText = ch.Get<Text>("CaseOpeningPopupCoinsPriceText");
  chest->gemsPriceText = ch.Get<Text>("CaseOpeningPopupGemsPriceText");
  chest->keysPriceText = ch.Get<Text>("CaseOpeningPopupKeysPriceText");
  GameObject* view = ch.Get("CaseOpeningPopupTapeView");
  if (!view->GetComponent<RectMask2D>()) view->AddComponent<RectMask2D>();
  chest->tape = ch.Get<RectTransform>("CaseOpeningPopupTape");
  chest->leftTapeEnd = ch.Get<RectTransform>("CaseOpeningPopupLeftTapeEnd");
  GameObject* line = ch.Get("CaseOpeningPopupResultLine");
  auto* resultLine = line->AddComponent<OpeningResultLine>();
  resultLine->audioSource = line->AddComponent<AudioSource>(TickClip(), 0.6f);
  chest->resultLine = resultLine;
  chest->openingElements.clear();
  for (int i = 0; i < TapeTiles; ++i) {
    const std::string n = Index("CaseOpeningPopupOpeningElements", i);
    GameObject* tile = ch.Get(n);
    auto* e = tile->AddComponent<CardOpeningElement>();
    e->background = ch.Get<Image>(n);
    e->iconImage = ch.Get<Image>(n + "IconImage");
    e->cardNameText = ch.Get<Text>(n + "CardNameText");
    chest->openingElements.push_back(e);
  }
  chest->openAudioSource = chest->gameObject()->AddComponent<AudioSource>(RevealClip(), 0.8f);
  Ref<CaseOpeningPopup> chestRef(chest);
  for (const char* b :
       {"CaseOpeningPopupCoinsButton", "CaseOpeningPopupGemsButton", "CaseOpeningPopupKeysButton"})
    OnClick(ch, b, chestRef, &CaseOpeningPopup::OpenChest);
  if (asset) {
    chest->speedCurve = asset->speedCurve;
    chest->maxSpeed = asset->maxSpeed;
    chest->minOpenTime = asset->minOpenTime;
    chest->maxOpenTime = asset->maxOpenTime;
    chest->dailyChestName = {Table, asset->keyChest.nameEntry, {}};
    chest->dailyChestDesc = {Table, asset->keyChest.descriptionEntry, {}};
    chest->dailyChestCommonCardChance = asset->keyChest.chances[0];
    chest->dailyChestRareCardChance = asset->keyChest.chances[1];
    chest->dailyChestEpicCardChance = asset->keyChest.chances[2];
    chest->dailyChestLegendaryCardChance = asset->keyChest.chances[3];
  }

  CardsGalleryPopup* gallery = registry->cardsGalleryPopup.Get();
  gallery->cardsTab = gs.Get<RectTransform>("CardsGalleryPopupCardsTab");
  gallery->casesTab = gs.Get<RectTransform>("CardsGalleryPopupCasesTab");
  gallery->cardsTabImage = gs.Get<Image>("CardsGalleryPopupCardsTab");
  gallery->casesTabImage = gs.Get<Image>("CardsGalleryPopupCasesTab");
  gallery->cardsContent = gs.Get("CardsGalleryPopupCardsContent");
  gallery->casesContent = gs.Get("CardsGalleryPopupCasesContent");
  gallery->cardAudioSource = gallery->gameObject()->AddComponent<AudioSource>(TickClip(), 0.6f);
  gallery->flagText = gs.Get<Text>("CardsGalleryPopupFlagText");
  gallery->cardsCounter = gs.Get("CardsGalleryPopupCardsCounter");
  gallery->cardsCounterText = gs.Get<Text>("CardsGalleryPopupCardsCounterText");
  gallery->cardsScrollRect = gs.Get<ScrollRect>("CardsGalleryPopupCardsContent");
  gallery->galleryHeader = {Table, "galleryHeader", {}};
  gallery->packsHeader = {Table, "packsHeader", {}};
  Ref<CardsGalleryPopup> galleryRef(gallery);
  for (int tab = 0; tab < 2; ++tab) {
    auto* b =
        gs.Get<qf::Button>(tab == 0 ? "CardsGalleryPopupCardsTab" : "CardsGalleryPopupCasesTab");
    b->onClick.Add(b, [galleryRef, tab] {
      if (auto* g = galleryRef.Get()) g->ChangeTab(tab);
    });
  }
  gallery->cardElements.clear();
  // The manager may not have woken yet: the catalogue comes from the loader that filled it.
  const std::vector<std::shared_ptr<CardSO>>& catalogue = LoadedCards();
  for (int i = 0; i < GalleryCards; ++i) {
    const std::string n = Index("CardsGalleryPopupCardElements", i);
    GameObject* tile = gs.Get(n);
    if (static_cast<size_t>(i) >= catalogue.size()) {
      tile->SetActive(false);  // a smaller catalogue leaves the last slots empty
      continue;
    }
    auto* e = tile->AddComponent<CardElement>();
    e->card = catalogue[static_cast<size_t>(i)];
    e->image = gs.Get<Image>(n + "Image");
    e->frame = gs.Get<Image>(n + "Frame");
    e->lockedContent = gs.Get(n + "LockedContent");
    e->unlockedContent = gs.Get(n + "UnlockedContent");
    Ref<CardElement> eRef(e);
    OnClick(gs, n, eRef, &CardElement::OnClick);
    gallery->cardElements.push_back(e);
  }
  gallery->caseElements.clear();
  const size_t chests = asset ? asset->chests.size() : 0;
  if (chests > GalleryChests)
    Log::Warning("cards: the gallery shows the first " + std::to_string(GalleryChests) + " of " +
                 std::to_string(chests) + " chests");
  for (int i = 0; i < GalleryChests; ++i) {
    const std::string n = Index("CardsGalleryPopupCaseElements", i);
    if (static_cast<size_t>(i) >= chests) {
      gs.Get(n)->SetActive(false);
      continue;
    }
    const ChestRecord& r = asset->chests[static_cast<size_t>(i)];
    auto* e = gs.Get(n)->AddComponent<CaseElement>();
    e->chestName = {Table, r.nameEntry, {}};
    e->chestDesc = {Table, r.descriptionEntry, {}};
    e->priceCurrency = r.currency;
    e->price = r.price;
    e->commonCardChance = r.chances[0];
    e->rareCardChance = r.chances[1];
    e->epicCardChance = r.chances[2];
    e->legendaryCardChance = r.chances[3];
    e->nameText = gs.Get<Text>(n + "NameText");
    e->descText = gs.Get<Text>(n + "DescText");
    e->coinsIndicator = gs.Get(n + "CoinsIndicator");
    e->gemsIndicator = gs.Get(n + "GemsIndicator");
    e->coinsPriceText = gs.Get<Text>(n + "CoinsPriceText");
    e->gemsPriceText = gs.Get<Text>(n + "GemsPriceText");
    Ref<CaseElement> eRef(e);
    OnClick(gs, n + "Button", eRef, &CaseElement::OnClick);
    gallery->caseElements.push_back(e);
  }
  // The fields are set: take the creation steps that read them.
  chest->Awake();
  result->Awake();
  gallery->Awake();
}

void BindMenuButton(const BuiltScreen& menu) {
  auto* button = menu.Get<qf::Button>("CardsGalleryButton");
  button->onClick.Add(button, [] {
    if (auto* g = PopupsCanvas::CardsGalleryPopup()) g->Show();
  });
  button->gameObject()->SetActive(true);
}

}  // namespace CardScreens
