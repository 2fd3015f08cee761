#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "Managers/TimeManager.h"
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
  TimeManager* time = nullptr;  // asks no site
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
    vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>(*save);
    time = scene->CreateGameObject("Time")->AddComponent<TimeManager>(std::vector<std::string>{});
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
    result = MakePopup<CaseOpeningResultPopup>(
        "CaseOpeningResultPopup",
        [](auto* p, GameObject* panel) {
          p->collectButton = panel->CreateChild("Collect");
          p->sellButton = panel->CreateChild("Sell");
          p->sellButtonText = panel->CreateChild("SellText")->template AddComponent<Text>("");
          p->sellButtonString = {"Cards", "sellButton", {}};
        },
        *save, *vault, *cards);
    chest = MakePopup<CaseOpeningPopup>(
        "CaseOpeningPopup",
        [this](auto* p, GameObject* panel) {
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
            p->openingElements.push_back(tile->template AddComponent<CardOpeningElement>(*cards));
          }
          p->speedCurve.points = {{0, 1}, {1, 0.05f}};
          p->maxSpeed = 1500;
          p->minOpenTime = 2;
          p->maxOpenTime = 3;
          p->dailyChestCommonCardChance = 1;
          p->dailyChestRareCardChance = 1;
          (void)this;
        },
        *save, *vault, *cards);
    gallery = MakePopup<CardsGalleryPopup>(
        "CardsGalleryPopup", [](auto*, GameObject*) {}, *save);
    cardPopup = MakePopup<CardPopup>(
        "CardPopup", [](auto*, GameObject*) {}, *cards);
    gemsShop = MakePopup<CurrencyShop>(
        "GemsShopPopup", [](auto*, GameObject*) {}, *vault, *save, *time);
    coinsShop = MakePopup<CurrencyShop>(
        "CoinsShopPopup", [](auto*, GameObject*) {}, *vault, *save, *time);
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

  template <class T, class Fill, class... Managers>
  T* MakePopup(const std::string& name, Fill fill, Managers&... managers) {
    GameObject* root = scene->CreateGameObject(name);
    GameObject* bg = root->CreateChild("Background");
    bg->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
    bg->SetActive(false);
    GameObject* panel = root->CreateChild("Panel");
    panel->AddComponent<PopupAnimator>();
    T* p = root->AddComponent<T>(managers...);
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

// The key chest opens once per ShowWithKeys: its button shows the spent keys while the tape
// rolls and goes off with the result, it cannot be closed before its result, and once the result
// is closed it is gone for good; a chest shown afterwards is an ordinary one.
TEST_F(CardScreensTest, TheKeyChestOpensOnceAndCannotBeLeftBeforeItsResult) {
  chest->ShowWithKeys(3);
  Seconds(1);
  EXPECT_EQ(chest->keysPriceText->GetText(), "3/3");
  EXPECT_TRUE(chest->isDailyChest);
  EXPECT_TRUE(chest->keysButton->ActiveSelf());
  EXPECT_FALSE(chest->coinsButton->ActiveSelf());
  EXPECT_FALSE(chest->closeButton->ActiveSelf());
  chest->OpenChest();
  EXPECT_TRUE(chest->isOpening);
  for (int frame = 0; chest->isOpening && frame < 60 * 20; ++frame) {
    ASSERT_TRUE(chest->keysButton->ActiveSelf()) << "frame " << frame;
    ASSERT_EQ(chest->keysPriceText->GetText(), "0/3");
    chest->OpenChest();  // does nothing while the tape rolls
    engine.Frame();
  }
  ASSERT_TRUE(RunToResult());
  EXPECT_FALSE(chest->keysButton->ActiveSelf());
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

// Paid means kept: the tap takes the price and stores the card the tape will stop on, in one
// write flushed before the tape moves; the tape then stops on a tile showing exactly that card,
// and the result popup shows it as new or owned by the collection before the tap. Seeds and
// speeds vary which tile stops on the line and whether it passes the left end on its way (and
// so gets the prize card on the way) or keeps the card it showed at the tap.
struct KeptCase {
  const char* name;
  uint64_t seed;
  float maxSpeed;
  int ownedCards;  // the collection before the tap
};
class ChestKeptTest : public CardScreensTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(ChestKeptTest, TheTapStoresThePriceAndTheCardTheTapeStopsOn) {
  const KeptCase c = GetParam();
  rng = qf::Random(c.seed);
  chest->maxSpeed = c.maxSpeed;
  save->state.coins = 1000;
  save->state.cards = c.ownedCards;
  chest->Show("Wooden", "", 400, Currency::coins, {1, 1, 1, 1});
  Seconds(1);
  const uint64_t changes = Prefs().ChangeCount();
  const Writes w = Observe([&] { chest->OpenChest(); });
  EXPECT_TRUE(w.local && w.flushed) << testing::PrintToString(w);
  EXPECT_EQ(w.cloud, 1);
  EXPECT_EQ(Prefs().ChangeCount(), changes + 2) << "the sentinel and one write";
  ASSERT_TRUE(chest->Plan().has_value());
  const auto prize = chest->Plan()->prize;
  ASSERT_NE(prize, nullptr);
  const bool wasOwned = (c.ownedCards >> prize->id) & 1;
  const SaveState stored = Stored();
  EXPECT_EQ(stored.coins, 600);
  EXPECT_TRUE((stored.cards >> prize->id) & 1);
  EXPECT_EQ(stored.cards, c.ownedCards | (1 << prize->id));

  ASSERT_TRUE(RunToResult());
  EXPECT_EQ(result->ShownCard(), prize);
  ASSERT_NE(chest->resultLine->OpeningResult(), nullptr);
  EXPECT_EQ(chest->resultLine->OpeningResult()->Card(), prize) << "the tile on the line";
  EXPECT_EQ(result->collectButton->ActiveSelf(), !wasOwned);
  EXPECT_EQ(result->sellButton->ActiveSelf(), wasOwned);
  EXPECT_EQ(save->state.cards, stored.cards) << "the reveal changes nothing";
  EXPECT_EQ(save->state.coins, 600);
}

INSTANTIATE_TEST_SUITE_P(Openings, ChestKeptTest,
                         ::testing::Values(KeptCase{"slow_tape_keeps_its_tile", 3, 40, 0},
                                           KeptCase{"fast_tape_seed_3", 3, 1500, 0},
                                           KeptCase{"fast_tape_seed_8", 8, 1500, 0},
                                           KeptCase{"fast_tape_seed_21", 21, 1500, 0},
                                           KeptCase{"faster_tape_seed_5", 5, 4000, 0},
                                           KeptCase{"every_card_owned", 13, 1500, 0xff}),
                         [](const ::testing::TestParamInfo<KeptCase>& info) {
                           return info.param.name;
                         });

// With the tiles as they stand at the tap, whether the tile that stops passes the left end on its
// way depends on the speed: both kinds of stop occur in the table above.
TEST_F(CardScreensTest, TheDecidedTileEitherKeepsItsCardOrGetsThePrizeOnItsWay) {
  bool kept = false, recycled = false;
  for (float speed : {40.f, 1500.f}) {
    chest->tape->SetAnchoredPosition({0, 0});
    chest->maxSpeed = speed;
    save->state.coins = 1000;
    chest->Show("Wooden", "", 400, Currency::coins, {1, 1, 1, 1});
    Seconds(1);
    chest->OpenChest();
    ASSERT_TRUE(chest->Plan().has_value());
    (chest->Plan()->prizeRecycles == 0 ? kept : recycled) = true;
    ASSERT_TRUE(RunToResult());
    result->Close();
    Seconds(1);
  }
  EXPECT_TRUE(kept);
  EXPECT_TRUE(recycled);
}

// The speed curve along which the tape travels stops it with the line in the gap between two
// tiles: the decided stop creeps on at the curve's end speed onto a tile, and that tile's card is
// the stored one.
TEST_F(CardScreensTest, AStopInAGapIsDecidedOntoTheNextTile) {
  save->state.coins = 100;
  chest->speedCurve.points = {{0, 1}, {1, 1}};
  chest->minOpenTime = chest->maxOpenTime = 2;
  // Tiles (pivot 0) start at -300 + 220 i: the gap 120..140 of the tape meets the line at x 0
  // after 130 units.
  chest->maxSpeed = 65;
  chest->Show("Wooden", "", 0, Currency::coins, {1, 0, 0, 0});
  Seconds(1);
  chest->OpenChest();
  ASSERT_TRUE(chest->Plan().has_value());
  EXPECT_FLOAT_EQ(chest->Plan()->mainDistance, 130.f);
  EXPECT_GT(chest->Plan()->creepDistance, 10.f);
  const auto prize = chest->Plan()->prize;
  EXPECT_TRUE(save->IsCardOwned(prize->id));
  ASSERT_TRUE(RunToResult());
  EXPECT_EQ(result->ShownCard(), prize);
  ASSERT_NE(chest->resultLine->OpeningResult(), nullptr);
  EXPECT_EQ(chest->resultLine->OpeningResult()->Card(), prize);
  EXPECT_LT(chest->tape->AnchoredPosition().x, -140.f);
}

// The key chest's card is decided and stored as the chest shows (the run summary spends the
// keys in the same transaction); the tap only rolls the tape to it.
TEST_F(CardScreensTest, TheKeyChestStoresItsCardAsItShows) {
  ASSERT_TRUE(chest->ShowWithKeys(3));
  ASSERT_TRUE(chest->Plan().has_value());
  const auto prize = chest->Plan()->prize;
  EXPECT_TRUE(Stored().cards & (1 << prize->id));
  Seconds(1);
  const Writes w = Observe([&] { chest->OpenChest(); });
  EXPECT_EQ(w, NoWrite);
  ASSERT_TRUE(RunToResult());
  EXPECT_EQ(result->ShownCard(), prize);
  EXPECT_TRUE(result->collectButton->ActiveSelf());
}

// Several operations in one transaction reach the store as one write, flushed once at its end;
// nested transactions write when the outermost ends.
TEST_F(CardScreensTest, ATransactionWritesItsOperationsOnce) {
  save->state.coins = 500;
  const uint64_t changes = Prefs().ChangeCount();
  const int uploads = cloud.uploads;
  {
    SaveManager::Transaction outer(save);
    EXPECT_TRUE(save->SubtractCurrency(Currency::coins, 100));  // local + cloud
    {
      SaveManager::Transaction inner(save);
      save->UnlockCard(3);  // local + cloud, local, flush
    }
    EXPECT_EQ(Prefs().ChangeCount(), changes) << "written before the outermost ended";
    EXPECT_EQ(cloud.uploads, uploads);
    save->AddSessionEffect(SessionEffect::Magnet, 1);  // local
  }
  EXPECT_EQ(Prefs().ChangeCount(), changes + 1);
  EXPECT_EQ(cloud.uploads, uploads + 1);
  EXPECT_FALSE(Prefs().Dirty());
  const SaveState stored = Stored();
  EXPECT_EQ(stored.coins, 400);
  EXPECT_TRUE(stored.cards & (1 << 3));
  EXPECT_EQ(stored.magnetCount, 1);
}

TEST_F(CardScreensTest, TheGalleryCountsOwnedCardsAndALockedCardLeadsToTheChests) {
  for (int i = 0; i < 8; ++i) {
    GameObject* tile = gallery->popup->CreateChild("Card" + std::to_string(i));
    auto* e = tile->AddComponent<CardElement>(*cards);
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

namespace {

// A chest tile shows its own picture, and the opening popup shows the picture of the chest it
// opens: the tile's chest when bought from the gallery, the key chest when the keys open it.
TEST_F(CardScreensTest, TheOpeningPopupShowsThePictureOfTheChestItOpens) {
  chest->chestImage = chest->gameObject()->CreateChild("ChestImage")->AddComponent<Image>();
  chest->keyChestSprite = std::make_shared<qf::Sprite>();
  auto silver = std::make_shared<qf::Sprite>();
  CaseElement* tile = scene->CreateGameObject("SilverTile")->AddComponent<CaseElement>();
  tile->image = tile->gameObject()->CreateChild("Image")->AddComponent<Image>();
  tile->chestSprite = silver;
  tile->price = 15;
  tile->priceCurrency = Currency::gems;
  tile->Init(nullptr);
  EXPECT_EQ(tile->image->Sprite(), silver);
  tile->OnClick();
  EXPECT_TRUE(chest->IsShowing());
  EXPECT_EQ(chest->chestImage->Sprite(), silver);
  chest->Close();
  Seconds(1);
  ASSERT_TRUE(chest->ShowWithKeys(3));
  EXPECT_EQ(chest->chestImage->Sprite(), chest->keyChestSprite);
}

}  // namespace
