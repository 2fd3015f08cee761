#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SaveTestSupport.h"
#include "Art/Art.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "UI/SeasonalEvents/SeasonalNewLevelShower.h"
#include "UI/SeasonalEvents/SeasonalTokensSessionUI.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {

std::shared_ptr<SeasonalEventSO> Event(const std::string& id, const std::string& art) {
  auto ev = std::make_shared<SeasonalEventSO>();
  ev->id = id;
  ev->startDate = {1, 12, 2026};
  ev->endDate = {31, 12, 2026};
  for (int k = 0; k < 29; ++k) ev->regularRewards.push_back({Reward::Coins, k + 1});
  ev->mainReward = {PacketType::player, 9};
  ev->eventSpriteName = "eventIcon_" + art;
  ev->tokenSpriteName = "event/" + art + "/token";
  return ev;
}

// A save and an events manager running "winter" (its start-up never decides: the test does),
// under a 1080 x 1920 run panel holding the token counter at the top right and the tier banner.
class SeasonalRunScreens : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  SeasonalEventsManager* events = nullptr;
  GameObject* panel = nullptr;
  SeasonalTokensSessionUI* counter = nullptr;
  SeasonalNewLevelShower* banner = nullptr;

  void SetUp() override {
    save = CreateManager();
    auto* vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>(*save);
    auto* time =
        scene->CreateGameObject("Time")->AddComponent<TimeManager>(std::vector<std::string>{});
    events = scene->CreateGameObject("SeasonalEventsManager")
                 ->AddComponent<SeasonalEventsManager>(*save, *vault, *time);
    events->bootFinished = [] { return false; };
    events->seasonalEvents = {Event("winter", "winterTale2026"), Event("fair", "frostFair2027")};
    events->currentSeasonalEvent = events->seasonalEvents[0];
    save->SetCurrentSeasonalEventId("winter");

    panel = scene->CreateGameObject("Panel");
    panel->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920});
    GameObject* label = panel->CreateChild("TokenCounter");
    label->AddComponent<RectTransform>()->Place({1, 1}, {1, 1}, {0.5f, 0.5f}, {-175, -265},
                                                {270, 100});
    GameObject* icon = label->CreateChild("TokenCounterIcon");
    icon->AddComponent<RectTransform>()->Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {60, 0}, {80, 80});
    GameObject* flying = panel->CreateChild("TokenCounterFlyingToken");
    flying->AddComponent<RectTransform>()->Place({1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    counter = panel->AddComponent<SeasonalTokensSessionUI>(*events);
    counter->labelCG = label->AddComponent<CanvasGroup>();
    counter->ammountText = label->CreateChild("TokenCounterText")->AddComponent<Text>("");
    counter->icon = icon->AddComponent<Image>(SpritePtr{});
    counter->animationToken = flying->AddComponent<Image>(SpritePtr{});
    label->SetActive(false);
    flying->SetActive(false);

    GameObject* element = panel->CreateChild("SeasonalNewLevelShowerElement");
    element->AddComponent<RectTransform>()->Place({0.5f, 0.62f}, {0.5f, 0.62f}, {0.5f, 0.5f},
                                                  {0, 0}, {820, 210});
    banner = panel->AddComponent<SeasonalNewLevelShower>(*events);
    banner->element = element;
    banner->elementIcon = element->CreateChild("Icon")->AddComponent<Image>(SpritePtr{});
    banner->levelText = element->CreateChild("Level")->AddComponent<Text>("");
    element->SetActive(false);
    engine.Frame();
  }
  void TearDown() override { TweenManager::Main().KillAll(); }

  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }
  void Stored(int level, int tokens) {
    save->SetCurrentSeasonalEventLevel(level);
    save->SetCurrentSeasonalEventPickupsCount(tokens);
  }
  GameObject* Label() const { return counter->labelCG->gameObject(); }
  GameObject* Flying() const { return counter->animationToken->gameObject(); }
  float BannerX() const {
    return banner->element->GetComponent<RectTransform>()->AnchoredPosition().x;
  }
};

struct CounterCase {
  const char* name;
  int level, tokens;  // stored before the token
  const char* before;
  const char* after;
};

class TokenCounter : public SeasonalRunScreens, public testing::WithParamInterface<CounterCase> {};

// The counter shows the count before the token at once and the count with it when the token
// lands; the token that completes a tier shows that tier full (the bar starts again afterwards).
TEST_P(TokenCounter, CountsTheTokenWhenItLands) {
  const CounterCase& c = GetParam();
  Stored(c.level, c.tokens);
  events->CollectToken({0, 0});
  EXPECT_TRUE(Label()->ActiveSelf());
  EXPECT_FLOAT_EQ(counter->labelCG->Alpha(), 0.f);
  EXPECT_EQ(counter->ammountText->GetText(), c.before);
  EXPECT_TRUE(Flying()->ActiveSelf());
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(counter->labelCG->Alpha(), 1.f);
  EXPECT_EQ(counter->ammountText->GetText(), c.before);
  Seconds(0.3f);
  EXPECT_EQ(counter->ammountText->GetText(), c.after);
  EXPECT_FALSE(Flying()->ActiveSelf());
  EXPECT_FALSE(counter->Flying());
  Seconds(0.5f);
  EXPECT_TRUE(Label()->ActiveSelf());
  Seconds(0.5f);
  EXPECT_FALSE(Label()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Tiers, TokenCounter,
                         testing::Values(CounterCase{"first_tier", 0, 2, "2/5", "3/5"},
                                         CounterCase{"completes_tier_1", 0, 4, "4/5", "5/5"},
                                         CounterCase{"completes_tier_4", 3, 9, "9/10", "10/10"},
                                         CounterCase{"first_of_tier_14", 13, 0, "0/15", "1/15"},
                                         CounterCase{"completes_tier_22", 21, 19, "19/20", "20/20"},
                                         CounterCase{"beyond_tier_30", 31, 3, "3/20", "4/20"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeasonalRunScreens, TheTokenFliesFromItsPickupToTheIconsCentre) {
  events->CollectToken({0, 0});
  auto* token = Flying()->GetComponent<RectTransform>();
  // The icon's centre: the label's left edge (-175 - 135) + 60 + 40, at the label's height.
  EXPECT_NEAR(counter->IconPosition().x, -210.f, 1e-3f);
  EXPECT_NEAR(counter->IconPosition().y, -265.f, 1e-3f);
  // Without a camera the pickup counts as the view's centre: the panel's centre, seen from the
  // top right corner the label is anchored at.
  EXPECT_NEAR(token->AnchoredPosition().x, -540.f, 1.f);
  EXPECT_NEAR(token->AnchoredPosition().y, -960.f, 1.f);
  Seconds(0.4f);
  EXPECT_GT(token->AnchoredPosition().x, -540.f);
  EXPECT_GT(token->AnchoredPosition().y, -960.f);
  Seconds(0.35f);
  EXPECT_NEAR(token->AnchoredPosition().x, -210.f, 40.f);
  EXPECT_NEAR(token->AnchoredPosition().y, -265.f, 70.f);
}

TEST_F(SeasonalRunScreens, TheCounterWearsTheCurrentEventsToken) {
  events->CollectToken({0, 0});
  const SpritePtr look = Art::UiSprite("eventToken_winterTale2026");
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(counter->icon->Sprite(), look);
  EXPECT_EQ(counter->animationToken->Sprite(), look);
  EXPECT_EQ(TokenUiSprite(nullptr), nullptr);
}

// A second token while the first still flies starts the flight again from the new pickup and
// ends on the newest count; nothing is left flying.
TEST_F(SeasonalRunScreens, ATokenDuringAFlightRestartsItOnTheNewestCount) {
  Stored(0, 1);
  events->CollectToken({0, 0});
  Seconds(0.3f);
  events->CollectToken({0, 0});
  EXPECT_EQ(counter->ammountText->GetText(), "2/5");
  Seconds(0.9f);
  EXPECT_EQ(counter->ammountText->GetText(), "3/5");
  EXPECT_FALSE(Flying()->ActiveSelf());
  Seconds(1.f);
  EXPECT_FALSE(Label()->ActiveSelf());
}

TEST_F(SeasonalRunScreens, ADisabledCounterAndBannerIgnoreTokensAndTiers) {
  counter->SetEnabled(false);
  banner->SetEnabled(false);
  Stored(0, 4);
  events->CollectToken({0, 0});
  EXPECT_FALSE(Label()->ActiveSelf());
  EXPECT_FALSE(banner->Showing());
  EXPECT_EQ(save->CurrentSeasonalEventLevel(), 1);  // the token still counts
}

// Enters one width right of the centre, rests in the middle, leaves one width left of it, then
// hides; it carries the event's token and the tier number.
TEST_F(SeasonalRunScreens, TheBannerCrossesTheScreenWhenATierIsReached) {
  Stored(3, 9);
  events->CollectToken({0, 0});
  GameObject* element = banner->element.Get();
  ASSERT_TRUE(banner->Showing());
  EXPECT_TRUE(element->ActiveSelf());
  EXPECT_FLOAT_EQ(BannerX(), 1080.f);
  EXPECT_EQ(banner->levelText->GetText(), "4");
  EXPECT_EQ(banner->elementIcon->Sprite(), Art::UiSprite("eventToken_winterTale2026"));
  Seconds(0.1f);
  EXPECT_GT(BannerX(), 0.f);
  EXPECT_LT(BannerX(), 1080.f);
  Seconds(0.4f);  // slide 0.2 s, bounce 0.16 s, then the rest
  EXPECT_FLOAT_EQ(BannerX(), 0.f);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(BannerX(), 0.f);
  Seconds(0.6f);  // second slide and bounce done
  EXPECT_FLOAT_EQ(BannerX(), -1080.f);
  EXPECT_TRUE(element->ActiveSelf());
  Seconds(1.f);
  EXPECT_FALSE(element->ActiveSelf());
  EXPECT_FALSE(banner->Showing());
}

TEST_F(SeasonalRunScreens, TheBannerBouncesPastItsRestAndBack) {
  banner->ShowNewLevel(2);
  Seconds(0.25f);  // inside the first bounce
  EXPECT_LT(BannerX(), 0.f);
  EXPECT_GE(BannerX(), -1080.f / 20.f - 1e-3f);
}

// A tier reached while the banner runs starts it again from the right; a banner switched off
// mid-way is hidden and stays so.
TEST_F(SeasonalRunScreens, TheBannerRestartsOnANewTierAndHidesWhenSwitchedOff) {
  banner->ShowNewLevel(2);
  Seconds(1.f);
  banner->ShowNewLevel(3);
  EXPECT_FLOAT_EQ(BannerX(), 1080.f);
  EXPECT_EQ(banner->levelText->GetText(), "3");
  Seconds(0.2f);
  banner->SetEnabled(false);
  EXPECT_FALSE(banner->element->ActiveSelf());
  EXPECT_FALSE(banner->Showing());
  Seconds(3.f);
  EXPECT_FALSE(banner->element->ActiveSelf());
}

// The designers' reload hands a new list: the current and previous events follow their ids, an
// event the new list lacks stays current, and nothing is decided again.
TEST_F(SeasonalRunScreens, AReloadedEventListKeepsTheCurrentEventByItsId) {
  events->previousSeasonalEvent = events->seasonalEvents[1];
  Stored(2, 3);
  auto fresh = Event("winter", "winterTale2026");
  fresh->participationCoinsReward = 900;
  events->ReplaceEvents({fresh, Event("spring", "springBloom2027")});
  ASSERT_NE(events->CurrentSeasonalEvent(), nullptr);
  EXPECT_EQ(events->CurrentSeasonalEvent(), fresh.get());
  ASSERT_NE(events->PreviousSeasonalEvent(), nullptr);
  EXPECT_EQ(events->PreviousSeasonalEvent()->id, "fair");  // not in the new list: kept
  EXPECT_EQ(events->seasonalEvents.size(), 2u);
  EXPECT_EQ(save->CurrentSeasonalEventId(), "winter");
  EXPECT_EQ(events->Level(), 2);
  EXPECT_EQ(events->Tokens(), 3);

  events->ReplaceEvents({});
  ASSERT_NE(events->CurrentSeasonalEvent(), nullptr);
  EXPECT_EQ(events->CurrentSeasonalEvent()->participationCoinsReward, 900);
}

}  // namespace
