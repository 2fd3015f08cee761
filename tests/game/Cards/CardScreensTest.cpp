#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game Functionalities/Cards/CardsManager.h"
#include "Managers/VaultManager.h"
#include "UI/Cards/CardPopup.h"
#include "UI/Cards/CardsGalleryPopup.h"
#include "UI/Cards/CaseOpeningPopup.h"
#include "UI/Cards/CaseOpeningResultPopup.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/core/Random.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedText.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SaveTestSupport.h"

namespace {

using namespace qf;
using R = CardRarity;

// A save, a vault, a cards manager over 8 cards (ids 0..7: five Common, Rare, Epic, Legendary),
// and the four card popups plus both currency shops in a popup registry. The chest's tape holds
// five 200-wide tiles 20 apart; the result line sits at x 0, the tape's left end at x -500.
class CardScreensTest : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  VaultManager* vault = nullptr;
  CardsManager* cards = nullptr;
  PopupsCanvas* canvas = nullptr;
  CaseOpeningPopup* chest = nullptr;
  CaseOpeningResultPopup* result = nullptr;
  CardsGalleryPopup* gallery = nullptr;
  CardPopup* cardPopup = nullptr;
  CurrencyShop* gemsShop = nullptr;
  CurrencyShop* coinsShop = nullptr;
  qf::Random rng{77};

  void SetUp() override {
    PopupUI::WaitingPopups().clear();
    save = CreateManager();
    vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>();
    cards = scene->CreateGameObject("Cards")->AddComponent<CardsManager>();
    cards->random = &rng;
    const R rarities[] = {R::Common, R::Common, R::Common, R::Common,
                          R::Common, R::Rare,   R::Epic,   R::Legendary};
    for (int i = 0; i < 8; ++i) {
      auto c = std::make_shared<CardSO>();
      c->id = i;
      c->rarity = rarities[i];
      cards->allCards.push_back(c);
    }
    cards->commonCardSellPrice = 30;
    cards->rareCardSellPrice = 90;
    cards->GroupCards();
    canvas = scene->CreateGameObject("Popups")->AddComponent<PopupsCanvas>();
    result =
        MakePopup<CaseOpeningResultPopup>("CaseOpeningResultPopup", [](auto* p, GameObject* panel) {
          p->collectButton = panel->CreateChild("Collect");
          p->sellButton = panel->CreateChild("Sell");
          p->sellButtonText = panel->CreateChild("SellText")->template AddComponent<Text>("");
          p->sellButtonString = {"Cards", "sellButton", {}};
        });
    chest = MakePopup<CaseOpeningPopup>("CaseOpeningPopup", [this](auto* p, GameObject* panel) {
      p->closeButton = panel->CreateChild("Close");
      p->coinsButton = panel->CreateChild("Coins");
      p->gemsButton = panel->CreateChild("Gems");
      p->keysButton = panel->CreateChild("Keys");
      p->keysPriceText = panel->CreateChild("KeysPrice")->template AddComponent<Text>("");
      GameObject* view = panel->CreateChild("View");
      view->AddComponent<RectTransform>();
      GameObject* line = view->CreateChild("Line");
      line->AddComponent<RectTransform>();
      p->resultLine = line->template AddComponent<OpeningResultLine>();
      GameObject* left = view->CreateChild("LeftEnd");
      p->leftTapeEnd = left->AddComponent<RectTransform>();
      p->leftTapeEnd->SetAnchoredPosition({-500, 0});
      GameObject* tape = view->CreateChild("Tape");
      p->tape = tape->AddComponent<RectTransform>();
      for (int i = 0; i < 5; ++i) {
        GameObject* tile = tape->CreateChild("Tile" + std::to_string(i));
        auto* rect = tile->AddComponent<RectTransform>();
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({200, 200});
        rect->SetAnchoredPosition({-300.f + 220.f * i, 0});
        p->openingElements.push_back(tile->template AddComponent<CardOpeningElement>());
      }
      p->speedCurve.points = {{0, 1}, {1, 0.05f}};
      p->maxSpeed = 1500;
      p->minOpenTime = 2;
      p->maxOpenTime = 3;
      p->dailyChestCommonCardChance = 1;
      p->dailyChestRareCardChance = 1;
      (void)this;
    });
    gallery = MakePopup<CardsGalleryPopup>("CardsGalleryPopup", [](auto*, GameObject*) {});
    cardPopup = MakePopup<CardPopup>("CardPopup", [](auto*, GameObject*) {});
    gemsShop = MakePopup<CurrencyShop>("GemsShopPopup", [](auto*, GameObject*) {});
    coinsShop = MakePopup<CurrencyShop>("CoinsShopPopup", [](auto*, GameObject*) {});
    canvas->caseOpeningPopup = chest;
    canvas->caseOpeningResultPopup = result;
    canvas->cardsGalleryPopup = gallery;
    canvas->cardPopup = cardPopup;
    canvas->gemsShopPopup = gemsShop;
    canvas->coinsShopPopup = coinsShop;
  }
  void TearDown() override {
    PopupUI::WaitingPopups().clear();
    TweenManager::Main().KillAll();
  }

  template <class T, class Fill>
  T* MakePopup(const std::string& name, Fill fill) {
    GameObject* root = scene->CreateGameObject(name);
    GameObject* bg = root->CreateChild("Background");
    bg->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
    bg->SetActive(false);
    GameObject* panel = root->CreateChild("Panel");
    panel->AddComponent<PopupAnimator>();
    T* p = root->AddComponent<T>();
    p->background = bg;
    p->popup = panel;
    fill(p, panel);
    panel->SetActive(false);
    p->Awake();
    return p;
  }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }
  // A second manager reading what the first one left in the preference store.
  SaveState Stored() {
    SaveManager::instance = nullptr;
    auto* other = scene->CreateGameObject("Reader")->AddComponent<SaveManager>();
    SaveState s = other->state;
    other->gameObject()->SetActive(false);
    SaveManager::instance = save;
    return s;
  }
  // Runs until the result popup shows (an opening lasts at most 3 s plus the creep and reveal).
  bool RunToResult() {
    return engine.RunUntil([this] { return result->IsShowing(); }, 60 * 30);
  }
};

TEST_F(CardScreensTest, ANewCardIsOwnedAndStoredTheMomentTheResultShows) {
  result->Show(cards->allCards[5], nullptr, nullptr);
  EXPECT_TRUE(save->IsCardOwned(5));
  EXPECT_TRUE(Stored().cards & (1 << 5));
  EXPECT_TRUE(result->collectButton->ActiveSelf());
  EXPECT_FALSE(result->sellButton->ActiveSelf());
}

// However often the sell button is tapped, an owned card pays its rarity's price once per
// showing, and the new balance is on disk at once (small coin amounts otherwise wait).
TEST_F(CardScreensTest, SellingAnOwnedCardPaysItsPriceOnceAndStoresIt) {
  struct Case {
    int card, price, taps;
  };
  for (const Case& c : {Case{0, 30, 1}, Case{5, 90, 3}}) {
    save->state.cards |= 1 << c.card;
    const int before = vault->GetCurrency(Currency::coins);
    result->Show(cards->allCards[c.card], nullptr, nullptr);
    EXPECT_FALSE(result->collectButton->ActiveSelf());
    EXPECT_TRUE(result->sellButton->ActiveSelf());
    for (int i = 0; i < c.taps; ++i) result->Sell();
    EXPECT_EQ(vault->GetCurrency(Currency::coins), before + c.price) << "card " << c.card;
    EXPECT_EQ(Stored().coins, before + c.price) << "card " << c.card;
    Seconds(1);
  }
}

// The sell label as the screen file builds it: on the button, localized with the file's argument
// 0. A duplicate right after a new card (the button hidden, then shown again, which enables the
// label) reads its own price, and keeps it through a language switch.
TEST_F(CardScreensTest, ADuplicateRightAfterANewCardReadsItsSellPrice) {
  GameObject* label = result->sellButton->CreateChild("SellLabel");
  Text* text = label->AddComponent<Text>("");
  label->AddComponent<LocalizedText>(LocalizedString{"Cards", "sellButton", {"0"}});
  result->sellButtonText = text;
  const int before = LocalizationSettings::SelectedLocaleIndex();
  LocalizationSettings::SetSelectedLocale(1);
  result->Show(cards->allCards[5], nullptr, nullptr);  // new
  ASSERT_FALSE(result->sellButton->ActiveSelf());
  result->Show(cards->allCards[5], nullptr, nullptr);  // the same card again: a duplicate
  ASSERT_TRUE(result->sellButton->ActiveSelf());
  EXPECT_EQ(text->GetText(), "Sell for 90");
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(text->GetText(), "Sprzedaj za 90");
  LocalizationSettings::SetSelectedLocale(before);
}

TEST_F(CardScreensTest, AChestBoughtWithCoinsTakesThePriceAndGivesTheTileOnTheLine) {
  save->state.coins = 1000;
  chest->Show("Wooden", "", 400, Currency::coins, {1, 1, 1, 1});
  Seconds(1);
  EXPECT_TRUE(chest->coinsButton->ActiveSelf());
  EXPECT_FALSE(chest->keysButton->ActiveSelf());
  chest->OpenChest();
  EXPECT_EQ(vault->GetCurrency(Currency::coins), 600);
  EXPECT_TRUE(chest->isOpening);
  EXPECT_FALSE(chest->closeButton->ActiveSelf());
  chest->OpenChest();  // ignored while the tape runs
  EXPECT_EQ(vault->GetCurrency(Currency::coins), 600);
  ASSERT_TRUE(RunToResult());
  ASSERT_NE(result->ShownCard(), nullptr);
  EXPECT_TRUE(save->IsCardOwned(result->ShownCard()->id));
  EXPECT_GT(chest->resultLine->Ticks(), 3);
  EXPECT_FALSE(chest->isOpening);
  result->Close();  // collect: the chest comes back, ready again
  Seconds(1);
  EXPECT_TRUE(chest->IsShowing());
  EXPECT_TRUE(chest->closeButton->ActiveSelf());
}

TEST_F(CardScreensTest, TooFewGemsOpenTheGemsShopWithTheChestWaiting) {
  save->state.gems = 3;
  chest->Show("Golden", "", 40, Currency::gems, {0, 1, 1, 1});
  Seconds(1);
  chest->OpenChest();
  EXPECT_EQ(vault->GetCurrency(Currency::gems), 3);
  EXPECT_FALSE(chest->isOpening);
  Seconds(1);
  EXPECT_TRUE(gemsShop->IsShowing());
  EXPECT_FALSE(coinsShop->IsOpened());
  gemsShop->Close();
  Seconds(1);
  EXPECT_TRUE(chest->IsShowing());
}

// The key chest opens once per ShowWithKeys: its button goes off as the tape starts, it cannot
// be closed before its result, and once the result is closed it is gone for good; a chest shown
// afterwards is an ordinary one.
TEST_F(CardScreensTest, TheKeyChestOpensOnceAndCannotBeLeftBeforeItsResult) {
  chest->ShowWithKeys();
  Seconds(1);
  EXPECT_TRUE(chest->isDailyChest);
  EXPECT_TRUE(chest->keysButton->ActiveSelf());
  EXPECT_FALSE(chest->coinsButton->ActiveSelf());
  EXPECT_FALSE(chest->closeButton->ActiveSelf());
  chest->OpenChest();
  EXPECT_TRUE(chest->isOpening);
  EXPECT_FALSE(chest->keysButton->ActiveSelf());
  EXPECT_EQ(chest->keysPriceText->GetText(), "0/0");  // no run manager: 0 keys required
  ASSERT_TRUE(RunToResult());
  const int owned = save->state.cards;
  result->Close();
  // The waiting stack brings the chest back for a moment before it closes itself: taps then
  // must not start a second free opening.
  for (int frame = 0; frame < 60; ++frame) {
    chest->OpenChest();
    EXPECT_FALSE(chest->isOpening) << "frame " << frame;
    EXPECT_FALSE(chest->keysButton->ActiveSelf()) << "frame " << frame;
    engine.Frame();
  }
  Seconds(1);
  EXPECT_FALSE(chest->IsOpened());
  EXPECT_EQ(save->state.cards, owned);
  chest->Show("Wooden", "", 0, Currency::coins, {1, 0, 0, 0});
  EXPECT_FALSE(chest->isDailyChest);
  EXPECT_FALSE(chest->keysButton->ActiveSelf());
  EXPECT_TRUE(chest->coinsButton->ActiveSelf());
  EXPECT_TRUE(chest->closeButton->ActiveSelf());
}

// A tape that stops with the line in a gap creeps on at the curve's end speed until a tile is on
// the line: the prize is never nothing.
TEST_F(CardScreensTest, ATapeStoppingInAGapCreepsOnToATile) {
  save->state.coins = 100;
  chest->speedCurve.points = {{0, 0}, {1, 0.001f}};  // hardly moves: stops in the gap
  chest->tape->SetAnchoredPosition({-90, 0});        // the line at x 0 falls in the gap 200..220
  chest->Show("Wooden", "", 0, Currency::coins, {1, 0, 0, 0});
  Seconds(1);
  chest->OpenChest();
  ASSERT_TRUE(RunToResult());
  EXPECT_NE(result->ShownCard(), nullptr);
  EXPECT_NE(chest->resultLine->OpeningResult(), nullptr);
}

TEST_F(CardScreensTest, TheGalleryCountsOwnedCardsAndALockedCardLeadsToTheChests) {
  for (int i = 0; i < 8; ++i) {
    GameObject* tile = gallery->popup->CreateChild("Card" + std::to_string(i));
    auto* e = tile->AddComponent<CardElement>();
    e->card = cards->allCards[i];
    e->lockedContent = tile->CreateChild("Locked");
    e->unlockedContent = tile->CreateChild("Unlocked");
    gallery->cardElements.push_back(e);
  }
  gallery->cardsCounterText = gallery->popup->CreateChild("Counter")->AddComponent<Text>("");
  save->state.cards = (1 << 1) | (1 << 6) | (1 << 31);
  gallery->Show();
  EXPECT_EQ(gallery->cardsCounterText->GetText(), "2 / 8");
  EXPECT_TRUE(gallery->cardElements[1]->unlockedContent->ActiveSelf());
  EXPECT_FALSE(gallery->cardElements[1]->lockedContent->ActiveSelf());
  EXPECT_TRUE(gallery->cardElements[0]->lockedContent->ActiveSelf());
  Seconds(1);
  gallery->cardElements[0]->OnClick();
  EXPECT_EQ(gallery->CurrentTab(), 1);
  gallery->cardElements[6]->OnClick();
  Seconds(1);
  EXPECT_TRUE(cardPopup->IsShowing());
  cardPopup->Close();
  Seconds(1);
  EXPECT_TRUE(gallery->IsShowing());
}

}  // namespace
