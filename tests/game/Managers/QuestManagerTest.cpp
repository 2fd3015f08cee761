/*
 * Tests how quests are counted during a run, judged at its end, replaced by new ones and turned
 * into levels and rewards. QuestFixture builds the save, vault and popup, and its Manager method
 * adds a quest manager over a given catalogue. A test then feeds counts with TriggerQuest, ends
 * the run with OnGameFinished and looks at the save, the OnQuestsCompleted event or the popup.
 * Progress between runs lives in the save alone, so saved slots are written before the manager is
 * made, because it reads them in its first frames.
 */
#include <gtest/gtest.h>

#include "../SaveTestSupport.h"
#include "GameFunctionalities/Quests/QuestCatalogue.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/Save/Serializer.h"
#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/Quests/LevelPopup.h"
#include "engine/core/Prefab.h"

using namespace qf;
using R = QuestResourceType;
using A = QuestAmmountRequirement;
using D = QuestDifficulty;

namespace {

// inRow is the number of successive runs that must meet the target; the default of 1 makes a quest
// that one run can finish.
QuestSO Quest(int id, D d, R r, A a, int target, int inRow = 1) {
  QuestSO q;
  q.id = id;
  q.difficulty = d;
  q.questResourceType = r;
  q.questAmmountRequirement = a;
  q.targetResourceAmmount = target;
  q.gamesInRow = inRow;
  return q;
}

// The extra share is added once for each quest line already passed. With 50 and 25 over four
// levels, level 2 pays 50, level 6 pays 75 and level 10 pays 100.
LevelReward Reward(Currency c, int base, int extra) {
  LevelReward r;
  r.currency = c;
  r.baseCurrency = base;
  r.extraCurrency = extra;
  return r;
}

// A save, a vault, a level popup in its registry (with an ad manager that never starts a
// network, so no ad is ever ready) and a quest manager over a small catalogue, without a game
// manager (so the mode is jumper and the summary is called by hand).
class QuestFixture : public SaveFixture {
 protected:
  // These components live on the scene's objects; the fixture only points at them and deletes
  // none.
  SaveManager* save = nullptr;
  VaultManager* vault = nullptr;
  LevelPopup* popup = nullptr;

  void SetUp() override {
    // The order follows the references: the vault needs the save, the ad manager needs both, and
    // the popup needs all three.
    save = CreateManager();
    vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>(*save);
    GameObject* canvas = scene->CreateGameObject("PopupsCanvas");
    auto* registry = canvas->AddComponent<PopupsCanvas>();
    GameObject* adsObject = scene->CreateGameObject("Ads");
    // The object is made inactive before its component is added, so the ad manager never gets to
    // start.
    adsObject->SetActive(false);
    auto* ads = adsObject->AddComponent<AdManager>(*save, *vault);
    popup = canvas->CreateChild("LevelPopup")->AddComponent<LevelPopup>(*save, *vault, *ads);
    registry->levelPopup = popup;
  }

  // Ids 0..2 easy, 3..5 normal, 6..7 hard unless `quests` is given.
  QuestManager* Manager(std::vector<QuestSO> quests, int levels = 4) {
    // The number of levels divides the catalogue: eight quests over the default four levels make
    // two quests per level.
    QuestLine line;
    line.levelsForQuestline = levels;
    line.allQuests = std::move(quests);
    line.smallReward1 = Reward(Currency::coins, 50, 25);
    line.smallReward2 = Reward(Currency::coins, 100, 50);
    line.smallReward3 = Reward(Currency::gems, 5, 2);
    line.mainLevelReward = Reward(Currency::gems, 20, 10);
    // Half-widths of the inBetween bands: a score target of 1000 accepts 900 to 1100, a coin
    // target of 50 accepts 40 to 60, and other resources allow one either way.
    line.scoreInBetweenOneSideRange = 100;
    line.coinsInBetweenOneSideRange = 10;
    line.othersInBetweenOneSideRange = 1;
    auto* m = scene->CreateGameObject("QuestManager")->AddComponent<QuestManager>(*save, *vault);
    // The quest line has to be in place before the frames below run, since the manager sorts its
    // ids and fills its slots then.
    m->Configure(line);
    engine.RunFrames(2);  // joins, then its first frame: ids by difficulty, slots from the save
    return m;
  }

  // Only the resources of the three easy quests can be chosen. On a new save these fill slots 0 to
  // 2, so the arguments decide what each slot counts.
  static std::vector<QuestSO> Eight(R r0 = R::playGame, R r1 = R::coins, R r2 = R::score) {
    return {Quest(0, D::easy, r0, A::greater, 1),
            Quest(1, D::easy, r1, A::greater, 10),
            Quest(2, D::easy, r2, A::greater, 100),
            Quest(3, D::normal, R::shield, A::greater, 2),
            Quest(4, D::normal, R::beeKill, A::greater, 1),
            Quest(5, D::normal, R::respawn, A::less, 0),
            Quest(6, D::hard, R::score, A::greater, 900),
            Quest(7, D::hard, R::coins, A::greater, 90)};
  }

  // Reads the slots from the save, which after a summary already hold the replacements while
  // ActiveQuests still shows the quests of the finished run. The result is a copy.
  std::vector<int> Ids() { return *save->GetActiveQuestIDs(GameMode::jumper); }
  std::vector<int> Streaks() { return *save->GetGamesInRowDone(GameMode::jumper); }
};

struct JudgeCase {
  const char* name;
  R resource;
  A requirement;
  int target;
  // Fed in one call before the summary; 0 means that nothing is fed.
  int count;
  bool met;
};

class QuestJudgeTest : public QuestFixture, public testing::WithParamInterface<JudgeCase> {};

TEST_P(QuestJudgeTest, TheSummaryJudgesTheRunsCount) {
  const JudgeCase& c = GetParam();
  std::vector<QuestSO> quests = Eight();
  quests[0] = Quest(0, D::easy, c.resource, c.requirement, c.target);
  // The other slots count what no case feeds, out of reach.
  quests[1] = Quest(1, D::easy, R::crusher, A::greater, 99);
  quests[2] = Quest(2, D::easy, R::crusher, A::greater, 99);
  QuestManager* m = Manager(quests);
  // A value of 0 or more replaces the slot's count, while -1 adds one to it. Zero needs no call,
  // as a slot starts at 0.
  if (c.count != 0) m->TriggerQuest(c.resource, c.count);
  int events = 0;
  std::vector<const QuestSO*> reported;
  m->OnQuestsCompleted.Add([&](std::vector<const QuestSO*> q, std::vector<int>) {
    ++events;
    reported = q;
  });
  // The event must fire once whether or not a quest was completed.
  m->OnGameFinished();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(save->GetQuestsDoneCount(GameMode::jumper), c.met ? 1 : 0);
  // A completed quest is listed first, so the quest under test has to be at the front exactly when
  // its row expects it to be met.
  EXPECT_EQ(!reported.empty() && reported[0]->id == 0, c.met);
  if (c.met) {  // replaced in the save
    EXPECT_NE(Ids()[0], 0);
  }
  // The replacement takes effect only from the next run.
  EXPECT_EQ(m->ActiveQuests()[0]->id, 0);
}

// All limits include their edge: greater passes with 3 of 3, less passes with 0 of 0, and a band
// passes at both ends. In the last row the target is the largest int, so adding the half-width of
// 100 would overflow; the count lies 47 below the target and must still pass.
INSTANTIATE_TEST_SUITE_P(
    Requirements, QuestJudgeTest,
    testing::Values(JudgeCase{"greater_at_target", R::shield, A::greater, 3, 3, true},
                    JudgeCase{"greater_below", R::shield, A::greater, 3, 2, false},
                    JudgeCase{"greater_zero_target_no_count", R::shield, A::greater, 0, 0, true},
                    JudgeCase{"equal_hit", R::coins, A::equal, 20, 20, true},
                    JudgeCase{"equal_over", R::coins, A::equal, 20, 21, false},
                    JudgeCase{"less_never_counted", R::respawn, A::less, 0, 0, true},
                    JudgeCase{"less_over", R::respawn, A::less, 0, 1, false},
                    JudgeCase{"score_band_low_edge", R::score, A::inBetween, 1000, 900, true},
                    JudgeCase{"score_band_high_edge", R::score, A::inBetween, 1000, 1100, true},
                    JudgeCase{"score_band_below", R::score, A::inBetween, 1000, 899, false},
                    JudgeCase{"score_band_above", R::score, A::inBetween, 1000, 1101, false},
                    JudgeCase{"coins_band_edge", R::coins, A::inBetween, 50, 60, true},
                    JudgeCase{"coins_band_out", R::coins, A::inBetween, 50, 61, false},
                    JudgeCase{"others_band_edge", R::shield, A::inBetween, 4, 3, true},
                    JudgeCase{"others_band_out", R::shield, A::inBetween, 4, 2, false},
                    JudgeCase{"band_at_int_max_does_not_wrap", R::score, A::inBetween, 2147483647,
                              2147483600, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestFixture, TriggersCountEverySlotOfTheResourceAndSkipEqualValues) {
  // Slots 0 and 1 both count shields, so one trigger has to move two slots.
  QuestManager* m = Manager(Eight(R::shield, R::shield, R::score));
  m->TriggerQuest(R::shield, -1);
  m->TriggerQuest(R::shield, -1);
  EXPECT_EQ(m->ResourceAmmount(0), 2);
  EXPECT_EQ(m->ResourceAmmount(1), 2);
  // Two triggers on two slots give four log lines, one for each changed count.
  EXPECT_EQ(log.Count("Resource shield"), 4);
  m->TriggerQuest(R::score, 0);  // equals the count: no change
  m->TriggerQuest(R::score, 700);
  m->TriggerQuest(R::coins, 5);  // no slot counts it
  // The 5 coins changed nothing here. The score did change, yet it leaves no log line, unlike the
  // shields.
  EXPECT_EQ(m->ResourceAmmount(2), 700);
  EXPECT_EQ(log.Count("Resource score"), 0);
}

TEST_F(QuestFixture, AStreakQuestRestartsWhenMissedAndListsItsProgressAfterTheCompleted) {
  std::vector<QuestSO> quests = Eight();
  // Needs one shield in each of three successive runs.
  quests[1] = Quest(1, D::easy, R::shield, A::greater, 1, 3);
  std::vector<std::vector<int>> streaks;
  std::vector<std::vector<int>> ids;
  // Two hits, a miss that breaks the streak, then the three hits that complete the quest.
  const bool runs[] = {true, true, false, true, true, true};
  for (bool shield : runs) {
    // Slots 0 and 2 hold quests no run here meets, so only the streak quest moves.
    (*save->state.activeQuestIdsJumper)[0] = 6;
    (*save->state.activeQuestIdsJumper)[2] = 7;
    QuestManager* m = Manager(quests);  // a new manager per run, as with each mode scene
    m->OnQuestsCompleted.Add([&](std::vector<const QuestSO*> q, std::vector<int> s) {
      std::vector<int> i;
      for (const QuestSO* x : q) i.push_back(x->id);
      ids.push_back(i);
      streaks.push_back(s);
    });
    // The streak quest must still hold its slot when each run begins, the sixth included; it is
    // replaced only after that one.
    ASSERT_EQ(m->ActiveQuests()[1]->id, 1);
    if (shield) m->TriggerQuest(R::shield, 1);
    m->OnGameFinished();
    // The old manager is destroyed and a frame is run before the next is made, so no two of them
    // work on the save together. The streak survives in the save.
    qf::Destroy(m->gameObject());
    engine.RunFrames(1);
  }
  ASSERT_EQ(ids.size(), 6u);
  // One entry per run: the streak grows to 2, the missed run lists nothing, and counting begins
  // again at 1. The 3 in the last run is the completed streak.
  const std::vector<std::vector<int>> wantStreaks = {{1}, {2}, {}, {1}, {2}, {3}};
  EXPECT_EQ(streaks, wantStreaks);
  // The expected value is either an empty list or a single id 1, so no quest but the streak quest
  // may ever be listed.
  for (const auto& i : ids) EXPECT_EQ(i, std::vector<int>(i.empty() ? 0 : 1, 1));
  // The completed quest has left the slot, and its replacement starts with no streak.
  EXPECT_EQ(Streaks()[1], 0);
  EXPECT_NE(Ids()[1], 1);
}

TEST_F(QuestFixture, CompletedComeFirstInReverseSlotOrder) {
  std::vector<QuestSO> quests = Eight();
  // The coin quest needs two runs in a row, so meeting it once is progress and not completion.
  quests[1] = Quest(1, D::easy, R::coins, A::greater, 10, 2);
  QuestManager* m = Manager(quests);
  m->TriggerQuest(R::playGame, -1);
  m->TriggerQuest(R::coins, 10);
  m->TriggerQuest(R::score, 100);
  std::vector<int> order, streak;
  m->OnQuestsCompleted.Add([&](std::vector<const QuestSO*> q, std::vector<int> s) {
    for (const QuestSO* x : q) order.push_back(x->id);
    streak = s;
  });
  m->OnGameFinished();
  // Slots 2 and 0 are complete and come last slot first; the quest of slot 1 follows with its
  // progress. The streak list runs parallel to it, and its last 1 means one run of two.
  EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(streak, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(save->GetQuestsDoneCount(GameMode::jumper), 2);
}

// A saved id past the catalogue (it shrank, or the record was edited) is an empty slot.
TEST_F(QuestFixture, ASavedIdOutsideTheCatalogueIsAnEmptySlot) {
  // Eight quests have ids 0 to 7, so 8 is the first id outside the catalogue.
  save->state.activeQuestIdsJumper = std::vector<int>{0, 8, 63};
  QuestManager* m = Manager(Eight());
  EXPECT_EQ(m->ActiveQuests()[0]->id, 0);
  EXPECT_EQ(m->ActiveQuests()[1], nullptr);
  EXPECT_EQ(m->ActiveQuests()[2], nullptr);
  // Both the trigger and the judgement have to pass over the empty slots. Slot 0 wants a played
  // game, which is not fed, so nothing is completed.
  m->TriggerQuest(R::coins, 50);
  m->OnGameFinished();
  EXPECT_EQ(save->GetQuestsDoneCount(GameMode::jumper), 0);
}

struct SlotsCase {
  const char* name;
  // nullopt stands for an array that the save does not contain.
  std::optional<std::vector<int>> ids, streaks;
  std::vector<int> wantIds, wantStreaks;
};

class SavedSlotsTest : public testing::TestWithParam<SlotsCase> {};

TEST_P(SavedSlotsTest, AreReadAsExactlyThree) {
  SaveState s = SaveManager::CreateNewSave("English");
  s.activeQuestIdsDropper = GetParam().ids;
  s.gamesInRowDoneDropper = GetParam().streaks;
  s.activeQuestIdsJumper = GetParam().ids;
  s.gamesInRowDoneJumper = GetParam().streaks;
  if (!GetParam().ids) return;  // an absent array migrates from the old fields, tested elsewhere
  // Works on a bare SaveState through static methods, so no scene or manager is needed. Both modes
  // get the same input and must come out alike.
  SaveManager::MigrateOldSaves(s);
  EXPECT_EQ(*s.activeQuestIdsJumper, GetParam().wantIds);
  EXPECT_EQ(*s.gamesInRowDoneJumper, GetParam().wantStreaks);
  EXPECT_EQ(*s.activeQuestIdsDropper, GetParam().wantIds);
  EXPECT_EQ(*s.gamesInRowDoneDropper, GetParam().wantStreaks);
}

// Missing ids are filled with -1, the empty slot, and missing streaks with 0; anything beyond
// three is cut off. The two arrays are treated separately: in the short row the second streak
// keeps its 1 although the slot beside it is empty.
INSTANTIATE_TEST_SUITE_P(
    Lengths, SavedSlotsTest,
    testing::Values(
        SlotsCase{"empty", std::vector<int>{}, std::vector<int>{}, {-1, -1, -1}, {0, 0, 0}},
        SlotsCase{"short", std::vector<int>{4}, std::vector<int>{2, 1}, {4, -1, -1}, {2, 1, 0}},
        SlotsCase{"long",
                  std::vector<int>{4, 5, 6, 7},
                  std::vector<int>{1, 2, 3, 4},
                  {4, 5, 6},
                  {1, 2, 3}},
        SlotsCase{"streaks_absent", std::vector<int>{1, 2, 3}, std::nullopt, {1, 2, 3}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The done count may already exceed the catalogue (it shrank): the line still ends.
TEST_F(QuestFixture, ALineEndsWhenTheDoneCountReachesOrPassesTheCatalogue) {
  // Completing one quest takes 7 to 8, exactly the catalogue's size, and 20 to 21, well past it.
  for (int saved : {7, 20}) {
    save->state.questsDoneCount = saved;
    save->state.level = 3;
    save->state.activeQuestIdsJumper = std::vector<int>{0, 1, 2};
    // The unfinished slots start with streaks, so that clearing them at the end of the line can be
    // seen.
    save->state.gamesInRowDoneJumper = std::vector<int>{0, 4, 5};
    save->state.quests0to31 = 0xff;
    QuestManager* m = Manager(Eight());
    m->TriggerQuest(R::playGame, -1);
    m->OnGameFinished();
    EXPECT_EQ(save->GetQuestsDoneCount(GameMode::jumper), 0) << saved;
    EXPECT_EQ(Streaks(), (std::vector<int>{0, 0, 0})) << saved;
    for (int id : Ids()) EXPECT_TRUE(id >= 0 && id <= 2) << saved;  // easiest first again
    // Ending a line resets the count of quests done but never takes a level away.
    EXPECT_GE(save->GetLevel(GameMode::jumper), 3) << saved;
    qf::Destroy(m->gameObject());
    engine.RunFrames(1);
  }
}

struct RewardCase {
  int level;
  int amount;
  Currency currency;
};

class LevelRewardTest : public QuestFixture, public testing::WithParamInterface<RewardCase> {};

// Rewards repeat every four levels: levels 2, 3 and 4 use the small ones, level 5 the main one,
// and level 6 begins again with the first.
TEST_P(LevelRewardTest, EachLevelPaysItsSlotGrowingPerLine) {
  QuestManager* m = Manager(Eight());
  const LevelReward* r = m->GetLevelReward(GetParam().level);
  ASSERT_NE(r, nullptr);
  const auto [amount, currency] = r->GetReward(GetParam().level, 4);
  EXPECT_EQ(amount, GetParam().amount);
  EXPECT_EQ(currency, GetParam().currency);
}

// Level 9 reaches the main reward for the second time and pays 20 + 10 = 30 gems; level 13 pays
// 40. Level 1 falls on the main slot as well, which explains its 20.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelRewardTest,
    testing::Values(RewardCase{1, 20, Currency::gems},  // never paid
                    RewardCase{2, 50, Currency::coins}, RewardCase{3, 100, Currency::coins},
                    RewardCase{4, 5, Currency::gems}, RewardCase{5, 20, Currency::gems},
                    RewardCase{6, 75, Currency::coins}, RewardCase{9, 30, Currency::gems},
                    RewardCase{10, 100, Currency::coins}, RewardCase{13, 40, Currency::gems}));

// Two level-ups at one summary: both rewards are credited with the judgement, in one write that is
// on disk (one encode, one upload) before either popup tells them; each gets its own showing and
// its taps pay nothing more.
TEST_F(QuestFixture, TwoLevelUpsAtOneSummaryAreStoredInOneWriteAndEachShowingPaysOnce) {
  std::vector<QuestSO> four = {
      Quest(0, D::easy, R::playGame, A::greater, 1), Quest(1, D::easy, R::playGame, A::greater, 1),
      Quest(2, D::normal, R::coins, A::greater, 999), Quest(3, D::hard, R::coins, A::greater, 999)};
  QuestManager* m = Manager(four);  // one quest per level
  // Both easy quests count played games, so this one call completes two quests and moves the level
  // from 1 to 3.
  m->TriggerQuest(R::playGame, -1);
  const int coins = save->GetCurrency(Currency::coins);
  const uint64_t changes = Prefs().ChangeCount();
  const Writes judged = Observe([&] { m->OnGameFinished(); });
  EXPECT_EQ(judged, LocalCloudFlush);
  EXPECT_EQ(Prefs().ChangeCount() - changes, 2u) << "the sentinel, then one write of the record";
  EXPECT_EQ(save->GetLevel(GameMode::jumper), 3);
  // 50 for level 2 and 100 for level 3, credited before any tap.
  EXPECT_EQ(save->GetCurrency(Currency::coins), coins + 150);
  ASSERT_TRUE(popup->IsShowing());
  // Level 2 is on show while level 3 waits in the queue.
  EXPECT_EQ(popup->ShownLevel(), 2);
  EXPECT_EQ(popup->PendingCount(), 1u);
  EXPECT_EQ(popup->ammount, 50);

  int told = -1;
  // Follows the balance that the vault announces, which is separate from the balance in the save.
  vault->OnCoinsUpdate.Add(popup, [&](int c) { told = c; });
  const Writes collected = Observe([&] {
    popup->Collect();
    popup->Collect();  // a double tap collects once
  });
  EXPECT_EQ(collected, NoWrite);
  // The first collection announces the full balance, with the reward of the waiting level already
  // in it.
  EXPECT_EQ(told, coins + 150);
  EXPECT_EQ(save->GetCurrency(Currency::coins), coins + 150);
  // The second showing comes some frames after the first is collected, so the test runs up to 600
  // frames for it.
  ASSERT_TRUE(engine.RunUntil([&] { return popup->IsShowing(); }, 600));
  EXPECT_EQ(popup->ShownLevel(), 3);
  EXPECT_EQ(popup->ammount, 100);
  popup->Collect();
  popup->Collect();
  EXPECT_EQ(save->GetCurrency(Currency::coins), coins + 150);
}

// The reward reached is kept however the popup goes: the double without an ad adds nothing and
// the close button keeps the single share, which is on disk before the popup shows.
TEST_F(QuestFixture, TheRewardIsOnDiskWhenThePopupShowsAndOnlyTheAdAddsToIt) {
  QuestManager* m = Manager(Eight());
  const int gems = save->GetCurrency(Currency::gems);
  const int coins = save->GetCurrency(Currency::coins);
  // Level 4 pays the third small reward, 5 gems on the first line.
  const Writes reached = Observe([&] { m->CollectLevelReward(4); });
  EXPECT_TRUE(reached.local && reached.flushed);
  EXPECT_EQ(save->GetCurrency(Currency::gems), gems + 5);
  ASSERT_TRUE(popup->IsShowing());
  popup->CollectDouble();  // no ad ready: no reward, the popup stays
  EXPECT_TRUE(popup->IsShowing());
  popup->Close();
  // Collecting after the popup was closed must not pay a second time.
  popup->Collect();
  ASSERT_TRUE(engine.RunUntil([&] { return !popup->IsOpened(); }, 600));
  EXPECT_EQ(save->GetCurrency(Currency::gems), gems + 5);
  // The coins are compared too, so a reward paid in the wrong currency would show up.
  EXPECT_EQ(save->GetCurrency(Currency::coins), coins);
}

TEST_F(QuestFixture, ExpFactorIsTheShareOfTheCurrentLevel) {
  QuestManager* m = Manager(Eight(), 2);  // four quests per level
  // Eight quests over two levels make four per level. 3 done gives 3/4, 4 starts the next level at
  // 0, and 6 is two into it, or 0.5.
  for (auto [done, want] : {std::pair{0, 0.f}, {1, 0.25f}, {3, 0.75f}, {4, 0.f}, {6, 0.5f}}) {
    // Changed after the manager was made, so ExpFactor has to read the count from the save at each
    // call.
    save->state.questsDoneCount = done;
    EXPECT_FLOAT_EQ(m->ExpFactor(), want) << done;
  }
}

}  // namespace
