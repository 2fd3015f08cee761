#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../SaveTestSupport.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"
#include "Scenes/SeasonalEventScreens.h"
#include "Services/AdManager.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/SeasonalEvents/SeasonalEventButton.h"
#include "UI/SeasonalEvents/SeasonalEventCollectPopup.h"
#include "UI/SeasonalEvents/SeasonalEventFinishedPopup.h"
#include "UI/SeasonalEvents/SeasonalEventPopup.h"
#include "UI/SeasonalEvents/SeasonalEventRewardUI.h"
#include "UI/SeasonalEvents/SeasonalEventSkipTierPopup.h"
#include "UI/ShopAndWardrobe/CurrencyShop.h"
#include "engine/core/Prefab.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;

namespace {

DateTime Day(int y, int m, int d) {
  return DateTime{
      date::local_days{date::year{y} / date::month(unsigned(m)) / date::day(unsigned(d))}};
}

SerializableDate Date(int y, int m, int d) {
  SerializableDate s;
  s.year = y;
  s.month = m;
  s.day = d;
  return s;
}

// Tier k + 1 pays k + 1 coins, tier 2 pays 7 gems; tier 30 is skin 9 (not in any catalogue
// here, so the main slot has no picture).
std::shared_ptr<SeasonalEventSO> Event(const std::string& id, const std::string& title,
                                       SerializableDate start, SerializableDate end) {
  auto ev = std::make_shared<SeasonalEventSO>();
  ev->id = id;
  ev->title = {"SeasonalEvents", title, {}};
  ev->startDate = start;
  ev->endDate = end;
  ev->participationCoinsReward = 500;
  for (int k = 0; k < 29; ++k) ev->regularRewards.push_back({Reward::Coins, k + 1});
  ev->regularRewards[1] = {Reward::Gems, 7};
  ev->mainReward = {PacketType::player, 9};
  return ev;
}

// The event screens as the game builds them from their files, made with a save, a vault, a
// shop, an ad manager that never starts a network and an events manager whose boot and day the
// test sets (Start). Events: "winter" 2026-12-01..12-31 and
// "spring" 2027-03-01..03-31 (a gap between them).
class EventScreens : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  VaultManager* vault = nullptr;
  TimeManager* time = nullptr;  // asks no site
  AdManager* ads = nullptr;
  ShopManager* shop = nullptr;
  SeasonalEventsManager* events = nullptr;  // the one the popups are made with
  bool started = false;
  PopupsCanvas* registry = nullptr;
  SeasonalEventPopup* popup = nullptr;
  SeasonalEventCollectPopup* collect = nullptr;
  SeasonalEventSkipTierPopup* skip = nullptr;
  CurrencyShop* gemsShop = nullptr;
  SeasonalEventButton* button = nullptr;
  BuiltScreen menu;
  DateTime today = Day(2026, 12, 5);
  bool withEvents = true;

  void SetUp() override {
    PopupUI::WaitingPopups().clear();
    save = CreateManager();
    vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>(*save);
    time = scene->CreateGameObject("Time")->AddComponent<TimeManager>(std::vector<std::string>{});
    qf::GameObject* adsObject = scene->CreateGameObject("Ads");
    adsObject->SetActive(false);  // never starts an ad network
    ads = adsObject->AddComponent<AdManager>(*save, *vault);
    shop = scene->CreateGameObject("ShopManager")
               ->AddComponent<ShopManager>(*save, *vault, *time, *ads);
    events = NewManager();
    ScreenKit::ApplyTheme();
    GameObject* canvas = UiBuilder::Canvas(*scene, "PopupsCanvas", 100);
    registry = canvas->AddComponent<PopupsCanvas>();
    GameObject* shopRoot = canvas->CreateChild("GemsShopPopup");
    GameObject* shopPanel = shopRoot->CreateChild("Panel");
    shopPanel->AddComponent<PopupAnimator>();
    gemsShop = shopRoot->AddComponent<CurrencyShop>(*vault, *save, *time);
    gemsShop->popup = shopPanel;
    shopPanel->SetActive(false);
    gemsShop->Awake();
    registry->gemsShopPopup = gemsShop;
    SeasonalEventScreens::BuildPopups(canvas, registry, Uses(*events));
    popup = registry->seasonalEventPopup.Get();
    collect = registry->seasonalEventCollectPopup.Get();
    skip = registry->seasonalEventSkipTierPopup.Get();
  }
  void TearDown() override {
    PopupUI::WaitingPopups().clear();
    TweenManager::Main().KillAll();
  }

  SeasonalEventsManager* NewManager() {
    return scene->CreateGameObject("SeasonalEventsManager")
        ->AddComponent<SeasonalEventsManager>(*save, *vault, *time);
  }
  SeasonalEventScreens::Managers Uses(SeasonalEventsManager& m) const {
    return {*save, *vault, *time, *ads, *shop, m};
  }

  // The manager decides on its first frames (once `bootDone`); the menu (with the event button)
  // is built after. A second Start stands for an app reload: a new manager, a new menu.
  bool bootDone = true;
  SeasonalEventsManager* Start() {
    SeasonalEventsManager* m = started ? NewManager() : events;
    started = true;
    m->skipTierPricePerMissingToken = 5;
    if (withEvents)
      m->seasonalEvents = {
          Event("winter", "winterTale2026Title", Date(2026, 12, 1), Date(2026, 12, 31)),
          Event("spring", "springBloom2027Title", Date(2027, 3, 1), Date(2027, 3, 31))};
    m->bootFinished = [this] { return bootDone; };
    m->today = [this] { return today; };
    engine.RunFrames(2);
    GameObject* canvas = UiBuilder::Canvas(*scene, "Canvas", 0);
    menu = ScreenFiles::Build(canvas, "MenuUI");
    SeasonalEventScreens::BindMenuButton(menu, Uses(*m));
    button = menu.Get("SeasonalEventButton")->GetComponent<SeasonalEventButton>();
    engine.RunFrames(2);
    return m;
  }

  SeasonalEventRewardUI& Slot(int k) { return *popup->seasonalRewardElements[size_t(k)].Get(); }
  static bool On(const Ref<GameObject>& g) { return g.Get() && g->ActiveSelf(); }
  bool Mark(const char* name) const { return menu.Get(name)->ActiveSelf(); }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }
  void Level(int level, const std::set<int>& claimed) {
    save->state.currentSeasonalEventLevel = level;
    save->state.currentSeasonalEventClaimedRewards = claimed;
  }
};

// Each slot shows exactly one mark: collected for a claimed tier, collect for a reached one,
// locked otherwise; only the next tier offers the gems unlock, and never tier 1.
TEST_F(EventScreens, SlotMarksFollowTheLevelAndTheClaims) {
  Start();
  struct Case {
    int level;
    std::set<int> claimed;
    const char* marks;  // per slot 0..7: d(one), c(ollect), l(ocked)
    int unlockSlot;     // -1: none
  };
  const Case cases[] = {
      {5, {0, 2}, "dcdccllll", 5},
      {0, {}, "llllllll", -1},
      {1, {}, "clllllll", 1},
      {3, {0, 1, 2}, "dddlllll", 3},
  };
  for (const Case& c : cases) {
    Level(c.level, c.claimed);
    save->state.currentSeasonalEventPickupsCount = 0;
    popup->Show();
    for (int k = 0; k < 8; ++k) {
      const SeasonalEventRewardUI& s = Slot(k);
      const std::string shown = std::string(On(s.collectedIndicator) ? "d" : "") +
                                (On(s.collectIndicator) ? "c" : "") +
                                (On(s.lockedIndicator) ? "l" : "");
      EXPECT_EQ(shown, std::string(1, c.marks[k])) << "level " << c.level << " slot " << k;
      EXPECT_EQ(On(s.unlockWithGemsButton), k == c.unlockSlot)
          << "level " << c.level << " slot " << k;
      EXPECT_EQ(s.levelText->GetText(), std::to_string(k + 1));
    }
    EXPECT_EQ(Slot(1).nameText->GetText(), "Gems");
    EXPECT_EQ(Slot(1).countText->GetText(), "7");
  }
  // At level 5 with 3 of 10 tokens the next tier costs 7 missing × 5 gems.
  Level(5, {});
  save->state.currentSeasonalEventPickupsCount = 3;
  popup->Show();
  EXPECT_EQ(Slot(5).unlockPriceText->GetText(), "35");
  EXPECT_EQ(popup->tokensSliderText->GetText(), "3 / 10");
  EXPECT_EQ(popup->levelText->GetText(), "5");
  EXPECT_FLOAT_EQ(popup->tokensSlider->Value(), 0.3f);
  EXPECT_FLOAT_EQ(popup->levelSlider->Value(), 4.f);
  EXPECT_TRUE(On(popup->level1Fill));
  EXPECT_TRUE(On(popup->skipTierButton));
  Level(30, {});
  popup->Show();
  EXPECT_FALSE(On(popup->skipTierButton)) << "nothing to skip once tier 30 is reached";
}

// The button runs its check once per frame: the marks follow the save from frame to frame, and
// the new-event mark stays off once the popup was opened.
TEST_F(EventScreens, TheButtonChecksItsMarksOncePerFrame) {
  SeasonalEventsManager* m = Start();
  EXPECT_TRUE(button->gameObject()->ActiveSelf());
  EXPECT_EQ(button->nameText->GetText(), "Winter Tale");
  EXPECT_EQ(m->CurrentSeasonalEvent()->id, "winter");
  EXPECT_EQ(button->iconImage->GetColor().r, 1.f);
  EXPECT_TRUE(Mark("SeasonalEventButtonNewEventIndicator"));
  EXPECT_FALSE(Mark("SeasonalEventButtonCollectIndicator"));
  button->OpenPopup();
  EXPECT_TRUE(popup->IsShowing());
  engine.RunFrames(3);
  EXPECT_FALSE(Mark("SeasonalEventButtonNewEventIndicator"));

  Level(3, {0, 1, 2});
  engine.RunFrames(1);
  EXPECT_FALSE(Mark("SeasonalEventButtonCollectIndicator")) << "every reached tier is claimed";
  Level(3, {0, 2});
  engine.RunFrames(1);
  EXPECT_TRUE(Mark("SeasonalEventButtonCollectIndicator")) << "tier 2 waits";
  ASSERT_TRUE(save->ClaimSeasonalReward(1));
  engine.RunFrames(1);
  EXPECT_FALSE(Mark("SeasonalEventButtonCollectIndicator"));

  // A reload of the events file hands the manager a new object for the same event.
  m->currentSeasonalEvent = std::make_shared<SeasonalEventSO>(*m->currentSeasonalEvent);
  Level(4, {0, 1, 2});
  engine.RunFrames(1);
  EXPECT_TRUE(Mark("SeasonalEventButtonCollectIndicator")) << "tier 4 waits";
}

// The menu stays up while the settings switch the language: the button's title follows at once.
TEST_F(EventScreens, TheButtonsTitleFollowsALanguageSwitchAtOnce) {
  Start();
  const int before = LocalizationSettings::SelectedLocaleIndex();
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(button->nameText->GetText(), "Winter Tale");
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(button->nameText->GetText(), "Zimowa baśń");
  button->gameObject()->SetActive(false);
  LocalizationSettings::SetSelectedLocale(1);
  button->gameObject()->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(button->nameText->GetText(), "Winter Tale");
  LocalizationSettings::SetSelectedLocale(before);
}

// Between two events the button shows the previous one, greyed and without marks, and the popup
// shows it read-only with the notice; with no event known at all the button hides.
TEST_F(EventScreens, BetweenEventsThePreviousEventIsShownReadOnly) {
  today = Day(2027, 2, 10);
  SeasonalEventsManager* m = Start();
  ASSERT_EQ(m->CurrentSeasonalEvent(), nullptr);
  EXPECT_TRUE(button->gameObject()->ActiveSelf());
  ASSERT_NE(m->PreviousSeasonalEvent(), nullptr);
  EXPECT_EQ(button->nameText->GetText(), "Winter Tale");
  EXPECT_LT(button->iconImage->GetColor().r, 1.f);
  EXPECT_FALSE(Mark("SeasonalEventButtonNewEventIndicator"));
  EXPECT_FALSE(Mark("SeasonalEventButtonCollectIndicator"));
  button->OpenPopup();
  EXPECT_TRUE(On(popup->finishedInfo));
  EXPECT_FALSE(On(popup->buttons));
  EXPECT_FALSE(popup->scrollRect->gameObject()->ActiveSelf());
  EXPECT_EQ(popup->timeLeftText->GetText(), "---");
  EXPECT_EQ(popup->levelText->GetText(), "0") << "winter never ran for this player";
}

// After an app reload the boot managers are new: the events are reported initialised from the
// first life on, but the button must wait for the new manager's own decision.
TEST_F(EventScreens, AfterAReloadTheButtonWaitsForTheNewManagersDecision) {
  SeasonalEventsManager* first = Start();
  ASSERT_TRUE(SeasonalEventsManager::Initialized());
  qf::Destroy(first->gameObject());
  qf::Destroy(menu.root);
  engine.RunFrames(1);
  bootDone = false;
  Start();
  engine.RunFrames(3);
  EXPECT_TRUE(button->gameObject()->ActiveSelf()) << "not hidden for want of a decision";
  EXPECT_EQ(button->nameText->GetText(), "");
  bootDone = true;
  engine.RunFrames(3);
  EXPECT_EQ(button->nameText->GetText(), "Winter Tale");
  EXPECT_TRUE(Mark("SeasonalEventButtonNewEventIndicator"));
}

TEST_F(EventScreens, WithoutAnyEventTheButtonHides) {
  withEvents = false;
  Start();
  EXPECT_FALSE(button->gameObject()->ActiveSelf());
}

// A reached tier is paid once however often collect is tapped, and a claimed tier opens
// nothing; the claim and the payment are on disk when the popup closes.
TEST_F(EventScreens, ACollectedTierPaysOnceWhateverTheTaps) {
  Start();
  Level(2, {});
  popup->Show();
  Slot(1).OnClick();
  ASSERT_TRUE(collect->IsShowing());
  EXPECT_EQ(collect->rewardAmmountText->GetText(), "x7");
  EXPECT_EQ(collect->rewardTitleText->GetText(), "Gems");
  EXPECT_TRUE(On(collect->adButton));
  const int gems = vault->GetCurrency(Currency::gems);
  collect->Collect();
  collect->Collect();
  collect->CollectDoubled();
  EXPECT_EQ(vault->GetCurrency(Currency::gems), gems + 7);
  EXPECT_TRUE(save->IsSeasonalRewardClaimed(1));
  EXPECT_EQ(Prefs().GetString(SaveManager::SaveKey), save->GetSaveString());
  EXPECT_FALSE(Prefs().Dirty());
  EXPECT_TRUE(On(Slot(1).collectedIndicator)) << "the popup refreshed after the claim";
  Seconds(1.f);
  EXPECT_FALSE(collect->IsOpened());
  Slot(1).OnClick();
  EXPECT_FALSE(collect->IsOpened()) << "a claimed tier has nothing to collect";
  Slot(2).OnClick();
  EXPECT_FALSE(collect->IsOpened()) << "tier 3 is not reached";

  // A second showing for another tier pays its own reward, doubled.
  Slot(0).OnClick();
  ASSERT_TRUE(collect->IsShowing());
  const int coins = vault->GetCurrency(Currency::coins);
  collect->CollectDoubled();
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins + 2);
}

// Skipping charges the price read at the confirmation, once whatever the taps, and completes one
// tier on disk; too few gems change nothing and lead to the gems shop.
TEST_F(EventScreens, SkippingATierChargesOnceAndTooFewGemsChangeNothing) {
  Start();
  Level(5, {});
  save->state.currentSeasonalEventPickupsCount = 3;
  save->state.gems = 100;
  popup->Show();
  popup->OpenSkipTierPopup();
  ASSERT_TRUE(skip->IsShowing());
  EXPECT_EQ(skip->priceText->GetText(), "35");
  // Tokens that arrive while the popup is up lower the price of what is bought.
  save->state.currentSeasonalEventPickupsCount = 8;
  skip->ConfirmBuy();
  skip->ConfirmBuy();
  EXPECT_EQ(save->state.gems, 90);
  EXPECT_EQ(save->CurrentSeasonalEventLevel(), 6);
  EXPECT_EQ(save->CurrentSeasonalEventPickupsCount(), 0);
  EXPECT_FALSE(Prefs().Dirty());
  EXPECT_EQ(Prefs().GetString(SaveManager::SaveKey), save->GetSaveString());
  EXPECT_EQ(popup->levelText->GetText(), "6") << "the popup follows the new level";
  Seconds(1.f);

  save->state.gems = 10;  // the next tier misses 10 tokens: 50 gems
  popup->OpenSkipTierPopup();
  ASSERT_TRUE(skip->IsShowing());
  skip->ConfirmBuy();
  EXPECT_EQ(save->state.gems, 10);
  EXPECT_EQ(save->CurrentSeasonalEventLevel(), 6);
  EXPECT_TRUE(gemsShop->IsShowing());
  Seconds(1.f);
  EXPECT_FALSE(popup->IsOpened());
}

// What the player pays and what they get are one write of the record, on disk when the tap
// returns: the preference store never holds a claim without its reward, gems without the tier.
TEST_F(EventScreens, EachPaymentAndItsGrantAreOneWriteOnDisk) {
  Start();
  Level(5, {});
  save->state.currentSeasonalEventPickupsCount = 3;
  save->state.gems = 100;
  popup->Show();
  const auto writes = [&](const std::function<void()>& step) {
    const uint64_t before = Prefs().ChangeCount();
    const int uploads = cloud.uploads;
    step();
    EXPECT_FALSE(Prefs().Dirty());
    EXPECT_EQ(Prefs().GetString(SaveManager::SaveKey), save->GetSaveString());
    EXPECT_LE(cloud.uploads - uploads, 1);
    return Prefs().ChangeCount() - before;
  };
  EXPECT_EQ(writes([&] {
              Slot(1).OnClick();
              collect->Collect();
            }),
            1u)
      << "a tier's claim and its gems";
  EXPECT_TRUE(save->IsSeasonalRewardClaimed(1));
  Seconds(1.f);
  EXPECT_EQ(writes([&] {
              popup->OpenSkipTierPopup();
              skip->ConfirmBuy();
            }),
            1u)
      << "the skip's gems, the emptied tokens and the new tier";
  EXPECT_EQ(save->state.gems, 100 + 7 - 35);
  EXPECT_EQ(save->CurrentSeasonalEventLevel(), 6);
}

// The coins are credited with the event's close and on disk before the popup shows them; its
// collect tells the balance once and pays nothing more.
TEST_F(EventScreens, TheFinishedPopupShowsTheEventAndPaysOnce) {
  save->SetCurrentSeasonalEventId("winter");
  today = Day(2027, 1, 5);
  const int coins = vault->GetCurrency(Currency::coins);
  int told = -1;
  vault->OnCoinsUpdate.Add(vault, [&](int c) { told = c; });
  Start();
  SeasonalEventFinishedPopup* finished = registry->seasonalEventFinishedPopup.Get();
  ASSERT_TRUE(finished->IsShowing());
  EXPECT_EQ(finished->rewardText->GetText(), "+500");
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins + 500);
  EXPECT_FALSE(Prefs().Dirty());
  EXPECT_EQ(Prefs().GetString(SaveManager::SaveKey), save->GetSaveString());
  EXPECT_EQ(told, -1) << "the balance rises on screen when the player collects";
  finished->Collect();
  finished->Collect();
  finished->ShowAd();
  EXPECT_EQ(told, coins + 500);
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins + 500);
  EXPECT_FALSE(Prefs().Dirty());
}

// Tier 30 gives the catalogue packet: no amount, no ad, never doubled, and unlocked once.
TEST_F(EventScreens, TheMainPacketIsCollectedWithoutTheAdAndUnlocked) {
  auto skin = std::make_shared<SkinPacket>();
  skin->id = 9;
  skin->packetName = {"Catalogue", "skinFrost", {}};
  skin->coverSprite = std::make_shared<Sprite>();
  shop->allSkinPackets.push_back(skin);
  Start();
  Level(30, {});
  popup->Show();
  EXPECT_EQ(Slot(29).nameText->GetText(), skin->PacketName());
  EXPECT_FALSE(Slot(29).countText->gameObject()->ActiveSelf());
  EXPECT_TRUE(On(Slot(29).collectIndicator));
  Slot(29).OnClick();
  ASSERT_TRUE(collect->IsShowing());
  EXPECT_FALSE(On(collect->adButton));
  EXPECT_FALSE(collect->rewardAmmountText->gameObject()->ActiveSelf());
  EXPECT_EQ(collect->rewardTitleText->GetText(), skin->PacketName());
  collect->ShowAd();
  collect->CollectDoubled();
  EXPECT_FALSE(save->IsSkinOwned(PacketType::player, 9)) << "the packet has no doubled form";
  collect->Collect();
  EXPECT_TRUE(save->IsSkinOwned(PacketType::player, 9));
  EXPECT_TRUE(save->IsSeasonalRewardClaimed(29));
  EXPECT_TRUE(On(Slot(29).collectedIndicator));
}

TEST(SeasonalEventPopupCenter, TheTargetKeepsTheContentInsideTheView) {
  struct Case {
    float y, view, content, target;
  } cases[] = {
      {-2000.f, 1600.f, 6000.f, 2200.f},  // 800 + 2000 - 600
      {-100.f, 1600.f, 6000.f, 300.f},   {0.f, 1600.f, 6000.f, 200.f},
      {-5900.f, 1600.f, 6000.f, 4400.f},  // clamped to 6000 - 1600
      {-300.f, 1600.f, 1000.f, 0.f},      // content shorter than the view
      {400.f, 700.f, 6000.f, 0.f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(SeasonalEventPopup::CenterTarget(c.y, c.view, c.content), c.target)
        << c.y << " " << c.view << " " << c.content;
}

// Opening on a waiting reward scrolls the column to it: the slot ends inside the view.
TEST_F(EventScreens, TheColumnScrollsToTheNextReward) {
  Start();
  Level(12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  popup->Show();
  Seconds(1.5f);
  RectTransform* view = popup->scrollRect->gameObject()->GetComponent<RectTransform>();
  RectTransform* slot = Slot(10).gameObject()->GetComponent<RectTransform>();
  const UiRect v = view->WorldRect(), s = slot->WorldRect();
  EXPECT_GE(s.y, v.y) << "slot 10 lies inside the view";
  EXPECT_LE(s.y + s.height, v.y + v.height);
  EXPECT_GT(popup->scrollRectContent->AnchoredPosition().y, 0.f);
}

}  // namespace
