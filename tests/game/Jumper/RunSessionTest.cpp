/*
 * Runs the jumper scene from JumperSceneTest and checks the rules of one run: the sector for a
 * height, when keys and seasonal tokens may spawn, and what death, respawn, summary and restart
 * do. A test usually writes the inputs straight into the game manager, such as score or
 * canRespawn, then calls StartGame, Die and Respawn in the order a run would. Results are read
 * back from the manager, its two death screens and the save, services, cards and quest singletons.
 * Those singletons are shared with the scene, so a test first sets the saved values it depends on,
 * or counts relative to what it finds.
 */
#include <date/date.h>

#include <limits>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "JumperFixture.h"
#include "Managers/TimeManager.h"
#include "Services/ServicesManager.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/RespawnUI.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

using namespace qf;

namespace {

struct SectorCase {
  float height;  // of the frontier; × 30 gives the points
  GameManager::Sector expected;
};

class SectorTest : public JumperSceneTest, public ::testing::WithParamInterface<SectorCase> {};

TEST_P(SectorTest, FollowsTheFrontierHeight) {
  gm->lastPlatformHeight = GetParam().height;
  EXPECT_EQ(gm->GetCurrentSector(), GetParam().expected);
  gm->lastPlatformHeight = -gm->lastPlatformHeight;  // the height counts unsigned
  EXPECT_EQ(gm->GetCurrentSector(), GetParam().expected);
}

// Rows stand in pairs around the limits of 600, 3500 and 8000 points. 116.66 × 30 = 3499.8 is
// still Easy, while 116.67 × 30 = 3500.1 is Normal. Only 20 × 30 = 600 lands exactly on a limit,
// and there the higher sector wins.
INSTANTIATE_TEST_SUITE_P(
    Edges, SectorTest,
    ::testing::Values(SectorCase{0.f, GameManager::Sector::Start},
                      SectorCase{19.99667f, GameManager::Sector::Start},  // 599.9
                      SectorCase{20.f, GameManager::Sector::Easy},        // 600
                      SectorCase{116.66f, GameManager::Sector::Easy},     // 3499.8
                      SectorCase{116.67f, GameManager::Sector::Normal},   // 3500.1
                      SectorCase{266.66f, GameManager::Sector::Normal},   // 7999.8
                      SectorCase{266.67f, GameManager::Sector::Hard},     // 8000.1
                      SectorCase{3000.f, GameManager::Sector::Hard}));

// The boot scene's network clock, which asks no one here: the test sets its date.
TimeManager* SetClock(int yearDay) {
  TimeManager* tm = TimeManager::instance;
  // Day 1 is January 1 itself, hence the offset of yearDay - 1: day 40 adds 39 days and gives
  // February 9.
  tm->currentDateTime =
      DateTime{date::local_days{date::year{2025} / date::January / 1}} + date::days{yearDay - 1};
  return tm;
}

struct KeyCase {
  const char* name;
  int score;
  int savedKeys;
  // Copied into hasSpawnedKey, which limits a run to one key.
  bool alreadySpawned;
  int clockDay;  // -1: the clock's date is unknown (the run manager always has a clock)
  // Counted like clockDay. The -1 in the table equals no day of a year, so it never blocks a key
  // as "opened today".
  int lastChestDay;
  bool expected;
};

class ShouldSpawnKeyTest : public JumperSceneTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ShouldSpawnKeyTest, AllConditionsMustHold) {
  const KeyCase& c = GetParam();
  TimeManager* tm = SetClock(c.clockDay > 0 ? c.clockDay : 1);
  // The minimum date is the mark for an unknown date. SetClock was given day 1 only to have a
  // valid argument, and that date is overwritten here.
  if (c.clockDay < 0) tm->currentDateTime = DateTimeMinValue;
  SaveManager::instance->SetKeys(c.savedKeys);
  SaveManager::instance->SetLastKeysChestOpenDay(c.lastChestDay);
  gm->score = c.score;
  gm->hasSpawnedKey = c.alreadySpawned;
  EXPECT_EQ(gm->ShouldSpawnKey(), c.expected) << c.name;
}

// Each refusing row breaks a single condition and satisfies the others, so a failure points at one
// check. The height limit is strict: 1200 refuses and 1201 allows. For the keys, 2 held still
// allow another and 3 do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShouldSpawnKeyTest,
    ::testing::Values(KeyCase{"at exactly the key height", 1200, 0, false, 40, -1, false},
                      KeyCase{"just above it", 1201, 0, false, 40, -1, true},
                      KeyCase{"one key already placed this run", 5000, 0, true, 40, -1, false},
                      KeyCase{"holding the required keys", 5000, 3, false, 40, -1, false},
                      KeyCase{"two keys held", 5000, 2, false, 40, -1, true},
                      KeyCase{"date unknown", 5000, 0, false, -1, -1, false},
                      KeyCase{"a chest was opened today", 5000, 0, false, 40, 40, false},
                      KeyCase{"a chest was opened yesterday", 5000, 0, false, 40, 39, true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameterised test's name, so
      // the spaces of the readable case names become underscores. Names must stay different after
      // that replacement.
      std::string n = info.param.name;
      // The cast inside the loop is needed because isalnum is undefined for negative values, which
      // a plain char can hold.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(JumperSceneTest, NoSeasonalTokenWithoutACurrentEventWhateverTheScore) {
  // The scene decides its event from today's date; this test sets the event itself.
  SeasonalEventsManager::instance->currentSeasonalEvent = nullptr;
  // 801 and 100000 would pass the score threshold, so a refusal there can only come from the
  // missing event.
  for (int score : {0, 801, 100000}) {
    gm->score = score;
    EXPECT_FALSE(gm->ShouldSpawnSeasonalToken());
  }
  auto event = std::make_shared<SeasonalEventSO>();
  event->id = "spring";
  SeasonalEventsManager::instance->currentSeasonalEvent = event;
  gm->score = 800;
  EXPECT_FALSE(gm->ShouldSpawnSeasonalToken());  // strictly above the threshold
  gm->score = 801;
  EXPECT_TRUE(gm->ShouldSpawnSeasonalToken());
}

TEST_F(JumperSceneTest, SpeedFactorIsFrozenWhileDeadAndRespawnRestoresExactlyOne) {
  // The run has to be started first, then killed: Die sets the factor to 0, and while dead the
  // setter has no effect.
  gm->StartGame();
  gm->SetGameSpeedFactor(-1.5f);
  EXPECT_FLOAT_EQ(gm->gameSpeedFactor, -1.5f);
  gm->Die();
  EXPECT_EQ(gm->gameSpeedFactor, 0.f);
  gm->SetGameSpeedFactor(-1.5f);
  EXPECT_EQ(gm->gameSpeedFactor, 0.f);
  gm->Respawn();
  // The value is 1, not the -1.5 that was in force before the death.
  EXPECT_EQ(gm->gameSpeedFactor, 1.f);
}

// The game services of the boot scene; the mode scene alone may not have them.
ServicesManager* Services(Engine& engine) {
  // An existing instance is reused, so its report count may already be above zero; callers compare
  // against a count taken at their start. When one has to be made, it goes into the first loaded
  // scene and uses the live save manager and boot links.
  if (!ServicesManager::instance)
    engine.Scenes()
        .Scenes()
        .front()
        ->CreateGameObject("Services")
        ->AddComponent<ServicesManager>(*SaveManager::instance, LiveBootManagers()->links);
  return ServicesManager::instance;
}

// Three deaths against a saved best of 500: 400 leaves it alone, 700 after the respawn replaces
// it, and 900 replaces it again. Each beaten best adds exactly one report.
TEST_F(JumperSceneTest, HighScoreSavedOnlyWhenBeatenAndAgainAfterRespawn) {
  ServicesManager* services = Services(*engine);
  ASSERT_NE(services, nullptr);
  const int reportsBefore = services->ReportedScoreCount();
  SaveManager::instance->SetHighscore(GameMode::jumper, 500);
  gm->StartGame();
  gm->score = 400;
  gm->Die();
  EXPECT_EQ(SaveManager::instance->GetHighscore(GameMode::jumper), 500);
  EXPECT_EQ(services->ReportedScoreCount(), reportsBefore);
  gm->Respawn();
  gm->score = 700;
  gm->Die();  // second death: straight to the summary
  EXPECT_EQ(SaveManager::instance->GetHighscore(GameMode::jumper), 700);
  EXPECT_EQ(services->ReportedScoreCount(), reportsBefore + 1);
  EXPECT_EQ(services->LastReportedScore(), 700);
  EXPECT_TRUE(gm->deathUI->Showing());

  // Undoes the death by hand and gives the respawn offer back. The next death therefore takes the
  // offer path instead of going to the summary, and the high score must be saved there too.
  gm->canRespawn = true;
  gm->dead = false;
  gm->score = 900;
  gm->Die();
  EXPECT_EQ(SaveManager::instance->GetHighscore(GameMode::jumper), 900);
  EXPECT_EQ(services->ReportedScoreCount(), reportsBefore + 2);
  EXPECT_EQ(services->LastReportedScore(), 900);
}

// Two deaths of one run (the respawn in between) against a saved best of 500: what is saved
// and reported after each.
struct HighScoreCase {
  const char* name;
  int firstDeath, secondDeath;
  // The saved best starts at 500, so 500 here means that nothing was saved.
  int bestAfterFirst, bestAfterSecond;
  // Both counts run from the start of the test: the second includes the first.
  int reportsAfterFirst, reportsAfterSecond;
};

class HighScoreReportTest : public JumperSceneTest,
                            public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(HighScoreReportTest, EachBeatenBestIsSavedAndReported) {
  const HighScoreCase& c = GetParam();
  ServicesManager* services = Services(*engine);
  ASSERT_NE(services, nullptr);
  const int reportsBefore = services->ReportedScoreCount();
  SaveManager::instance->SetHighscore(GameMode::jumper, 500);
  gm->StartGame();
  gm->score = c.firstDeath;
  gm->Die();
  EXPECT_EQ(SaveManager::instance->GetHighscore(GameMode::jumper), c.bestAfterFirst);
  EXPECT_EQ(services->ReportedScoreCount() - reportsBefore, c.reportsAfterFirst);
  // An assertion that stops the test, since the respawn below only makes sense while the offer is
  // open.
  ASSERT_TRUE(gm->respawnUI->Showing());
  gm->Respawn();
  // The second score never lowers what the run already has, as a run's score does not fall after a
  // respawn.
  gm->score = std::max(gm->score, c.secondDeath);
  gm->Die();
  EXPECT_EQ(SaveManager::instance->GetHighscore(GameMode::jumper), c.bestAfterSecond);
  EXPECT_EQ(services->ReportedScoreCount() - reportsBefore, c.reportsAfterSecond);
  // Without a report in this run, the last reported score would be left over from earlier and say
  // nothing about the row.
  if (c.reportsAfterSecond > 0) {
    EXPECT_EQ(services->LastReportedScore(), c.bestAfterSecond);
  }
  EXPECT_EQ(services->GetCurrentLeaderboardId(),
            ServicesManager::GetLeaderboardId(GameMode::jumper));
}

// In the third row 400 does not beat 500, so the best stays and nothing is reported; 700 then
// beats it and makes one report. In the second row 600 beats 500 at the first death, but the same
// 600 only equals the new best at the second, so the count stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Runs, HighScoreReportTest,
    ::testing::Values(HighScoreCase{"beaten_at_both_deaths", 600, 800, 600, 800, 1, 2},
                      HighScoreCase{"beaten_at_the_first_only", 600, 600, 600, 600, 1, 1},
                      HighScoreCase{"beaten_after_the_respawn_only", 400, 700, 500, 700, 0, 1},
                      HighScoreCase{"equal_is_not_beaten", 500, 500, 500, 500, 0, 0},
                      HighScoreCase{"never_beaten", 100, 450, 500, 500, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumperSceneTest, OneRespawnOfferPerRunThenTheSummary) {
  gm->StartGame();
  gm->Die();
  EXPECT_TRUE(gm->respawnUI->Showing());
  // The offer is used up as soon as it is shown, not when it is accepted. That is why the second
  // death below goes straight to the summary.
  EXPECT_FALSE(gm->canRespawn);
  gm->respawnUI->Respawn();  // the local ad pays at once
  EXPECT_FALSE(gm->dead);
  EXPECT_FALSE(gm->respawnUI->Showing());
  gm->Die();
  EXPECT_FALSE(gm->respawnUI->Showing());
  EXPECT_TRUE(gm->deathUI->Showing());
}

TEST_F(JumperSceneTest, TheRespawnOfferDeclinesItselfAfterFiveRealSeconds) {
  gm->StartGame();
  gm->Die();
  Time::SetTimeScale(0.f);  // real time, not game time
  // At 60 frames a second, 297 frames are 4.95 seconds and the offer must still stand. Six more
  // make 303 frames, or 5.05 seconds, and it must have given way to the summary. The three frames
  // on either side absorb rounding.
  Frames(60 * 5 - 3);
  EXPECT_FALSE(gm->deathUI->Showing());
  Frames(6);
  EXPECT_TRUE(gm->deathUI->Showing());
}

TEST_F(JumperSceneTest, KeyChestOpensAtSummaryOnlyWithTheRequiredKeys) {
  int chests = 0;
  CardsManager::instance->OnKeyChest.Add([&] { ++chests; });
  SetClock(77);
  SaveManager::instance->SetKeys(2);
  SaveManager::instance->SetLastKeysChestOpenDay(5);
  gm->StartGame();
  // With no respawn left, Die reaches the summary at once.
  gm->canRespawn = false;
  gm->Die();
  // The last chest day, 5, differs from the clock's 77, so only the missing third key can have
  // kept the chest shut. Keys and day must then stay untouched.
  EXPECT_EQ(chests, 0);
  EXPECT_EQ(SaveManager::instance->Keys(), 2);
  EXPECT_EQ(SaveManager::instance->LastKeysChestOpenDay(), 5);

  SaveManager::instance->SetKeys(3);
  // Calls the summary directly for the same dead run, now with three keys. The chest opens once,
  // spends the keys down to 0 and records day 77.
  gm->GameSummary();
  EXPECT_EQ(chests, 1);
  EXPECT_EQ(SaveManager::instance->Keys(), 0);
  EXPECT_EQ(SaveManager::instance->LastKeysChestOpenDay(), 77);
}

TEST_F(JumperSceneTest, AKeyPickedWithTheLargestCountKeepsIt) {
  constexpr int Max = std::numeric_limits<int>::max();
  // The first pickup goes from Max - 1 to Max. Adding one more would overflow a signed int, so the
  // count has to stop there.
  SaveManager::instance->SetKeys(Max - 1);
  player->PickupKey({0.f, 0.f});
  EXPECT_EQ(SaveManager::instance->Keys(), Max);
  player->PickupKey({0.f, 0.f});
  EXPECT_EQ(SaveManager::instance->Keys(), Max);
}

TEST_F(JumperSceneTest, StartAndSummaryFeedTheQuestsInOrder) {
  // A fresh save's jumper slots: a played game, coins of one run, a run's score.
  QuestManager* quests = QuestManager::instance;
  // The indices used below rely on this slot order, so a different one ends the test here.
  ASSERT_EQ(quests->ActiveQuests()[0]->questResourceType, QuestResourceType::playGame);
  ASSERT_EQ(quests->ActiveQuests()[1]->questResourceType, QuestResourceType::coins);
  ASSERT_EQ(quests->ActiveQuests()[2]->questResourceType, QuestResourceType::score);
  gm->StartGame();
  EXPECT_EQ(quests->ResourceAmmount(0), 1);
  EXPECT_EQ(quests->ResourceAmmount(1), 0);
  gm->score = 1234;
  gm->canRespawn = false;
  int summaries = 0;
  // The listener runs inside Die, during the summary, so it sees the quest counts exactly as they
  // were when the quests were judged.
  quests->OnQuestsCompleted.Add([&](std::vector<const QuestSO*>, std::vector<int>) {
    ++summaries;
    // The score was fed before the summary event judged the quests.
    EXPECT_EQ(quests->ResourceAmmount(2), 1234);
  });
  gm->Die();
  EXPECT_EQ(summaries, 1);
  EXPECT_EQ(quests->ResourceAmmount(2), 1234);
  EXPECT_EQ(SaveManager::instance->GetQuestsDoneCount(GameMode::jumper), 2);  // runs, score
}

TEST_F(JumperSceneTest, RepeatedRestartRequestsOneReload) {
  qf::Scene* boot = qf::SceneManager::GetSceneByName(BootManagersSceneName);
  ASSERT_NE(boot, nullptr);
  gm->StartGame();
  gm->canRespawn = false;
  gm->Die();
  // The reload destroys the old manager. The Ref then tests false, which a raw pointer such as gm
  // could not show.
  Ref<GameManager> old(gm);
  gm->Restart();
  EXPECT_TRUE(gm->restarted);
  gm->Restart();  // ignored
  // Waits until the old manager is gone and a new one is registered. gm is not used from here on.
  ASSERT_TRUE(engine->RunUntil([old] { return !old && GameManager::instance; }, 10));
  Frames(3);
  // The replacement is a fresh manager: no run started and the restart flag clear, so it can be
  // restarted in turn.
  EXPECT_FALSE(GameManager::instance->Started());
  EXPECT_FALSE(GameManager::instance->restarted);
  // Only the mode scene was reloaded: the boot managers' scene is the same one, and still active.
  EXPECT_EQ(qf::SceneManager::SceneCount(), 2);
  EXPECT_EQ(qf::SceneManager::GetActiveScene(), boot);
  EXPECT_EQ(qf::SceneManager::GetSceneByName(BootManagersSceneName), boot);
}

}  // namespace
