// The menu's daily row in the whole app without a display: bound in the menu of both modes to
// the shipped daily asset, offline until the network clock answers and normal from then on
// without a relaunch, tapped through its real buttons; and its labels fit in both languages and
// with larger text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "ScriptableObjects/DailyAsset.h"
#include "UI/Daily/DailyOffer.h"
#include "UI/Daily/DailyReward.h"
#include "UI/Game/MenuUI.h"
#include "UI/Misc/PopupUI.h"
#include "UI/Misc/PopupsCanvas.h"
#include "_Base/Initializer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace qf;

// Depth-first search that tests the root itself before its children, so the first match in tree
// order wins when a name occurs twice. Gives null when nothing matches.
GameObject* FindUnder(GameObject* root, const std::string& name) {
  if (root->name == name) return root;
  for (const auto& c : root->Children())
    if (GameObject* g = FindUnder(c.get(), name)) return g;
  return nullptr;
}

class DailyRowTest : public ::testing::TestWithParam<GameMode> {
 protected:
  // The engine is a member, so it already exists when this body runs. What is set here lives
  // outside the fixture and has to be undone in the destructor.
  DailyRowTest() {
    Application::SetSystemLanguageOverride("English");
    // No site answers: the date is unknown until a test makes the network answer.
    BootSceneOptions::Current().timeSites = std::vector<std::string>{};
    RegisterGameScenes();
  }
  // Runs while the engine member is still alive, since members are destroyed after this body. It
  // clears the state shared between tests: tweens, waiting popups, time scale, text scale, fonts,
  // time sites and the language override.
  ~DailyRowTest() override {
    TweenManager::Main().KillAll();
    PopupUI::WaitingPopups().clear();
    Time::SetTimeScale(1.f);
    Text::SetTextScale(1.f);
    Font::CloseAll();  // measured texts opened the font
    BootSceneOptions::Current().timeSites.reset();
    Application::SetSystemLanguageOverride(nullptr);
  }

  // A returning player (onboarding and promotion seen) up to the menu of `mode`.
  void Boot(GameMode mode) {
    // The save flags are set after two frames, once the SaveManager exists, and before the wait
    // for the menu. The ASSERT macros leave only this function when they fail, so menu then stays
    // null.
    SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
    engine.RunFrames(2);
    ASSERT_NE(SaveManager::instance, nullptr);
    SaveManager::instance->state.tutorialDone = true;
    SaveManager::instance->state.ferngrovePopupShown = true;
    ASSERT_TRUE(engine.RunUntil(
        [] { return GameManager::instance && GameManager::instance->menuUI; }, 900));
    engine.RunFrames(40);
    if (mode != GameManager::instance->_CurrentGameMode()) {
      ASSERT_NE(Initializer::instance, nullptr);
      Initializer::LoadDifferentGameMode(mode, GameManager::instance->gameObject()->GetScene(),
                                         *SaveManager::instance);
      ASSERT_TRUE(engine.RunUntil(
          [mode] {
            // The mode is part of the condition because a GameManager with a menu was already
            // there before the switch; without it the wait could end on the old one.
            return GameManager::instance && GameManager::instance->_CurrentGameMode() == mode &&
                   GameManager::instance->menuUI;
          },
          900));
      engine.RunFrames(40);
    }
    ASSERT_EQ(GameManager::instance->_CurrentGameMode(), mode);
    // Taken last, so that it points into the menu of the manager that is current after any switch
    // of mode.
    menu = GameManager::instance->menuUI->gameObject();
  }

  // The network clock answered `at` just now.
  static void NetworkSays(DateTime at) {
    // The date and the realtime at which it was obtained are set as a pair, the second being the
    // moment the first was true.
    TimeManager* t = TimeManager::instance;
    t->loadedDateTime = at;
    t->realTimeFromStartupToLoad = static_cast<float>(Time::RealtimeSinceStartup());
  }
  static DateTime Day(int y, unsigned m, unsigned d) {
    // Noon rather than midnight keeps the moment well away from either change of day: Day(2027, 3,
    // 10) is 10 March at 12:00.
    return DateTime{date::local_days{date::year{y} / date::month{m} / date::day{d}}} +
           std::chrono::hours(12);
  }

  GameObject* Element(const std::string& name) {
    GameObject* g = FindUnder(menu, name);
    EXPECT_NE(g, nullptr) << name;
    return g;
  }
  std::string TextOf(const std::string& name) {
    GameObject* g = Element(name);
    const Text* t = g ? g->GetComponent<Text>() : nullptr;
    return t ? t->GetText() : "<none>";
  }
  std::string SpriteOf(const std::string& name) {
    GameObject* g = Element(name);
    const Image* i = g ? g->GetComponent<Image>() : nullptr;
    return i && i->Sprite() ? i->Sprite()->name : "<none>";
  }
  // "<picture> <amount> <visible markers>" of the daily reward tile.
  std::string RewardLook() {
    std::string s = SpriteOf("DailyRewardImage") + " " + TextOf("DailyRewardAmmountText");
    // Asks for activity in the hierarchy, so a marker under a hidden parent counts as hidden.
    // Before the date is known the whole result is "icon_unknown ? NoConnection".
    for (const char* m : {"Claim", "Claimed", "NoConnection"})
      if (Element(std::string("DailyReward") + m + "Indicator")->ActiveInHierarchy())
        s += std::string(" ") + m;
    return s;
  }
  // "<picture> <amount> <discount> <visible markers with their price>" of offer tile n.
  std::string OfferLook(int n) {
    const std::string o = "DailyOffer" + std::to_string(n);
    std::string s =
        SpriteOf(o + "Image") + " " + TextOf(o + "AmmountText") + " " + TextOf(o + "DiscountText");
    // A price is added only while the marker of its currency shows, so a tile that shows neither
    // ends right after the discount and any state marker, as in "... -20% Bought".
    if (Element(o + "CoinsIndicator")->ActiveInHierarchy())
      s += " Coins " + TextOf(o + "CoinsPriceText");
    if (Element(o + "GemsIndicator")->ActiveInHierarchy())
      s += " Gems " + TextOf(o + "GemsPriceText");
    for (const char* m : {"Bought", "NoConnection"})
      if (Element(o + m + "Indicator")->ActiveInHierarchy()) s += std::string(" ") + m;
    return s;
  }
  static std::string IconOf(RewardType t) {
    // Indexed by the value of the enum, so the names must follow the order of RewardType, and a
    // new reward type needs its entry here or the lookup runs past the end.
    static const char* names[] = {"coins", "gems", "booster", "magnet", "doubleCoins"};
    return std::string("icon_") + names[static_cast<int>(t)];
  }
  // Must be spelled exactly as OfferLook spells a buyable tile. For 500 coins at 20 percent off
  // for 10 gems both give "icon_coins 500 -20% Gems 10".
  static std::string ExpectedOffer(const DailyOfferOption& o) {
    return IconOf(o.rewardType) + " " + std::to_string(o.ammount) + " -" +
           std::to_string(o.discountPercentage) + "% " + (o.boughtWithGems ? "Gems " : "Coins ") +
           std::to_string(o.price);
  }
  // A tap at the middle of the element, through the event system as a finger's.
  void Tap(const std::string& name) {
    // A rectangle at x 100 that is 40 wide is tapped at x 120. The frames run afterwards let the
    // menu react before the caller reads it.
    const UiRect r = Element(name)->GetComponent<RectTransform>()->WorldRect();
    EventSystem::Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    engine.RunFrames(3);
  }

  // Declared before the engine, so it is constructed first and destroyed after it.
  LogCapture log;
  Engine engine{EngineOptions{.headless = true, .seed = 5, .persistPreferences = false}};
  // Not owned: it belongs to the loaded scene and is null until Boot succeeds.
  GameObject* menu = nullptr;
};

TEST_P(DailyRowTest, ShowsNoConnectionUntilTheNetworkAnswersThenClaimsAndSells) {
  Boot(GetParam());
  const DailyAsset& data = DailyAsset::Default();
  EXPECT_EQ(RewardLook(), "icon_unknown ? NoConnection");
  EXPECT_EQ(OfferLook(1), "icon_unknown ? ? NoConnection");
  EXPECT_EQ(OfferLook(2), "icon_unknown ? ? NoConnection");
  SaveState& state = SaveManager::instance->state;
  // Known balances make it visible if a tap while offline takes or gives anything, and they are
  // the starting point of the sums at the end.
  state.coins = 5000;
  state.gems = 50;
  for (const char* b : {"DailyRewardButton", "DailyOffer1Button", "DailyOffer2Button"}) Tap(b);
  EXPECT_EQ(state.coins, 5000);
  EXPECT_EQ(state.gems, 50);
  EXPECT_EQ(state.dailyRewardClaimDay, 0);
  EXPECT_EQ(state.dailyOffer1ClaimDay, 0);
  EXPECT_EQ(state.dailyOffer2ClaimDay, 0);

  // Wednesday 10 March 2027, day 69: the row retries by itself and takes its normal look.
  NetworkSays(Day(2027, 3, 10));
  // Nothing is tapped or reopened between the answer and the checks, so the new look has to come
  // from the row's own updates in these frames.
  engine.RunFrames(5);
  const DailyRewardOption& first = data.dailyRewardOptions[0];
  EXPECT_EQ(RewardLook(),
            IconOf(first.rewardType) + " " + std::to_string(first.ammount) + " Claim");
  // The first index is the tile, the second the day's option. Wednesday is 3 when weekdays are
  // counted from Sunday as 0.
  const DailyOfferOption& one = data.dailyOffers[0][3];
  const DailyOfferOption& two = data.dailyOffers[1][3];
  EXPECT_EQ(OfferLook(1), ExpectedOffer(one));
  EXPECT_EQ(OfferLook(2), ExpectedOffer(two));

  Tap("DailyRewardButton");
  EXPECT_EQ(RewardLook(),
            IconOf(first.rewardType) + " " + std::to_string(first.ammount) + " Claimed");
  // The claim is stored as the day of the year: 31 days of January, 28 of February and 10 of March
  // make 69.
  EXPECT_EQ(state.dailyRewardClaimDay, 69);
  EXPECT_EQ(state.lastDailyRewardOption, 0);

  // Read after the reward was claimed, so the reward stays out of the sums for the two offers and
  // is checked separately against the starting balances.
  const int coins = state.coins, gems = state.gems;
  Tap("DailyOffer1Button");
  EXPECT_EQ(state.dailyOffer1ClaimDay, 69);
  EXPECT_EQ(state.dailyOffer2ClaimDay, 0);
  EXPECT_EQ(OfferLook(1), IconOf(one.rewardType) + " " + std::to_string(one.ammount) + " -" +
                              std::to_string(one.discountPercentage) + "% Bought");
  EXPECT_EQ(OfferLook(2), ExpectedOffer(two)) << "buying one offer leaves the other buyable";
  Tap("DailyOffer2Button");
  EXPECT_EQ(state.dailyOffer2ClaimDay, 69);
  // Both prices taken, both bundles given (whatever currency each one is).
  auto paid = [](const DailyOfferOption& o, bool gemsPrice) {
    return o.boughtWithGems == gemsPrice ? o.price : 0;
  };
  auto got = [](const DailyOfferOption& o, RewardType t) {
    return o.rewardType == t ? o.ammount : 0;
  };
  const int rewardCoins = first.rewardType == RewardType::coins ? first.ammount : 0;
  const int rewardGems = first.rewardType == RewardType::gems ? first.ammount : 0;
  // Suppose offer one costs 300 coins and gives 10 gems, and offer two costs 5 gems and gives 400
  // coins. From 5000 coins and 50 gems the results must be 5100 and 55. Written this way, the
  // check holds for whatever currencies the asset uses.
  EXPECT_EQ(state.coins, coins - paid(one, false) - paid(two, false) + got(one, RewardType::coins) +
                             got(two, RewardType::coins));
  EXPECT_EQ(state.gems, gems - paid(one, true) - paid(two, true) + got(one, RewardType::gems) +
                            got(two, RewardType::gems));
  EXPECT_EQ(coins, 5000 + rewardCoins);
  EXPECT_EQ(gems, 50 + rewardGems);
}

INSTANTIATE_TEST_SUITE_P(Modes, DailyRowTest,
                         ::testing::Values(GameMode::jumper, GameMode::dropper),
                         [](const ::testing::TestParamInfo<GameMode>& i) {
                           return std::string(i.param == GameMode::jumper ? "jumper" : "dropper");
                         });

// Every label of the row, holding the widest text the shipped asset can put there, fits its
// rectangle in both languages, at the normal and at the larger text size.
TEST_F(DailyRowTest, TheRowsLabelsFitInBothLanguagesAndWithLargerText) {
  // A TEST_F test has no parameter, and GetParam would abort here, so the mode is named directly.
  Boot(GameMode::jumper);
  const DailyAsset& data = DailyAsset::Default();
  // Goes by the number of characters and keeps the first of equals: from "?", "50", "200" and
  // "500" it picks "200". The list must not be empty, because the result of max_element is
  // dereferenced.
  auto widest = [](std::vector<std::string> texts) {
    return *std::max_element(
        texts.begin(), texts.end(),
        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  };
  // The starting entries keep the lists from being empty, whatever the asset holds.
  std::vector<std::string> amounts{"?"}, prices{"0"}, discounts{"?"};
  for (const DailyRewardOption& o : data.dailyRewardOptions)
    amounts.push_back(std::to_string(o.ammount));
  for (const auto& offers : data.dailyOffers)
    for (const DailyOfferOption& o : offers) {
      amounts.push_back(std::to_string(o.ammount));
      prices.push_back(std::to_string(o.price));
      discounts.push_back("-" + std::to_string(o.discountPercentage) + "%");
    }
  // Every marker shown at once: the check reads each label where it lies.
  GameObject* row = Element("DailyRow");
  // Collects the row and everything below it, parents before children. The vector grows while it
  // is walked, so the outer loop uses an index; an iterator would be invalidated when push_back
  // reallocates.
  std::vector<GameObject*> all{row};
  for (size_t i = 0; i < all.size(); ++i)
    for (const auto& c : all[i]->Children()) all.push_back(c.get());
  for (GameObject* g : all) {
    g->SetActive(true);
    if (Text* t = g->GetComponent<Text>()) {
      const std::string& n = g->name;
      // Matched by part of the name, so one line covers the reward tile and both offers. Labels
      // that match none of the three keep the text they have.
      if (n.find("AmmountText") != std::string::npos) t->SetText(widest(amounts));
      if (n.find("PriceText") != std::string::npos) t->SetText(widest(prices));
      if (n.find("DiscountText") != std::string::npos) t->SetText(widest(discounts));
    }
  }
  // Daily components would put their own look back: leave them out of the frames below.
  for (GameObject* g : all) {
    if (auto* r = g->GetComponent<DailyReward>()) r->SetEnabled(false);
    if (auto* o = g->GetComponent<DailyOffer>()) o->SetEnabled(false);
  }
  // The fixture's destructor resets the text scale but not the locale, so the test remembers the
  // selection and puts it back itself.
  const int selected = LocalizationSettings::SelectedLocaleIndex();
  for (int locale = 0; locale < static_cast<int>(LocalizationSettings::AvailableLocales().size());
       ++locale)
    for (float scale : {1.f, 1.2f}) {
      LocalizationSettings::SetSelectedLocale(locale);
      Text::SetTextScale(scale);
      // The frames come after both changes, so the labels are measured with the new language and
      // size applied.
      engine.RunFrames(3);
      const std::string where =
          LocalizationSettings::SelectedLocale().code + " x" + std::to_string(scale);
      for (GameObject* g : all) {
        const Text* t = g->GetComponent<Text>();
        if (!t) continue;
        // An empty label would pass the size checks without showing anything, so it stops the
        // test.
        ASSERT_FALSE(t->GetText().empty()) << g->name << " " << where;
        const UiRect r = g->GetComponent<RectTransform>()->WorldRect();
        // The text is laid out in the label's own rectangle and the size it takes is compared with
        // that rectangle. Half a unit is allowed for rounding: in a width of 120, a text of 120.5
        // still passes.
        const Text::LayoutResult l = t->ComputeLayout(r.width, r.height);
        EXPECT_LE(l.width, r.width + 0.5f) << g->name << " \"" << t->GetText() << "\" " << where;
        EXPECT_LE(l.height, r.height + 0.5f) << g->name << " \"" << t->GetText() << "\" " << where;
      }
    }
  LocalizationSettings::SetSelectedLocale(selected);
}

}  // namespace
