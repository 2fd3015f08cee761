// The weighted pick and the fortune wheel: which option a draw falls on, where the wheel comes to
// rest, what a spin pays and which buttons each state leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Managers/TimeManager.h"
#include "Scenes/WheelScreens.h"
#include "ScriptableObjects/DailyAsset.h"
#include "UI/FortuneWheel/SpinRewardPopup.h"
#include "UI/FortuneWheel/SpinWheel.h"
#include "UI/FortuneWheel/WeightBasedRandomGenerator.h"
#include "UI/Misc/PopupAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/Economy/EconomyFixture.h"

using namespace qf;

namespace {

using Option = WeightBasedRandomGenerator::Option;

// Each option's id is its index, and its amount is 10 × (index + 1), so the weights {1, 1, 2} give
// amounts 10, 20 and 30. Distinct amounts make it visible when the wrong option is picked.
std::vector<Option> Weighted(std::vector<int> weights, RewardType reward = RewardType::coins) {
  std::vector<Option> options;
  for (size_t i = 0; i < weights.size(); ++i) {
    Option o;
    o.id = static_cast<int>(i);
    o.weight = weights[i];
    o.reward = reward;
    o.ammount = 10 * (static_cast<int>(i) + 1);
    options.push_back(o);
  }
  return options;
}

class WeightTest : public EconomyFixture {
 protected:
  // Each call makes its own object, so a test can go through several weight lists without one
  // generator's options reaching the next.
  WeightBasedRandomGenerator* Generator(std::vector<int> weights) {
    auto* g = scene->CreateGameObject("Generator")->AddComponent<WeightBasedRandomGenerator>();
    g->SetOptions(Weighted(std::move(weights)));
    return g;
  }
};

TEST_F(WeightTest, SharesFollowTheWeights) {
  WeightBasedRandomGenerator* g = Generator({1, 1, 2});
  // The sum is 1 + 1 + 2 = 4, and a share is weight / sum × 100, so weight 1 gives 25 and weight 2
  // gives 50. Both are exact in a float, which is why the vectors can be compared with ==.
  EXPECT_EQ(g->m_WeightsSum, 4);
  std::vector<float> shares;
  for (const Option& o : g->Options) shares.push_back(o.PercentageChance());
  EXPECT_EQ(shares, (std::vector<float>{25.f, 25.f, 50.f}));
}

// One draw with its expected result: `r` counts from 1 up to the sum of the weights, and `id` is
// the index of the option it should fall on.
struct DrawCase {
  std::vector<int> weights;
  int r;
  int id;  // -1: none
};

class WeightDrawTest : public WeightTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(WeightDrawTest, ADrawFallsOnTheOptionWhoseRunningTotalReachesIt) {
  const DrawCase& c = GetParam();
  // The draw is handed in rather than rolled, so the boundaries between options are tested without
  // chance. An absent option is mapped to -1 to fit the table.
  std::optional<Option> o = Generator(c.weights)->OptionFor(c.r);
  EXPECT_EQ(o ? o->ID() : -1, c.id);
}

// The running totals of {1, 1, 2} are 1, 2 and 4: draw 1 gives option 0, draw 2 gives option 1,
// and draws 3 and 4 both give option 2. For {2, 0, 3} they are 2, 2 and 5, so draw 3 is the first
// to reach option 2.
INSTANTIATE_TEST_SUITE_P(Draws, WeightDrawTest,
                         testing::Values(DrawCase{{1, 1, 2}, 1, 0}, DrawCase{{1, 1, 2}, 2, 1},
                                         DrawCase{{1, 1, 2}, 3, 2}, DrawCase{{1, 1, 2}, 4, 2},
                                         // The zero weight in the middle is stepped over, and a
                                         // draw equal to a running total picks the option
                                         // ending there.
                                         DrawCase{{2, 0, 3}, 2, 0}, DrawCase{{2, 0, 3}, 3, 2},
                                         DrawCase{{0, 5}, 1, 1}, DrawCase{{}, 1, -1}));

TEST_F(WeightTest, NothingToChooseFromGivesNoneAndSaysWhy) {
  // An empty list and a list whose weights add up to zero must end the same way: no option and one
  // log line each, hence the count of 2 below.
  for (std::vector<int> weights : {std::vector<int>{}, std::vector<int>{0, 0, 0}}) {
    EXPECT_FALSE(Generator(weights)->Next().has_value());
  }
  EXPECT_EQ(log.Count("Nothing to choose from!"), 2);
}

TEST_F(WeightTest, AZeroWeightIsNeverDrawn) {
  WeightBasedRandomGenerator* g = Generator({3, 0, 1});
  bool sawFirst = false, sawLast = false;
  // The last option has a quarter of the weight, so the chance of missing it in 400 draws is
  // 0.75^400, about 1e-50. The check that both weighted options turn up will in practice not fail
  // by bad luck.
  for (int i = 0; i < 400; ++i) {
    std::optional<Option> o = g->Next();
    ASSERT_TRUE(o);
    // With id 1 ruled out here, an id other than 0 can only be 2, which is what the choice of flag
    // below relies on.
    ASSERT_NE(o->ID(), 1);
    (o->ID() == 0 ? sawFirst : sawLast) = true;
  }
  EXPECT_TRUE(sawFirst && sawLast);
}

// --- the wheel ---

class FortuneWheelTest : public EconomyFixture {
 protected:
  SpinWheel* wheel = nullptr;
  SpinRewardPopup* popup = nullptr;
  WeightBasedRandomGenerator* generator = nullptr;

  void SetUp() override {
    EconomyFixture::SetUp();
    // The waiting list is static and outlives a test. It is emptied here and again in TearDown so
    // that a popup queued by one test can't hold back or follow a popup of another.
    PopupUI::WaitingPopups().clear();
    time->loadedDateTime = Day(2026, 1, 5, 12);  // day 5
    // The clock counts on from the moment the date was loaded. Setting that moment to now means no
    // time has passed, so the current date starts at noon of day 5.
    time->realTimeFromStartupToLoad = static_cast<float>(Time::RealtimeSinceStartup());
    time->StartRoutine(time->UpdateCurrentDateTime());  // as the boot does before showing it

    popup = MakePopup<SpinRewardPopup>("SpinRewardPopup", *save, *vault, *shop);
    popup->rewardText = popup->popup->CreateChild("Text")->AddComponent<Text>();
    popup->rewardImage = popup->popup->CreateChild("Image")->AddComponent<Image>();
    wheel = MakePopup<SpinWheel>("SpinWheel", *save, *time, *ads);
    // The generator goes on the wheel's own object and is not assigned to any of its fields,
    // unlike the reward popup and the buttons below. On another object the wheel would have no
    // link to it.
    generator = wheel->gameObject()->AddComponent<WeightBasedRandomGenerator>();
    wheel->rewardPopup = popup;
    wheel->wheel = wheel->popup->CreateChild("Wheel");
    wheel->spinButton = wheel->popup->CreateChild("Spin");
    wheel->adButton = wheel->popup->CreateChild("Ad");
    wheel->closeButton = wheel->popup->CreateChild("Close");
  }
  void TearDown() override {
    PopupUI::WaitingPopups().clear();
    EconomyFixture::TearDown();
  }

  // A popup made with `managers`, as its builder makes it.
  template <class T, class... Managers>
  T* MakePopup(const std::string& name, Managers&... managers) {
    // The managers are passed on to the component's constructor. Background and panel start
    // inactive, as a closed popup, and both are assigned before Awake is called by hand, so Awake
    // finds them and the popup is usable without running a frame.
    GameObject* root = scene->CreateGameObject(name);
    GameObject* bg = root->CreateChild("Background");
    bg->AddComponent<Image>();
    bg->SetActive(false);
    GameObject* panel = root->CreateChild("Panel");
    panel->AddComponent<PopupAnimator>();
    panel->SetActive(false);
    T* p = root->AddComponent<T>(managers...);
    p->background = bg;
    p->popup = panel;
    p->Awake();
    return p;
  }

  // Only option `id` has weight; it gives `ammount` of `reward`.
  void OnlySegment(int id, RewardType reward, int ammount) {
    // Eight weights, one per segment. With a total of 1 held by a single option, the random pick
    // has only one possible result, so the resting angle and prize can be foretold.
    std::vector<int> weights(8, 0);
    weights[id] = 1;
    std::vector<Option> options = Weighted(weights, reward);
    // Replaces the amount that Weighted derived from the index.
    options[id].ammount = ammount;
    generator->SetOptions(options);
  }
  // Lists the active buttons in the fixed order spin, ad, close, separated by spaces; an empty
  // string means all three are hidden. It reads each button's own flag, so the result doesn't
  // depend on whether the panel above it is active.
  std::string Buttons() const {
    std::string s;
    for (auto [g, word] : {std::pair{&wheel->spinButton, "spin"}, std::pair{&wheel->adButton, "ad"},
                           std::pair{&wheel->closeButton, "close"}})
      if ((*g)->ActiveSelf()) s += std::string(s.empty() ? "" : " ") + word;
    return s;
  }
  // The angle is not wrapped at 360: a wheel that has turned four times and a bit reads above
  // 1440, which lets the tests count full turns.
  float Angle() const { return wheel->wheel->transform.LocalRotation(); }
  void SpinToRest() {
    // Frames are counted at 60 a second, with two to spare so the end of the spin has been
    // handled. The ASSERT leaves only this helper; the calling test runs on.
    engine.RunFrames(static_cast<int>(SpinWheel::SpinSeconds * 60.f) + 2);
    ASSERT_FALSE(wheel->IsSpinning());
  }
};

TEST_F(FortuneWheelTest, ShowingTheWheelUsesUpTheDayOnDisk) {
  OnlySegment(2, RewardType::coins, 40);
  // The day is stored by the showing itself, before any spin, so leaving the game with the wheel
  // open still uses up the day.
  const Writes w = Observe([&] { wheel->Show(); });
  EXPECT_EQ(save->DailyRewardClaimDay(), 5);
  EXPECT_TRUE(w.local && w.flushed) << testing::PrintToString(w);
  EXPECT_EQ(Buttons(), "spin");
}

// The prize is the player's from the tap (in the record), but the screens hear of it only when
// it is collected, so no balance on screen gives the result away while the wheel turns.
TEST_F(FortuneWheelTest, AFreeSpinRestsOnItsSegmentPaysOnceThenOffersTheAd) {
  OnlySegment(3, RewardType::coins, 40);
  wheel->Show();
  const int coins = vault->GetCurrency(Currency::coins);
  std::vector<int> told;
  // Records each coin balance announced to listeners, so the test can tell when the screens hear
  // of the prize and how often.
  vault->OnCoinsUpdate.Add([&](int c) { told.push_back(c); });
  wheel->OnSpinPressed();
  EXPECT_EQ(Buttons(), "");
  EXPECT_EQ(save->GetCurrency(Currency::coins), coins + 40) << "kept from the tap";
  // One second in, the wheel must be under way but short of its resting angle.
  engine.RunFrames(60);
  EXPECT_GT(Angle(), 0.f);
  EXPECT_LT(Angle(), 1440.f + 135.f);
  SpinToRest();
  // Four full turns (1440) plus segment 3 at 45 degrees a segment (135).
  EXPECT_FLOAT_EQ(Angle(), 1440.f + 135.f);
  ASSERT_TRUE(popup->IsShowing());
  EXPECT_EQ(popup->rewardText->GetText().back(), '!');
  EXPECT_TRUE(told.empty()) << "told before the collect";

  // The second collect stands for a double tap: it must neither pay again nor announce a second
  // balance.
  popup->Collect();
  popup->Collect();
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins + 40);
  EXPECT_EQ(told, std::vector<int>{coins + 40});
  EXPECT_EQ(Buttons(), "ad close");
  wheel->OnSpinPressed();
  EXPECT_FALSE(wheel->IsSpinning()) << "a second free spin";
}

TEST_F(FortuneWheelTest, TheAdSpinStartsWhereTheFirstStoppedRestsOnItsSegmentAndCloses) {
  OnlySegment(3, RewardType::coins, 40);
  wheel->Show();
  wheel->OnSpinPressed();
  SpinToRest();
  popup->Collect();
  // The options are swapped between the two spins, so the second must pick afresh and rest on
  // segment 6 instead of repeating segment 3.
  OnlySegment(6, RewardType::magnet, 2);
  const int magnets = vault->GetSessionEffectCount(SessionEffect::Magnet);
  const int coins = vault->GetCurrency(Currency::coins);
  wheel->OnSpin(true);  // what an earned wheel ad runs
  EXPECT_EQ(Buttons(), "");
  SpinToRest();
  // Segment 6 rests at 6 × 45 = 270 degrees; the remainder drops the full turns. The next check
  // wants more than 1080 degrees past the first resting place at 135: an end at 990 would fail,
  // one at 1350 passes.
  EXPECT_FLOAT_EQ(std::fmod(Angle(), 360.f), 270.f);
  EXPECT_GT(Angle() - 135.f, 3 * 360.f);
  popup->Collect();
  EXPECT_EQ(vault->GetSessionEffectCount(SessionEffect::Magnet), magnets + 2);
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins) << "a reward effect costs coins";
  // The ad spin is the last of a showing, so collecting its prize closes the wheel without a tap
  // on the close button.
  EXPECT_FALSE(wheel->IsShowing());
  wheel->OnSpin(true);
  EXPECT_FALSE(wheel->IsSpinning()) << "a second ad spin in one showing";
}

TEST_F(FortuneWheelTest, AWheelThatCannotPayIsNotShownAndKeepsTheDay) {
  // Two ways to be unable to pay: no option with weight, then no popup to hand over the reward. In
  // both the stored day must stay 0, or the player would lose the day's spin without having seen
  // the wheel.
  generator->SetOptions(Weighted(std::vector<int>(8, 0)));
  wheel->Show();
  EXPECT_FALSE(wheel->IsOpened());
  EXPECT_EQ(save->DailyRewardClaimDay(), 0);
  OnlySegment(1, RewardType::coins, 10);
  wheel->rewardPopup = nullptr;
  wheel->Show();
  EXPECT_FALSE(wheel->IsOpened());
  EXPECT_EQ(save->DailyRewardClaimDay(), 0);
}

TEST_F(FortuneWheelTest, AWheelWithNothingToGiveKeepsItsCloseButton) {
  OnlySegment(1, RewardType::coins, 10);
  wheel->Show();
  // The options lose their weight while the wheel is up.
  generator->SetOptions(Weighted(std::vector<int>(8, 0)));
  // The tap finds no option to land on. Without the close button coming up here, the player would
  // be stuck on a wheel that can neither spin nor be left.
  wheel->OnSpinPressed();
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_EQ(Buttons(), "close");
  EXPECT_FALSE(popup->IsOpened());
}

// A spin's prize is on disk, in one write, before the wheel turns (also a reward too small to
// save by itself: coins below 50, one session effect): a kill while it turns or while the reward
// shows keeps it, and the collect writes nothing more.
TEST_F(FortuneWheelTest, ASpinsPrizeIsOnDiskInOneWriteBeforeTheWheelTurns) {
  struct Case {
    RewardType reward;
    int ammount;
    // A pointer to the member that holds this reward's balance, so the same case can be read from
    // the live save and from the second one made below.
    int SaveState::*balance;
  };
  for (const Case c :
       {Case{RewardType::coins, 10, &SaveState::coins}, Case{RewardType::gems, 3, &SaveState::gems},
        Case{RewardType::booster, 1, &SaveState::boostCount}}) {
    SCOPED_TRACE(static_cast<int>(c.reward));
    // The previous round used up day 5. Setting the day back to 0 lets the wheel be shown again on
    // the same date.
    save->SetDailyRewardClaimDay(0);
    OnlySegment(4, c.reward, c.ammount);
    wheel->Show();
    ASSERT_TRUE(wheel->IsOpened());
    const int before = save->state.*c.balance;
    const uint64_t changes = Prefs().ChangeCount();
    const Writes w = Observe([&] { wheel->OnSpinPressed(); });
    EXPECT_TRUE(w.local && w.flushed) << testing::PrintToString(w);
    EXPECT_LE(w.cloud, 1);
    EXPECT_EQ(Prefs().ChangeCount(), changes + 2) << "the sentinel and one write";
    ASSERT_TRUE(wheel->IsSpinning());
    // A second SaveManager stands in for the game started again after a kill: it must find the
    // prize in what was stored. The static instance is emptied while it is made, and then put back
    // so code going through it gets `save` again.
    SaveManager::instance = nullptr;
    auto* reader = scene->CreateGameObject("Reader")->AddComponent<SaveManager>();
    EXPECT_EQ(reader->state.*c.balance, before + c.ammount);
    reader->gameObject()->SetActive(false);
    SaveManager::instance = save;
    SpinToRest();
    ASSERT_TRUE(popup->IsOpened());
    EXPECT_EQ(Observe([&] { popup->Collect(); }), NoWrite);
    EXPECT_EQ(save->state.*c.balance, before + c.ammount);
    // The close is given a second to finish, so the next round starts from a closed wheel.
    wheel->Close();
    engine.RunFrames(60);
  }
}

TEST_F(FortuneWheelTest, TheRewardPopupCreditsNothingUntilShown) {
  // Collecting on a popup that was not shown must leave the balance alone, since no reward has
  // been set.
  const int coins = vault->GetCurrency(Currency::coins);
  popup->Collect();
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins);
}

// The wheel is offered once a day by the date as it is at the showing, whoever asks for it (the
// boot, or a screen's button at any time).
struct UsedDayCase {
  const char* name;
  int claimDay;  // stored before the showing
  bool dateKnown;
  float minutesOn;  // real time since the network answered 23:58 of day 5
  bool shown;
  int storedDay;  // afterwards
};
class WheelDayTest : public FortuneWheelTest, public ::testing::WithParamInterface<UsedDayCase> {};

TEST_P(WheelDayTest, ShownOnlyOnADayNotYetUsedAndStoresThatDay) {
  const UsedDayCase c = GetParam();
  OnlySegment(0, RewardType::coins, 10);
  save->SetDailyRewardClaimDay(c.claimDay);
  // DateTimeMinValue stands for a date that isn't known. The current date is set to the same
  // value, so it is out of date whenever `minutesOn` is above zero.
  time->loadedDateTime = c.dateKnown ? Day(2026, 1, 5, 23, 58) : DateTimeMinValue;
  time->currentDateTime = time->loadedDateTime;
  // Moving the load moment back makes the clock believe time has passed without waiting: 23:58
  // plus 3 minutes is 00:01 of day 6. No frame runs before Show, so the showing itself has to work
  // out the new date.
  time->realTimeFromStartupToLoad =
      static_cast<float>(Time::RealtimeSinceStartup()) - 60.f * c.minutesOn;
  wheel->Show();
  EXPECT_EQ(wheel->IsOpened(), c.shown);
  EXPECT_EQ(save->DailyRewardClaimDay(), c.storedDay);
  // The refused cases end here; what follows needs an open wheel.
  if (!c.shown) return;
  // A second ask the same day gives no second free spin.
  wheel->OnSpinPressed();
  SpinToRest();
  popup->Collect();
  // The wheel is closed and given a second to finish first, so a later IsOpened of false means the
  // showing was refused.
  wheel->Close();
  engine.RunFrames(60);
  const int coins = vault->GetCurrency(Currency::coins);
  wheel->Show();
  EXPECT_FALSE(wheel->IsOpened());
  wheel->OnSpinPressed();
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins);
}

// A stored day equal to today's refuses the wheel, and an unknown date refuses it too, leaving the
// stored day at 4. In the last case day 5 is used, but by the showing it is day 6, so the wheel
// opens and stores 6.
INSTANTIATE_TEST_SUITE_P(
    Days, WheelDayTest,
    ::testing::Values(UsedDayCase{"open_day", 4, true, 0.f, true, 5},
                      UsedDayCase{"used_by_the_daily_reward", 5, true, 0.f, false, 5},
                      UsedDayCase{"date_unknown", 4, false, 0.f, false, 4},
                      // The clock read before midnight is stale: by now it is day 6.
                      UsedDayCase{"used_yesterday_asked_after_midnight", 5, true, 3.f, true, 6}),
    [](const ::testing::TestParamInfo<UsedDayCase>& info) { return info.param.name; });

// The wheel as the boot scene builds it from its screen file and the daily asset.
class BuiltWheelTest : public EconomyFixture {
 protected:
  SpinWheel* wheel = nullptr;
  GameObject* canvas = nullptr;

  void SetUp() override {
    EconomyFixture::SetUp();
    PopupUI::WaitingPopups().clear();
    time->loadedDateTime = Day(2026, 1, 5, 12);
    time->realTimeFromStartupToLoad = static_cast<float>(Time::RealtimeSinceStartup());
    time->StartRoutine(time->UpdateCurrentDateTime());
    canvas = UiBuilder::Canvas(*scene, "PopupsCanvas", 100);
    wheel = WheelScreens::Build(canvas, {*save, *vault, *time, *ads, *shop});
    // Nothing here calls Awake by hand as MakePopup does; the engine gets one frame with the built
    // screen before a test touches it.
    engine.RunFrames(1);
  }
  void TearDown() override {
    PopupUI::WaitingPopups().clear();
    EconomyFixture::TearDown();
  }
  // Searches the canvas depth first and returns the first object of that name, or null. Inactive
  // objects are found too, which the tests need in order to check hidden buttons and popups.
  GameObject* Named(const std::string& name) const {
    std::function<GameObject*(GameObject*)> find = [&](GameObject* g) -> GameObject* {
      if (g->name == name) return g;
      for (const auto& c : g->Children())
        if (GameObject* f = find(c.get())) return f;
      return nullptr;
    };
    return find(canvas);
  }
  void Tap(const std::string& button) {
    GameObject* g = Named(button);
    ASSERT_NE(g, nullptr) << button;
    // Raises the click event directly, without a pointer or a check that the button can be seen. A
    // second tap therefore reaches its handler even if the first one hid the button.
    g->GetComponent<qf::Button>()->onClick.Raise();
  }
};

TEST_F(BuiltWheelTest, EachSegmentShowsItsOptionAndTheOneUnderThePointerIsPaid) {
  const DailyAsset& asset = DailyAsset::Default();
  auto* generator = wheel->GetComponent<WeightBasedRandomGenerator>();
  ASSERT_NE(generator, nullptr);
  ASSERT_EQ(generator->Options.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const std::string n = "SpinWheelSegment" + std::to_string(i);
    const DailyAsset::WheelOption& o = asset.wheelOptions[static_cast<size_t>(i)];
    // The generator keeps the asset's order. Option i, the objects named with i and asset entry i
    // must all be the same segment, or the wheel would show one prize and pay another.
    EXPECT_EQ(generator->Options[static_cast<size_t>(i)].Weight(), o.weight);
    ASSERT_NE(generator->Options[static_cast<size_t>(i)].Sprite(), nullptr) << o.sprite;
    EXPECT_EQ(Named(n + "Image")->GetComponent<Image>()->Sprite(),
              generator->Options[static_cast<size_t>(i)].Sprite());
    const std::string amount = Named(n + "AmmountText")->GetComponent<Text>()->GetText();
    // Only the number is looked for, so the label is free to carry other characters around it.
    EXPECT_NE(amount.find(std::to_string(o.ammount)), std::string::npos) << n << ": " << amount;
  }
  for (float t : {0.f, 0.25f, 0.5f, 0.9f, 1.f})
    EXPECT_FLOAT_EQ(wheel->spinCurve(t), asset.SpinProgress(t)) << t;

  wheel->Show();
  ASSERT_TRUE(wheel->IsOpened());
  EXPECT_TRUE(Named("SpinWheelSpinButton")->ActiveSelf());
  EXPECT_FALSE(Named("SpinWheelAdButton")->ActiveSelf());
  EXPECT_FALSE(Named("SpinWheelCloseButton")->ActiveSelf());
  Tap("SpinWheelSpinButton");
  ASSERT_TRUE(wheel->IsSpinning());
  EXPECT_TRUE(wheel->spinSoundSource->IsPlaying());
  engine.RunFrames(static_cast<int>(SpinWheel::SpinSeconds * 60.f) + 2);
  ASSERT_FALSE(wheel->IsSpinning());

  // The segment whose picture stands highest (straight below the pointer) is the one paid.
  const Vector2 centre = Named("SpinWheelWheel")->transform.Position();
  // Positions are taken relative to the wheel's centre, and the greatest height wins. The start
  // value lies below any position on the canvas, so the first picture is accepted.
  int top = -1;
  float best = -1e9f;
  for (int i = 0; i < 8; ++i) {
    const Vector2 p =
        Named("SpinWheelSegment" + std::to_string(i) + "Image")->transform.Position() - centre;
    if (p.y > best) best = p.y, top = i;
    // A picture within one unit of the vertical through the centre, on the upper side, must also
    // be the highest so far. This ties "highest" to "straight under the pointer" when the wheel
    // rests exactly on a segment.
    if (p.y > 0.f && std::fabs(p.x) < 1.f) {
      EXPECT_EQ(top, i);
    }
  }
  auto* popup = wheel->rewardPopup.Get();
  ASSERT_TRUE(popup->IsOpened());
  // The expected prize comes from the asset through the segment seen on screen, not from the
  // generator, so a mismatch between picture and payment would show.
  const DailyAsset::WheelOption& won = asset.wheelOptions[static_cast<size_t>(top)];
  EXPECT_EQ(popup->rewardType, won.reward);
  EXPECT_EQ(popup->ammount, won.ammount);
  EXPECT_FALSE(popup->rewardText->GetText().empty());

  const int coins = vault->GetCurrency(Currency::coins), gems = vault->GetCurrency(Currency::gems);
  Tap("SpinRewardPopupCollectButton");
  Tap("SpinRewardPopupCollectButton");
  // The shipped weights decide the prize here, so it isn't known beforehand. Coins and gems are
  // checked against their balances; for other rewards only the popup's type and amount are
  // compared.
  if (won.reward == RewardType::coins) {
    EXPECT_EQ(vault->GetCurrency(Currency::coins), coins + won.ammount);
  }
  if (won.reward == RewardType::gems) {
    EXPECT_EQ(vault->GetCurrency(Currency::gems), gems + won.ammount);
  }
  EXPECT_TRUE(Named("SpinWheelAdButton")->ActiveSelf());
  EXPECT_TRUE(Named("SpinWheelCloseButton")->ActiveSelf());
  EXPECT_FALSE(Named("SpinWheelSpinButton")->ActiveSelf());
  Tap("SpinWheelCloseButton");
  engine.RunFrames(60);
  EXPECT_FALSE(wheel->IsOpened());
}

// Every segment's picture and amount reads upright on screen (no label upside down or on its
// side): when the wheel opens, while it turns and where it comes to rest.
TEST_F(BuiltWheelTest, EveryLabelReadsUprightBeforeDuringAndAfterASpin) {
  auto expectUpright = [&](const char* when) {
    for (int i = 0; i < 8; ++i)
      for (const char* part : {"Image", "AmmountText"}) {
        const std::string n = "SpinWheelSegment" + std::to_string(i) + part;
        // Rotation on screen includes the wheel's own turn, so a label must turn back by as much
        // as the wheel turns. The angle is brought into -180 to 180 first: 359.8 becomes -0.2 and
        // passes, where the raw value would count as far off.
        float turn = std::fmod(Named(n)->transform.Rotation(), 360.f);
        if (turn > 180.f) turn -= 360.f;
        if (turn < -180.f) turn += 360.f;
        EXPECT_NEAR(turn, 0.f, 0.5f) << n << " " << when;
      }
  };
  wheel->Show();
  ASSERT_TRUE(wheel->IsOpened());
  expectUpright("before the first spin");
  Tap("SpinWheelSpinButton");
  ASSERT_TRUE(wheel->IsSpinning());
  engine.RunFrames(50);
  expectUpright("while it turns");
  // With the 50 frames already run, this is more than a whole spin, so the wheel has come to rest.
  engine.RunFrames(static_cast<int>(SpinWheel::SpinSeconds * 60.f));
  ASSERT_FALSE(wheel->IsSpinning());
  expectUpright("after the spin");
}

// What the reward popup says for each reward, from the shipped texts: an amount for currencies,
// only the effect's name for session effects.
TEST_F(BuiltWheelTest, TheRewardPopupNamesEachRewardInBothLanguages) {
  LocalizationSettings::InitializationOperation();
  engine.RunFrames(2);
  ASSERT_TRUE(LocalizationSettings::IsInitialized());
  // The chosen language is static and would carry over into later tests, so it is noted here and
  // restored at the end. The loop in between uses only EXPECT, so a failed comparison doesn't skip
  // the restoring.
  const int before = LocalizationSettings::SelectedLocaleIndex();
  struct Case {
    RewardType type;
    const char* english;
    const char* polish;
  };
  SpinRewardPopup* popup = wheel->rewardPopup.Get();
  for (const Case& c : {Case{RewardType::coins, "7 coins!", "7 monet!"},
                        Case{RewardType::gems, "7 gems!", "7 klejnotów!"},
                        Case{RewardType::booster, "Booster!", "Dopalacz!"},
                        Case{RewardType::magnet, "Magnet!", "Magnes!"},
                        Case{RewardType::doubleCoins, "Double coins!", "Podwójne monety!"}}) {
    LocalizationSettings::SetSelectedLocale(1);
    // Every reward gets the amount 7, also the session effects, whose texts must leave it out. The
    // popup is shown again without being closed, so each call has to replace the text, in the
    // language chosen just before.
    popup->Show(c.type, nullptr, 7, {});
    EXPECT_EQ(popup->rewardText->GetText(), c.english);
    LocalizationSettings::SetSelectedLocale(0);
    popup->Show(c.type, nullptr, 7, {});
    EXPECT_EQ(popup->rewardText->GetText(), c.polish);
  }
  LocalizationSettings::SetSelectedLocale(before);
}

}  // namespace
