/*
 * Exercises the seasonal events manager without any event screens: which event it picks at
 * start-up, how tokens turn into tiers, and how rewards are paid and saved. The fixture builds a
 * save, a vault, a finished popup and a fixed list of three events. `Manager()` then creates the
 * manager and runs a few frames so that it takes its decision. Stored ids, ended events and
 * `today` must therefore be set before that call, while level and token counts can also be changed
 * after it. The start-up rules are checked through a table of cases, the other rules in single
 * tests.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../SaveTestSupport.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/SeasonalEvents/SeasonalEventFinishedPopup.h"

using namespace qf;

namespace {

// Gives midnight at the start of a calendar day as a local time without a zone, so results do not
// depend on the time zone of the machine. Adding hours to it moves within that day, as the test of
// the bound days does.
DateTime Day(int y, int m, int d) {
  return DateTime{
      date::local_days{date::year{y} / date::month(unsigned(m)) / date::day(unsigned(d))}};
}

// Fills the fields unchecked, so an impossible date such as 29 February 2023 passes through
// unchanged; the test of corrected dates relies on this.
SerializableDate Date(int y, int m, int d) {
  SerializableDate s;
  s.year = y;
  s.month = m;
  s.day = d;
  return s;
}

// Tier k + 1 pays k + 1 coins, so a payment names its tier; tier 30 is skin 9.
std::shared_ptr<SeasonalEventSO> Event(const std::string& id, SerializableDate start,
                                       SerializableDate end) {
  auto ev = std::make_shared<SeasonalEventSO>();
  ev->id = id;
  ev->startDate = start;
  ev->endDate = end;
  ev->participationCoinsReward = 500;
  // Fills indices 0 to 28, the 29 regular tiers; the main reward below is the thirtieth and is
  // claimed with index 29.
  for (int k = 0; k < 29; ++k) ev->regularRewards.push_back({Reward::Coins, k + 1});
  // Replaces the 2 coins the loop gave to tier 2, so that payments in both currencies can be
  // tested.
  ev->regularRewards[1] = {Reward::Gems, 7};
  ev->mainReward = {PacketType::player, 9};
  return ev;
}

// A save, a vault, the finished popup in its registry and an events manager whose boot and day
// are set by the test. Events: "winter" 2026-12-01..12-31, "frost" 2026-12-20..2027-01-20
// (overlaps winter), "spring" 2027-03-01..03-31.
class SeasonalFixture : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  VaultManager* vault = nullptr;
  TimeManager* time = nullptr;  // asks no site
  SeasonalEventFinishedPopup* finished = nullptr;
  // Read through a lambda each time the manager asks, so a test can hold the decision back and
  // release it later by flipping this value.
  bool bootDone = true;
  DateTime today = Day(2026, 12, 5);

  // The save comes first because the vault, the ads and the popup are all built on references to
  // it.
  void SetUp() override {
    save = CreateManager();
    vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>(*save);
    time = scene->CreateGameObject("Time")->AddComponent<TimeManager>(std::vector<std::string>{});
    GameObject* canvas = scene->CreateGameObject("PopupsCanvas");
    auto* registry = canvas->AddComponent<PopupsCanvas>();
    GameObject* adsObject = scene->CreateGameObject("Ads");
    // Has to come before the component is added, so that the ad manager is born on an inactive
    // object.
    adsObject->SetActive(false);  // never starts an ad network
    auto* ads = adsObject->AddComponent<AdManager>(*save, *vault);
    finished = canvas->CreateChild("SeasonalEventFinishedPopup")
                   ->AddComponent<SeasonalEventFinishedPopup>(*save, *vault, *ads);
    // The events manager's constructor is not given this popup; the registry is where it is
    // published, and `finished` is the tests' own shortcut to it.
    registry->seasonalEventFinishedPopup = finished;
  }

  // The order matters: on days when winter and frost overlap, the earlier entry wins. Between
  // 2027-01-20 and 2027-03-01 no event runs, which the tests of the gap use.
  std::vector<std::shared_ptr<const SeasonalEventSO>> Events() {
    return {Event("winter", Date(2026, 12, 1), Date(2026, 12, 31)),
            Event("frost", Date(2026, 12, 20), Date(2027, 1, 20)),
            Event("spring", Date(2027, 3, 1), Date(2027, 3, 31))};
  }

  // Creates the manager and lets it decide. The event list and both hooks are set before the
  // frames run, since the decision reads them; three frames are enough for it when `bootDone` is
  // true.
  SeasonalEventsManager* Manager() {
    auto* m = scene->CreateGameObject("SeasonalEventsManager")
                  ->AddComponent<SeasonalEventsManager>(*save, *vault, *time);
    m->seasonalEvents = Events();
    m->bootFinished = [this] { return bootDone; };
    m->today = [this] { return today; };
    engine.RunFrames(3);
    return m;
  }

  // Gives an empty string when no event is current, so the case table can write "no event" as a
  // plain id.
  std::string CurrentId(SeasonalEventsManager* m) const {
    return m->CurrentSeasonalEvent() ? m->CurrentSeasonalEvent()->id : "";
  }
};

// The end date covers its whole day: 23:59 on 31 December is still inside, and midnight of 1
// January is the first moment outside.
TEST(SeasonalEventSOTest, BothBoundDaysAreInside) {
  const auto ev = Event("x", Date(2024, 12, 1), Date(2024, 12, 31));
  struct Case {
    DateTime when;
    bool active;
  } cases[] = {
      {Day(2024, 11, 30), false},
      {Day(2024, 12, 1), true},
      {Day(2024, 12, 31), true},
      {Day(2024, 12, 31) + std::chrono::hours(23) + std::chrono::minutes(59), true},
      {Day(2025, 1, 1), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ev->IsActiveInDate(c.when), c.active) << date::format("%F %T", c.when);
}

// The getters pull an impossible day back to the last day of its month: 29 February 2023 becomes
// the 28th, and 30 February 2024 becomes the 29th because 2024 is a leap year. The raw fields must
// still read 29 and 30 afterwards, as the event object is shared.
TEST(SeasonalEventSOTest, CorrectedDatesAreNotWrittenIntoTheSharedEvent) {
  const auto ev = Event("x", Date(2023, 2, 29), Date(2024, 2, 30));
  EXPECT_EQ(ev->StartDate(), Day(2023, 2, 28));
  EXPECT_EQ(ev->EndDate(), Day(2024, 2, 29));
  EXPECT_EQ(ev->startDate.day, 29);
  EXPECT_EQ(ev->endDate.day, 30);
  EXPECT_TRUE(ev->IsActiveInDate(Day(2024, 2, 29)));
}

// The cases sit on both sides of each price step, and tier 31 shows that the last price holds past
// the final tier. The sum is 3 × 5 + 10 × 10 + 8 × 15 + 9 × 20 = 415.
TEST(SeasonalEventsTiers, TokensPerTierAndTheirSum) {
  const std::pair<int, int> cases[] = {{1, 5},   {3, 5},   {4, 10},  {13, 10}, {14, 15},
                                       {21, 15}, {22, 20}, {30, 20}, {31, 20}};
  for (auto [tier, tokens] : cases)
    EXPECT_EQ(SeasonalEventsManager::GetTokensForLevel(tier), tokens) << "tier " << tier;
  int sum = 0;
  for (int t = 1; t <= 30; ++t) sum += SeasonalEventsManager::GetTokensForLevel(t);
  EXPECT_EQ(sum, 415);
}

TEST_F(SeasonalFixture, TheCompletingTokenRaisesLevelThenTokensThenPickup) {
  SeasonalEventsManager* m = Manager();
  std::vector<std::string> seen;
  // The events are static, so no manager instance is needed to subscribe. The handles are declared
  // after `seen` and are thus destroyed before the vector that the callbacks write to.
  auto a = SeasonalEventsManager::OnUpdateLevel.Subscribe(
      [&](int l) { seen.push_back("level " + std::to_string(l)); });
  auto b = SeasonalEventsManager::OnUpdateTokens.Subscribe(
      [&](int t) { seen.push_back("tokens " + std::to_string(t)); });
  auto c =
      SeasonalEventsManager::OnPickupToken.Subscribe([&](Vector2) { seen.push_back("pickup"); });
  // Tier 1 costs 5 tokens, so four leave it one short; clearing the list then keeps only what the
  // fifth token reports.
  for (int i = 0; i < 4; ++i) m->CollectToken({0, 0});
  seen.clear();
  m->CollectToken({1, 2});
  EXPECT_EQ(seen, (std::vector<std::string>{"level 1", "tokens 0", "pickup"}));
  EXPECT_EQ(m->Level(), 1);
  EXPECT_EQ(m->Tokens(), 0);
  EXPECT_FALSE(Prefs().Dirty()) << "a tier reached is on disk at once";
  // At most one tier per call, and no carry-over.
  m->AddTokens(100);
  // Tier 2 costs 5 tokens, so 95 of the 100 are dropped rather than counted towards tier 3.
  EXPECT_EQ(m->Level(), 2);
  EXPECT_EQ(m->Tokens(), 0);
}

// Counts read from a record hold at the largest int: tokens reach the tier instead of wrapping
// negative, and a tier past the largest level keeps that level.
TEST_F(SeasonalFixture, TokensAndTiersHoldAtTheLargestInt) {
  constexpr int Max = std::numeric_limits<int>::max();
  SeasonalEventsManager* m = Manager();
  // Adding 5 to this count would pass the largest int by 3. A wrapped, negative sum would never
  // reach the price of the tier, so level 1 proves that the sum was held.
  save->SetCurrentSeasonalEventPickupsCount(Max - 2);
  m->AddTokens(5);
  EXPECT_EQ(m->Tokens(), 0);
  EXPECT_EQ(m->Level(), 1);
  // With no higher level to go to, the completed tier still empties the tokens but leaves the
  // level where it is.
  save->SetCurrentSeasonalEventLevel(Max);
  m->AddTokens(100);
  EXPECT_EQ(m->Level(), Max);
  EXPECT_EQ(m->Tokens(), 0);
}

TEST_F(SeasonalFixture, SkippingPaysForTheMissingTokensAndCompletesOneTier) {
  SeasonalEventsManager* m = Manager();
  m->skipTierPricePerMissingToken = 5;
  save->SetCurrentSeasonalEventLevel(4);
  save->SetCurrentSeasonalEventPickupsCount(3);
  // At level 4 the tier in progress is the fifth, which costs 10 tokens; 3 are held, so 7 are
  // missing at 5 gems each.
  EXPECT_EQ(m->GetSkipTierPrice(), 35);
  m->SkipTier();
  EXPECT_EQ(m->Level(), 5);
  EXPECT_EQ(m->Tokens(), 0);
}

// One row of the start-up table: what the save holds and which day it is, followed by what must be
// true once the manager has decided.
struct StartCase {
  const char* name;
  std::string storedId;
  std::vector<std::string> ended;
  DateTime today;
  std::string current;      // current event after start-up
  std::string storedAfter;  // stored id after start-up
  std::vector<std::string> endedAfter;
  // Progress is reset when a new event starts, not when the old one closes. Rows that end with no
  // current event therefore expect the seeded values to survive.
  bool progressKept;  // level, tokens and claims of the stored event survive
  bool finishedShown;
};

// GoogleTest finds this overload by the type's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class SeasonalStartUp : public SeasonalFixture, public testing::WithParamInterface<StartCase> {};

// Every row starts from the same progress: level 3, 4 tokens and a claim on index 1. All of it is
// written before the manager exists, because the decision is taken inside `Manager()`.
TEST_P(SeasonalStartUp, DecidesTheCurrentEventOnce) {
  const StartCase& c = GetParam();
  save->SetCurrentSeasonalEventId(c.storedId);
  for (const auto& id : c.ended) save->AddEndedSeasonalEvent(id);
  save->SetCurrentSeasonalEventLevel(3);
  save->SetCurrentSeasonalEventPickupsCount(4);
  ASSERT_TRUE(save->ClaimSeasonalReward(1));
  today = c.today;
  SeasonalEventsManager* m = Manager();
  EXPECT_TRUE(SeasonalEventsManager::Initialized());
  EXPECT_EQ(CurrentId(m), c.current);
  EXPECT_EQ(save->CurrentSeasonalEventId(), c.storedAfter);
  for (const auto& id : c.endedAfter) EXPECT_TRUE(save->IsSeasonalEventEnded(id)) << id;
  if (c.progressKept) {
    EXPECT_EQ(m->Level(), 3);
    EXPECT_EQ(m->Tokens(), 4);
    EXPECT_TRUE(save->IsSeasonalRewardClaimed(1));
  } else if (!c.current.empty()) {
    // A newly started event must begin from nothing; a claim left over from the old event would
    // block the same tier in the new one.
    EXPECT_EQ(m->Level(), 0);
    EXPECT_EQ(m->Tokens(), 0);
    EXPECT_FALSE(save->IsSeasonalRewardClaimed(1));
  }
  EXPECT_EQ(finished->IsOpened(), c.finishedShown);
  if (c.finishedShown) {
    // The popup shows the event that closed, even when another one has already started. For the
    // row that stores an unknown id, the id is marked ended but no popup opens, as the list has no
    // such event.
    EXPECT_EQ(finished->Event()->id, c.storedId);
  }
}

// Two rows are easy to misread. Spring stored on 2027-02-10 is kept although it starts only on
// 03-01, so a clock set back does not close it. Winter stored on 2027-01-01 closes and frost takes
// over at once, because frost runs until 01-20.
INSTANTIATE_TEST_SUITE_P(Cases, SeasonalStartUp,
                         testing::Values(StartCase{"NewPlayerInsideAnEvent",
                                                   "",
                                                   {},
                                                   Day(2026, 12, 5),
                                                   "winter",
                                                   "winter",
                                                   {},
                                                   false,
                                                   false},
                                         StartCase{"OverlapStartsTheEarlierInTheList",
                                                   "",
                                                   {},
                                                   Day(2026, 12, 25),
                                                   "winter",
                                                   "winter",
                                                   {},
                                                   false,
                                                   false},
                                         StartCase{"EndedEventNeverRestarts",
                                                   "",
                                                   {"winter"},
                                                   Day(2026, 12, 5),
                                                   "",
                                                   "",
                                                   {"winter"},
                                                   true,
                                                   false},
                                         StartCase{"EndedEventLeavesTheOverlappingOne",
                                                   "",
                                                   {"winter"},
                                                   Day(2026, 12, 25),
                                                   "frost",
                                                   "frost",
                                                   {"winter"},
                                                   false,
                                                   false},
                                         StartCase{"RunningEventKeepsItsProgress",
                                                   "winter",
                                                   {},
                                                   Day(2026, 12, 31),
                                                   "winter",
                                                   "winter",
                                                   {},
                                                   true,
                                                   false},
                                         StartCase{"ClockBeforeTheStartKeepsTheEvent",
                                                   "spring",
                                                   {},
                                                   Day(2027, 2, 10),
                                                   "spring",
                                                   "spring",
                                                   {},
                                                   true,
                                                   false},
                                         StartCase{"OverEventClosesAndTheNextStarts",
                                                   "winter",
                                                   {},
                                                   Day(2027, 1, 1),
                                                   "frost",
                                                   "frost",
                                                   {"winter"},
                                                   false,
                                                   true},
                                         StartCase{"OverEventClosesIntoAGap",
                                                   "frost",
                                                   {},
                                                   Day(2027, 2, 10),
                                                   "",
                                                   "",
                                                   {"frost"},
                                                   true,
                                                   true},
                                         StartCase{"UnknownIdClosesAndTheNextStarts",
                                                   "???",
                                                   {},
                                                   Day(2026, 12, 5),
                                                   "winter",
                                                   "winter",
                                                   {"???"},
                                                   false,
                                                   false}),
                         [](const testing::TestParamInfo<StartCase>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and requires them to be unique, so new rows must follow that.
                           return std::string(i.param.name);
                         });

TEST_F(SeasonalFixture, WaitsForTheBootBeforeDeciding) {
  bootDone = false;
  SeasonalEventsManager* m = Manager();
  // Together with the three frames in `Manager()` this makes eight without a decision, and the
  // stored id must stay untouched during them.
  engine.RunFrames(5);
  EXPECT_EQ(m->CurrentSeasonalEvent(), nullptr);
  EXPECT_EQ(save->CurrentSeasonalEventId(), "");
  bootDone = true;
  engine.RunFrames(2);
  EXPECT_EQ(CurrentId(m), "winter");
}

// `CollectReward` takes a zero-based tier index and a multiplier, so (0, 2) pays tier 1 doubled: 1
// coin × 2.
TEST_F(SeasonalFixture, AReachedTierPaysOnceAndTheMainPacketUnlocks) {
  SeasonalEventsManager* m = Manager();
  save->SetCurrentSeasonalEventLevel(2);
  const int coins = vault->GetCurrency(Currency::coins);
  const int gems = vault->GetCurrency(Currency::gems);
  EXPECT_TRUE(m->CollectReward(0, 2));
  EXPECT_FALSE(Prefs().Dirty()) << "a claim is on disk at once";
  EXPECT_EQ(Prefs().GetString(SaveManager::SaveKey), save->GetSaveString())
      << "with what it paid: two coins the vault would not save on their own";
  // A refused claim must also pay nothing, which is why the balance is compared only after this
  // second attempt.
  EXPECT_FALSE(m->CollectReward(0, 2));
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins + 2);
  EXPECT_TRUE(m->CollectReward(1, 1));
  EXPECT_EQ(vault->GetCurrency(Currency::gems), gems + 7);
  EXPECT_FALSE(m->CollectReward(2, 1)) << "tier 3 is not reached";
  EXPECT_FALSE(save->IsSeasonalRewardClaimed(2));
  // The valid indices are 0 to 29, so these are the nearest values outside on either side.
  for (int bad : {-1, 30}) EXPECT_FALSE(m->CollectReward(bad, 1));

  // The level is still 2 here, so the main reward is refused until level 30 is set below.
  EXPECT_FALSE(m->CollectReward(29, 1));
  save->SetCurrentSeasonalEventLevel(30);
  EXPECT_FALSE(save->IsSkinOwned(PacketType::player, 9));
  EXPECT_TRUE(m->CollectReward(29, 1));
  EXPECT_TRUE(save->IsSkinOwned(PacketType::player, 9));
  EXPECT_FALSE(m->CollectReward(29, 1));
}

// The day lies in the gap after frost and before spring. Level 5 would be enough for tier 1, so
// the refusal comes from the missing event alone, and the tier must not be marked as claimed.
TEST_F(SeasonalFixture, NoCurrentEventPaysNothing) {
  today = Day(2027, 2, 10);
  SeasonalEventsManager* m = Manager();
  save->SetCurrentSeasonalEventLevel(5);
  EXPECT_FALSE(m->CollectReward(0, 1));
  EXPECT_FALSE(save->IsSeasonalRewardClaimed(0));
}

// The first 500 coins arrive when the event closes. `Collect(2)` adds only the second half of the
// doubled reward, which makes 1000 in all, and later calls return false whatever their multiplier.
TEST_F(SeasonalFixture, ParticipationCoinsArePaidOncePerShowing) {
  save->SetCurrentSeasonalEventId("winter");
  today = Day(2027, 2, 10);
  const int coins = vault->GetCurrency(Currency::coins);
  // The returned manager is not needed; creating it closes winter and opens the popup.
  Manager();
  ASSERT_TRUE(finished->IsOpened());
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins + 500) << "credited with the close";
  EXPECT_TRUE(finished->Collect(2));
  EXPECT_FALSE(finished->Collect(2));
  EXPECT_FALSE(finished->Collect(1));
  EXPECT_EQ(vault->GetCurrency(Currency::coins), coins + 1000);
}

// On 2027-03-10 winter and frost are both over, and frost is chosen because it ended later, on
// 01-20 against 12-31. Spring has started too, but it is the current event and so not the previous
// one.
TEST_F(SeasonalFixture, PreviousIsTheLatestEndingEventStartedBeforeToday) {
  today = Day(2027, 3, 10);
  SeasonalEventsManager* m = Manager();
  EXPECT_EQ(CurrentId(m), "spring");
  ASSERT_NE(m->PreviousSeasonalEvent(), nullptr);
  EXPECT_EQ(m->PreviousSeasonalEvent()->id, "frost");
}

}  // namespace
