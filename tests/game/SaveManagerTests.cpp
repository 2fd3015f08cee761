/*
 * Tests how a save manager loads, migrates, changes and stores one player record held as XML text
 * in a preferences store. The fixture builds a manager over optional stored text; each test then
 * calls operations on it and compares its public state, the stored text, the log and a cloud spy.
 * Observe reports which writes a step caused, and CountStorage how many storage actions it took,
 * so persistence is checked apart from values. Parameterised suites carry the tables of cases,
 * while plain tests cover single sequences. Order matters in many tests: state set directly causes
 * no save, so it can be prepared before the observed step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <stdexcept>

#include "MalformedSaveTexts.h"
#include "Managers/Save/Serializer.h"
#include "SaveTestSupport.h"
#include "_Base/Initializer.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/LimitedRead.h"

namespace {

using Groups = std::vector<std::vector<int>>;

// GoogleTest wants one fixture class for each suite name, so the plain tests share this empty
// class and each parameterised suite derives its own from SaveFixture.
class SaveManagerTest : public SaveFixture {};

// ---- first launch, migration, unreadable text ----

struct LanguageCase {
  // Passed both to the platform override and to CreateNewSave, so the two have to treat the same
  // spelling alike.
  const char* systemLanguage;
  // The expected language flag: true for English, false for Polish.
  bool english;
};

class SaveManagerFirstLaunch : public SaveFixture,
                               public testing::WithParamInterface<LanguageCase> {};

// Follows the path taken when the store holds no text: the record is built, stored at once and
// logged once, and the cloud is not asked for anything.
TEST_P(SaveManagerFirstLaunch, CreatesStoresAndLogsTheNewRecordOnce) {
  // Has to come before CreateManager, because the new record takes its language from the system
  // while the manager is being created.
  qf::Application::SetSystemLanguageOverride(GetParam().systemLanguage);
  SaveManager* sm = CreateManager();
  EXPECT_EQ(SaveManager::instance, sm);
  EXPECT_EQ(sm->state.language, GetParam().english);
  // Built by the same function the manager is expected to use, so this compares the whole record.
  // The language check above is the independent one, with its expectation written out in the
  // table.
  SaveState expected = SaveManager::CreateNewSave(GetParam().systemLanguage);
  EXPECT_EQ(sm->state, expected);
  EXPECT_EQ(Prefs().GetString(SaveManager::SaveKey), Serializer::Serialize(expected));
  EXPECT_EQ(log.Count("No save file found, creating a new one!"), 1);
  EXPECT_EQ(cloud.uploads, 0);
}

// The comparison is exact and case sensitive: "Polish" gives false, but "polish" falls through to
// English just as "German" does.
INSTANTIATE_TEST_SUITE_P(Languages, SaveManagerFirstLaunch,
                         testing::Values(LanguageCase{"Polish", false},
                                         LanguageCase{"English", true},
                                         LanguageCase{"German", true},
                                         LanguageCase{"polish", true}));

// Pins the text format as well as the values, since indentation, line breaks and the form of empty
// elements are part of each searched string. A change in the serializer's layout fails here even
// if the values stay right.
TEST_F(SaveManagerTest, NewRecordTextHasTheNewSaveValues) {
  std::string text = Serializer::Serialize(SaveManager::CreateNewSave("English"));
  // The quest mask 7 belongs to the three starting quests: ids 0, 1 and 2 set bits 1, 2 and 4,
  // which add up to 7. Slots and mask have to agree, or a later draw could hand out a quest that
  // is already active.
  for (const char* line :
       {"  <skinsOwned>1</skinsOwned>\n", "  <environmentsOwned>1</environmentsOwned>\n",
        "  <level>1</level>\n",
        "  <activeQuestIdsJumper>\n    <int>0</int>\n    <int>1</int>\n    <int>2</int>\n  "
        "</activeQuestIdsJumper>\n",
        "  <gamesInRowDoneDropper>\n    <int>0</int>\n    <int>0</int>\n    <int>0</int>\n  "
        "</gamesInRowDoneDropper>\n",
        "  <quests0to31>7</quests0to31>\n", "  <quests0to31Dropper>7</quests0to31Dropper>\n",
        "  <lastDailyRewardOption>-1</lastDailyRewardOption>\n",
        "  <lastKeysChestOpenDay>-1</lastKeysChestOpenDay>\n",
        "  <language>true</language>\n  <sounds>true</sounds>\n  <music>true</music>\n  "
        "<alerts>true</alerts>\n",
        "  <currentSeasonalEventId />\n",
        "  <currentSeasonalEventClaimedRewards />\n  <endedSeasonalEvents />\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

TEST_F(SaveManagerTest, StoredRecordLoadsWithoutSavingOrLogging) {
  SaveState stored = SaveManager::CreateNewSave("English");
  // Makes the stored record differ from a fresh one, so equality after loading shows that the text
  // was read and not replaced.
  stored.coins = 77;
  std::string text = Serializer::Serialize(stored);
  SaveManager* sm = CreateManager(&text);
  EXPECT_EQ(sm->state, stored);
  EXPECT_TRUE(log.Lines().empty());
}

// The text has a highscore but no tutorial flag, so the flag seen afterwards was derived while
// loading. Both quest arrays are present, which keeps the slot migration out of this test.
TEST_F(SaveManagerTest, HighscoreMarksTheTutorialDoneOnLoad) {
  std::string text =
      "<SaveState><highscore>10</highscore><activeQuestIdsJumper><int>0</int><int>1</int><int>2</"
      "int>"
      "</activeQuestIdsJumper><activeQuestIdsDropper><int>3</int><int>4</int><int>5</int>"
      "</activeQuestIdsDropper></SaveState>";
  SaveManager* sm = CreateManager(&text);
  EXPECT_TRUE(sm->TutorialDone());
  // Loading adjusts the record in memory only, so the stored text is still the one that was put
  // in.
  EXPECT_EQ(Prefs().GetString(SaveManager::SaveKey), text);  // the next save writes it
}

// An old record has single numbered fields in place of the slot arrays. The jumper arrays are
// gathered from those fields in order, while the dropper mode gets the starting quests. Dropper
// values that the text does hold, here the done count 5 and the upper mask 9, survive.
TEST_F(SaveManagerTest, MigratesLegacyJumperSlotsAndAddsDropperQuests) {
  std::string text =
      "<SaveState><level>4</level><questsDoneCount>2</questsDoneCount><quests0to31>112</"
      "quests0to31>"
      "<questsDoneCountDropper>5</questsDoneCountDropper><quests32to63Dropper>9</"
      "quests32to63Dropper>"
      "<activeQuestId0>4</activeQuestId0><activeQuestId1>5</activeQuestId1><activeQuestId2>6</"
      "activeQuestId2>"
      "<gamesInRowDone0>1</gamesInRowDone0><gamesInRowDone1>0</gamesInRowDone1><gamesInRowDone2>2</"
      "gamesInRowDone2>"
      "</SaveState>";
  SaveManager* sm = CreateManager(&text);
  const SaveState& s = sm->state;
  EXPECT_EQ(s.activeQuestIdsJumper, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(s.gamesInRowDoneJumper, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(s.questsDoneCount, 2);
  // The jumper mask is kept as stored: 112 is 16 + 32 + 64, the bits of the active quests 4, 5 and
  // 6.
  EXPECT_EQ(s.quests0to31, 112);
  EXPECT_EQ(s.levelDropper, 1);
  EXPECT_EQ(s.activeQuestIdsDropper, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(s.gamesInRowDoneDropper, (std::vector<int>{0, 0, 0}));
  // The missing dropper quests are filled in with ids 0, 1 and 2, and their bits 1 + 2 + 4 are
  // marked along with them.
  EXPECT_EQ(s.quests0to31Dropper, 7);
  EXPECT_EQ(s.questsDoneCountDropper, 5);
  EXPECT_EQ(s.quests32to63Dropper, 9);
  // The legacy fields are carried along untouched.
  EXPECT_EQ(s.activeQuestId2, 6);
  EXPECT_EQ(s.gamesInRowDone2, 2);
}

// Presence of an array decides, not its content. The empty dropper element counts as present, so
// the dropper level stays 3 and its mask stays 1 instead of becoming the starting values 1 and 7.
TEST_F(SaveManagerTest, PresentSlotArraysAreNotMigrated) {
  std::string text =
      "<SaveState><levelDropper>3</levelDropper><activeQuestId0>9</activeQuestId0>"
      "<activeQuestIdsJumper><int>7</int></activeQuestIdsJumper>"
      "<activeQuestIdsDropper /><quests0to31Dropper>1</quests0to31Dropper></SaveState>";
  SaveManager* sm = CreateManager(&text);
  // Kept, not taken from the legacy fields; read as exactly three slots (empty ones -1, streaks 0).
  EXPECT_EQ(sm->state.activeQuestIdsJumper, (std::vector<int>{7, -1, -1}));
  // This array is absent from the text and there are no legacy streak fields either, so it ends up
  // as three zeros.
  EXPECT_EQ(sm->state.gamesInRowDoneJumper, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(sm->state.activeQuestIdsDropper, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(sm->state.levelDropper, 3);
  EXPECT_EQ(sm->state.quests0to31Dropper, 1);
}

// Earlier unreadable texts already kept when the stored text turns out unreadable, and the name
// the new copy must be kept under: beside the store, never inside it.
struct UnreadableCase {
  // How many texts are set aside before the manager starts; it decides which number the next copy
  // gets.
  int alreadyKept;
  // Written out literally in the table, so a change in how the names are formed shows up as a
  // failure.
  const char* expectedKey;
};

class SaveManagerUnreadable : public SaveFixture,
                              public testing::WithParamInterface<UnreadableCase> {};

TEST_P(SaveManagerUnreadable, TextIsKeptBesideEarlierCopiesAndANewRecordStarts) {
  // KeepAside returns the name it chose. Asserting it here makes sure the copies occupy names 1 to
  // n before the manager has to find the next free one.
  for (int n = 1; n <= GetParam().alreadyKept; ++n)
    ASSERT_EQ(
        Prefs().KeepAside(SaveManager::UnreadableKey, "older unreadable text " + std::to_string(n)),
        SaveManager::UnreadableCopyKey(n));
  // The coins are readable and only the gems are not. One bad number makes the whole text
  // unreadable, so the 1200 coins must not appear in the new record either.
  std::string text = "<SaveState><coins>1200</coins><gems>oops</gems></SaveState>";
  SaveManager* sm = CreateManager(&text);
  EXPECT_EQ(Prefs().KeptAside(GetParam().expectedKey), text);
  EXPECT_FALSE(Prefs().HasKey(GetParam().expectedKey));
  // The older copies must keep their own text; a new copy that reused a taken name would overwrite
  // one of them.
  for (int n = 1; n <= GetParam().alreadyKept; ++n)
    EXPECT_EQ(Prefs().KeptAside(SaveManager::UnreadableCopyKey(n)),
              "older unreadable text " + std::to_string(n));
  EXPECT_EQ(sm->state, SaveManager::CreateNewSave("English"));
  EXPECT_EQ(Prefs().GetString(SaveManager::SaveKey), sm->GetSaveString());
  // The store is left with a single entry, the new record.
  EXPECT_EQ(Prefs().Entries().size(), 1u);
  // Counts error lines that name both the copy and the faulty element. The key is searched with
  // its quotes, because a bare "save.unreadable" would also match "save.unreadable.2".
  int errors = 0;
  for (const qf::Log::Line& line : log.Lines())
    if (line.error &&
        line.text.find(std::string("\"") + GetParam().expectedKey + "\"") != std::string::npos &&
        line.text.find("<gems>") != std::string::npos)
      ++errors;
  EXPECT_EQ(errors, 1);
  // There was a save; only its own error line is written.
  EXPECT_EQ(log.Count("No save file found, creating a new one!"), 0);
}

// The first copy has no number and numbering starts at 2, so with two texts already kept the next
// name ends in 3.
INSTANTIATE_TEST_SUITE_P(Kept, SaveManagerUnreadable,
                         testing::Values(UnreadableCase{0, "save.unreadable"},
                                         UnreadableCase{1, "save.unreadable.2"},
                                         UnreadableCase{2, "save.unreadable.3"}));

// Checks that a second failure takes the next name instead of replacing the first text. The two
// texts fail in different ways: one has a bad number, the other the wrong root element.
TEST_F(SaveManagerTest, TwoUnreadableLaunchesKeepBothTexts) {
  std::string first = "<SaveState><coins>x</coins></SaveState>";
  SaveManager* firstLaunch = CreateManager(&first);
  // The next launch starts with no manager alive.
  qf::Destroy(firstLaunch->gameObject());
  // A frame has to run before the next launch is simulated, so that the destruction is complete
  // and the instance pointer is cleared.
  engine.RunFrames(1);
  ASSERT_EQ(SaveManager::instance, nullptr);
  std::string second = "<NotASave/>";
  SaveManager* sm = CreateManager(&second);
  EXPECT_EQ(Prefs().KeptAside(SaveManager::UnreadableCopyKey(1)), first);
  EXPECT_EQ(Prefs().KeptAside(SaveManager::UnreadableCopyKey(2)), second);
  EXPECT_FALSE(Prefs().KeptAside(SaveManager::UnreadableCopyKey(3)));
  EXPECT_EQ(sm->state, SaveManager::CreateNewSave("English"));
  // The log covers both launches, so zero means that neither of them was taken for a first start.
  EXPECT_EQ(log.Count("No save file found, creating a new one!"), 0);
}

// A text longer than a save record may hold is not decoded at all: it is kept aside as an
// unreadable one, even when it would decode (here a valid record padded with an unknown element).
TEST_F(SaveManagerTest, ATextBeyondTheRecordLimitIsKeptAsideUnread) {
  SaveState rich = SaveManager::CreateNewSave("English");
  rich.coins = 4321;
  std::string text = Serializer::Serialize(rich);
  // The filler alone has as many characters as the limit, so with its tags and the record around
  // it the text is certain to exceed it.
  const std::string padding =
      "<padding>" + std::string(qf::ReadLimit::SaveRecord, 'x') + "</padding>";
  // Searching from the end finds the closing root tag, so the padding lands inside the root
  // element and the text stays well formed.
  text.insert(text.rfind("</SaveState>"), padding);
  // Shows that the padded text decodes when the serializer is called directly. Without this check,
  // the refusal below could come from the padding and not from the length.
  ASSERT_EQ(Serializer::Deserialize<SaveState>(text).coins, 4321);
  SaveManager* sm = CreateManager(&text);
  // The 4321 coins are gone from the new record, which shows that the long text was not decoded
  // and adopted.
  EXPECT_EQ(sm->state, SaveManager::CreateNewSave("English"));
  EXPECT_EQ(Prefs().KeptAside(SaveManager::UnreadableKey), text);
  EXPECT_EQ(Prefs().Entries().size(), 1u);
  int errors = 0;
  for (const qf::Log::Line& line : log.Lines())
    if (line.error && line.text.find("1 MiB") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

// Earlier versions kept unreadable texts inside the store, where every save wrote them again:
// the next launch moves them out into their own files and loads the record beside them.
TEST_F(SaveManagerTest, TextsKeptInsideTheStoreByEarlierVersionsMoveOut) {
  SaveState stored = SaveManager::CreateNewSave("English");
  stored.gems = 77;
  const std::string text = Serializer::Serialize(stored);
  // Puts the old layout in place before the manager starts: these entries sit in the store itself
  // under the names that copies beside it use now.
  Prefs().SetString("save.unreadable", "first kept text");
  Prefs().SetString("save.unreadable.2", "second kept text");
  SaveManager* sm = CreateManager(&text);
  EXPECT_EQ(sm->state.gems, 77);
  EXPECT_FALSE(Prefs().HasKey("save.unreadable"));
  EXPECT_FALSE(Prefs().HasKey("save.unreadable.2"));
  // Collected as a set because the test does not fix which text gets which name, only that both
  // survive under these two names.
  std::set<std::string> kept;
  for (const char* name : {"save.unreadable", "save.unreadable.2"})
    if (auto t = Prefs().KeptAside(name)) kept.insert(*t);
  EXPECT_EQ(kept, (std::set<std::string>{"first kept text", "second kept text"}));
  // Moving the copies out leaves the record's own text exactly as it was.
  EXPECT_EQ(Prefs().GetString(SaveManager::SaveKey), text);
}

// ---- what saves, and at which level ----

struct SaveCase {
  // Becomes the test's name in the output, so it has to be unique within the table and consist of
  // letters, digits or underscores.
  const char* label;
  std::function<void(SaveManager&)> step;
  // Tells whether the local record was written, how many uploads were requested and whether the
  // store was flushed. Writes{true, 0, true} is a flushed local save without an upload.
  Writes expected;
};

class SaveManagerSaveLevels : public SaveFixture, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveManagerSaveLevels, WritesAtTheListedLevel) {
  SaveManager* sm = CreateManager();
  // Set directly, so nothing is saved by it. With 500 coins, taking 10 succeeds and taking 501 is
  // refused; with level 10, tier 9 can be claimed and tier 10 cannot.
  sm->state.coins = 500;
  sm->state.currentSeasonalEventLevel = 10;
  EXPECT_EQ(Observe([&] { GetParam().step(*sm); }), GetParam().expected);
}

// A new record already holds quests 0, 1 and 2, so a jumper draw from these groups has 3 and 4
// left in the first one.
const Groups SomeQuests = {{0, 1, 2, 3, 4}, {10, 11}};
// A value that names no game mode, used to reach the fallback branch of the operations that take a
// mode.
constexpr auto UnlistedMode = static_cast<GameMode>(5);

// Coin credits from 0 to 49 wait for a later save, while 50 or more and negative amounts are
// stored and uploaded at once. Gems are stored at once whatever the amount, even 0. An unlisted
// currency follows the coin threshold, so an operation may write even though it changed nothing in
// the record.
INSTANTIATE_TEST_SUITE_P(
    Operations, SaveManagerSaveLevels,
    testing::Values(
        SaveCase{"Coins0", [](SaveManager& s) { s.AddCurrency(Currency::coins, 0); }, NoWrite},
        SaveCase{"Coins49", [](SaveManager& s) { s.AddCurrency(Currency::coins, 49); }, NoWrite},
        SaveCase{"Coins50", [](SaveManager& s) { s.AddCurrency(Currency::coins, 50); }, LocalCloud},
        SaveCase{"CoinsMinus1", [](SaveManager& s) { s.AddCurrency(Currency::coins, -1); },
                 LocalCloud},
        SaveCase{"Gems1", [](SaveManager& s) { s.AddCurrency(Currency::gems, 1); }, LocalCloud},
        SaveCase{"Gems0", [](SaveManager& s) { s.AddCurrency(Currency::gems, 0); }, LocalCloud},
        SaveCase{"UnlistedCurrency49",
                 [](SaveManager& s) { s.AddCurrency(static_cast<Currency>(7), 49); }, NoWrite},
        SaveCase{"UnlistedCurrency50",
                 [](SaveManager& s) { s.AddCurrency(static_cast<Currency>(7), 50); }, LocalCloud},
        SaveCase{"SubtractCoins10", [](SaveManager& s) { s.SubtractCurrency(Currency::coins, 10); },
                 LocalCloud},
        SaveCase{"SubtractTooMany",
                 [](SaveManager& s) { s.SubtractCurrency(Currency::coins, 501); }, NoWrite},
        SaveCase{"SubtractZero", [](SaveManager& s) { s.SubtractCurrency(Currency::coins, 0); },
                 NoWrite},
        SaveCase{"AddSessionEffect",
                 [](SaveManager& s) { s.AddSessionEffect(SessionEffect::Magnet, 1); }, Local},
        SaveCase{"AddUnlistedEffect",
                 [](SaveManager& s) { s.AddSessionEffect(static_cast<SessionEffect>(3), 1); },
                 Local},
        SaveCase{"SubtractEffectNotOwned",
                 [](SaveManager& s) { s.SubtractSessionEffect(SessionEffect::Booster, 1); },
                 NoWrite},
        SaveCase{"SetHighscore", [](SaveManager& s) { s.SetHighscore(GameMode::dropper, 10); },
                 LocalCloud},
        SaveCase{"NoAds", [](SaveManager& s) { s.SetNoAds(true); }, LocalCloud},
        SaveCase{"SetActiveSkin", [](SaveManager& s) { s.SetActiveSkin(PacketType::player, 3); },
                 Local},
        SaveCase{"UnlockSkin", [](SaveManager& s) { s.UnlockSkin(PacketType::environment, 2); },
                 LocalCloudFlush},
        SaveCase{"UnlockUnlistedSkin",
                 [](SaveManager& s) { s.UnlockSkin(static_cast<PacketType>(2), 2); },
                 LocalCloudFlush},
        SaveCase{"UnlockCard", [](SaveManager& s) { s.UnlockCard(4); }, LocalCloudFlush},
        SaveCase{"Randomize",
                 [](SaveManager& s) {
                   // Slot 0 already holds a quest; the draw replaces it and saves without being
                   // asked to flush.
                   s.RandomizeAndSetNewActiveQuest(0, SomeQuests, GameMode::jumper);
                 },
                 LocalCloud},
        SaveCase{"IncrementGamesInRow",
                 [](SaveManager& s) { s.IncrementGamesInRowDone(1, GameMode::jumper); },
                 LocalCloud},
        SaveCase{"IncrementUnlisted",
                 [](SaveManager& s) { s.IncrementGamesInRowDone(1, UnlistedMode); }, LocalCloud},
        SaveCase{"CleanGamesInRow",
                 [](SaveManager& s) { s.CleanGamesInRowDone(2, GameMode::dropper); }, LocalCloud},
        SaveCase{"CleanUnlisted", [](SaveManager& s) { s.CleanGamesInRowDone(2, UnlistedMode); },
                 LocalCloud},
        SaveCase{"SeasonalLevel", [](SaveManager& s) { s.SetCurrentSeasonalEventLevel(3); }, Local},
        SaveCase{"SeasonalPickups",
                 [](SaveManager& s) { s.SetCurrentSeasonalEventPickupsCount(3); }, Local},
        SaveCase{"ClaimReachedTier", [](SaveManager& s) { s.ClaimSeasonalReward(9); }, Local},
        SaveCase{"ClaimUnreachedTier", [](SaveManager& s) { s.ClaimSeasonalReward(10); }, NoWrite},
        SaveCase{"EndSeasonalEvent", [](SaveManager& s) { s.AddEndedSeasonalEvent("winter"); },
                 Local},
        SaveCase{"EnsureSave", [](SaveManager& s) { s.EnsureSave(); }, Writes{true, 0, true}},
        SaveCase{"NoSaveSettings",
                 [](SaveManager& s) {
                   // These setters change the record in memory and leave saving to the caller.
                   // They share one row, so a single one that starts to write fails it. A caller
                   // that needs the change stored has to follow up with a save, such as
                   // EnsureSave.
                   s.SetSounds(false);
                   s.SetMusic(false);
                   s.SetAlerts(false);
                   s.SetIsLanguageEnglish(false);
                   s.SetLastOpenedGameMode(GameMode::dropper);
                   s.SetFerngrovePopupShown(true);
                   s.SetDailyRewardClaimDay(5);
                   s.SetLastDailyRewardOption(2);
                   s.SetDailyOffer1ClaimDay(5);
                   s.SetDailyOffer2ClaimDay(5);
                   s.SetCurrentSeasonalEventId("x");
                   s.SetKeys(2);
                   s.SetLastKeysChestOpenDay(5);
                   s.IncrementLevel(GameMode::jumper);
                   s.IncrementQuestsDoneCount(GameMode::dropper);
                   s.ClearSeasonalRewardsClaimed();
                 },
                 NoWrite}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.label); });

// Operations that change several parts of the record store it once: one encode, one write into
// the store and at most one upload request.
struct CountCase {
  const char* label;
  std::function<void(SaveManager&)> step;
  // The four counts are encodes, writes into the store, upload requests and flushes. {1, 1, 0, 1}
  // for EnsureSave is one flushed local save with no upload.
  SaveManager::StorageCounts counts;
};

class SaveCountTest : public SaveFixture, public testing::WithParamInterface<CountCase> {};

// Observe cannot tell one write from several of the same kind, so this suite counts them. An
// operation built from smaller saving steps has to gather them.
TEST_P(SaveCountTest, StoresTheRecordOnce) {
  SaveManager* sm = CreateManager();
  EXPECT_EQ(CountStorage(*sm, [&] { GetParam().step(*sm); }), GetParam().counts);
}

// The small credit is the zero case: 49 coins stay below the saving threshold, so the record is
// not even encoded.
INSTANTIATE_TEST_SUITE_P(
    Operations, SaveCountTest,
    testing::Values(
        CountCase{"ResetQuests",
                  [](SaveManager& s) { s.ResetQuests(SomeQuests, GameMode::jumper); },
                  OneSaveUploadedAndFlushed},
        CountCase{"UnlockSkin", [](SaveManager& s) { s.UnlockSkin(PacketType::player, 3); },
                  OneSaveUploadedAndFlushed},
        CountCase{"UnlockCard", [](SaveManager& s) { s.UnlockCard(4); }, OneSaveUploadedAndFlushed},
        CountCase{"EnsureSave", [](SaveManager& s) { s.EnsureSave(); }, {1, 1, 0, 1}},
        CountCase{"SmallCoinCredit",
                  [](SaveManager& s) { s.AddCurrency(Currency::coins, 49); },
                  {0, 0, 0, 0}},
        CountCase{"TransactionOfThree",
                  [](SaveManager& s) {
                    // The transaction ends with the lambda's scope, and the write happens there,
                    // still inside the counted step. Each of the three operations below would save
                    // on its own.
                    SaveManager::Transaction t(&s);
                    s.AddCurrency(Currency::gems, 5);
                    s.UnlockSkin(PacketType::environment, 2);
                    s.SetActiveSkin(PacketType::environment, 2);
                  },
                  OneSaveUploadedAndFlushed}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.label); });

// A single draw is stored and uploaded without a flush; resetting a whole mode also flushes.
TEST_F(SaveManagerTest, ResetQuestsIsOneSaveUploadedOnce) {
  SaveManager* sm = CreateManager();
  EXPECT_EQ(Observe([&] { sm->ResetQuests(SomeQuests, GameMode::jumper); }), LocalCloudFlush);
}

// The write belongs to the return to the foreground, not to leaving it. Code that changes the
// record cannot count on the pause to store it.
TEST_F(SaveManagerTest, PauseWritesNothingAndResumeWritesUploadsAndFlushes) {
  CreateManager();
  engine.Frame();
  EXPECT_EQ(Observe([&] { engine.NotifyPause(true); }), NoWrite);
  EXPECT_EQ(Observe([&] { engine.NotifyPause(false); }), LocalCloudFlush);
}

TEST_F(SaveManagerTest, QuitWritesUploadsAndFlushes) {
  CreateManager();
  engine.Frame();
  EXPECT_EQ(Observe([&] { engine.NotifyQuit(); }), LocalCloudFlush);
}

TEST_F(SaveManagerTest, PlayedTimeCountsRealSecondsInTheForegroundAndTravelsWithTheRecord) {
  SaveManager* sm = CreateManager();
  qf::Time::SetTimeScale(0.f);  // a paused run is still time in the game
  // The simulated clock runs 60 frames a second, so 210 frames are 3.5 s. Only whole seconds are
  // reported and the half is carried on.
  engine.RunFrames(210);        // 3.5 s on the simulated clock
  EXPECT_EQ(sm->PlayedSeconds(), 3);
  engine.NotifyPause(true);  // in the background
  // Ten seconds in the background, none of which may be counted.
  engine.RunFrames(600);
  EXPECT_EQ(sm->PlayedSeconds(), 3);
  engine.NotifyPause(false);
  // 45 frames are 0.75 s. With the carried 0.5 s that makes 1.25 s, so the count goes from 3 to 4;
  // without the carry it would stay at 3.
  engine.RunFrames(45);  // the half second left over counts with these
  qf::Time::SetTimeScale(1.f);
  EXPECT_EQ(sm->PlayedSeconds(), 4);
  // Stored with every save, counted on from what a loaded record brings, and nothing is saved
  // for it alone.
  EXPECT_EQ(Observe([&] { engine.RunFrames(120); }), NoWrite);
  // The 120 frames above added 2 s to 4.25 s, so the saved record holds 6 whole seconds. The time
  // reaches the store only now, with this save.
  sm->EnsureSave();
  EXPECT_EQ(
      Serializer::Deserialize<SaveState>(Prefs().GetString(SaveManager::SaveKey)).playedSeconds, 6);
  // The loaded record replaces the count, so one more second gives 501 and the 6 seconds counted
  // before do not add to it.
  sm->LoadSaveString(Serializer::Serialize(SaveState{.playedSeconds = 500}));
  engine.RunFrames(60);
  EXPECT_EQ(sm->PlayedSeconds(), 501);
}

TEST_F(SaveManagerTest, AStoredPlayedTimeBelowZeroLoadsAsZero) {
  SaveState record;
  record.playedSeconds = -5;
  // Called directly on a record, with no manager involved, since the correction is part of the
  // migration step.
  SaveManager::MigrateOldSaves(record);
  EXPECT_EQ(record.playedSeconds, 0);
}

TEST_F(SaveManagerTest, SaveWithoutGameServicesStillStoresLocally) {
  SaveManager* sm = CreateManager();
  // With no services object to ask, the upload request of Save(true) is dropped and only the local
  // write remains.
  ServicesManager::instance = nullptr;
  sm->state.gems = 3;
  EXPECT_EQ(Observe([&] { sm->Save(true); }), Local);
}

// A cloud hand-off that throws, as a game-services layer that is not ready may.
struct ThrowingCloud : CloudSpyRecord, ServicesManager {
  // Bases are constructed in the order they are listed, so CloudSpyRecord exists before the
  // ServicesManager constructor runs.
  ThrowingCloud() : ServicesManager(record, std::make_shared<BootLinks>()) {}
  void OpenCloudSave(bool) override { throw std::runtime_error("the saved games are not ready"); }
};

// The local write must not depend on the upload: the exception is caught inside the save, turned
// into a log line and does not reach the caller. Tried once through Save and once through an
// operation that saves by itself.
TEST_F(SaveManagerTest, AFailedCloudHandOffIsLoggedInOneLineAndTheLocalSaveStands) {
  SaveManager* sm = CreateManager();
  ThrowingCloud throwing;
  ServicesManager::instance = &throwing;
  sm->state.gems = 3;
  log.Clear();
  EXPECT_EQ(Observe([&] { sm->Save(true); }), Local);
  EXPECT_EQ(Observe([&] { sm->AddCurrency(Currency::gems, 1); }), Local);
  // Pointed back to the fixture's spy before the local object goes out of scope, so that nothing
  // is left pointing at a destroyed one.
  ServicesManager::instance = &cloud;
  std::vector<std::string> errors;
  for (const qf::Log::Line& l : log.Lines())
    if (l.error) errors.push_back(l.text);
  // Two attempts give two identical lines, one for each failed request.
  EXPECT_EQ(errors, std::vector<std::string>(
                        2,
                        "Saving failed while asking for its cloud copy: the saved games are "
                        "not ready"));
  // 3 gems set directly plus 1 added makes 4, so the second local save was stored as well.
  EXPECT_NE(Prefs().GetString(SaveManager::SaveKey).find("<gems>4</gems>"), std::string::npos);
}

TEST_F(SaveManagerTest, ChangesWithoutASaveReachStorageWithTheNextOne) {
  SaveManager* sm = CreateManager();
  sm->SetKeys(2);
  // Ten coins are below the saving threshold of 50, so like the two setters around it this changes
  // only the record in memory.
  sm->AddCurrency(Currency::coins, 10);
  sm->SetAlerts(false);
  // A save encodes the whole record, so one call carries all three pending changes.
  sm->EnsureSave();
  SaveState stored = Serializer::Deserialize<SaveState>(Prefs().GetString(SaveManager::SaveKey));
  EXPECT_EQ(stored.keys, 2);
  EXPECT_EQ(stored.coins, 10);
  EXPECT_FALSE(stored.alerts);
}

// ---- currencies, effects, skins ----

TEST_F(SaveManagerTest, SubtractCurrencyNeedsACoveringBalance) {
  SaveManager* sm = CreateManager();
  // One coin short: 99 does not cover 100 and the balance stays as it was. A balance equal to the
  // amount does cover it and goes down to 0.
  sm->state.coins = 99;
  EXPECT_FALSE(sm->SubtractCurrency(Currency::coins, 100));
  EXPECT_EQ(sm->GetCurrency(Currency::coins), 99);
  sm->state.coins = 100;
  EXPECT_TRUE(sm->SubtractCurrency(Currency::coins, 100));
  EXPECT_EQ(sm->GetCurrency(Currency::coins), 0);
  sm->state.magnetCount = 1;
  EXPECT_FALSE(sm->SubtractSessionEffect(SessionEffect::Magnet, 2));
  EXPECT_TRUE(sm->SubtractSessionEffect(SessionEffect::Magnet, 1));
  EXPECT_EQ(sm->GetSessionEffect(SessionEffect::Magnet), 0);
}

// The counters a game raises by one hold at the largest int instead of turning negative.
TEST_F(SaveManagerTest, CountersHoldAtTheLargestInt) {
  constexpr int Max = std::numeric_limits<int>::max();
  SaveManager* sm = CreateManager();
  sm->state.level = Max;
  // One below the limit, so the first increment reaches the largest int and the second has to stay
  // there.
  sm->state.questsDoneCountDropper = Max - 1;
  sm->state.gamesInRowDoneJumper = std::vector<int>{0, Max, 0};
  EXPECT_EQ(sm->IncrementLevel(GameMode::jumper), Max);
  EXPECT_EQ(sm->IncrementQuestsDoneCount(GameMode::dropper), Max);
  EXPECT_EQ(sm->IncrementQuestsDoneCount(GameMode::dropper), Max);
  // The slot streaks follow the same limit, and the value returned is the one held, not a failure
  // mark.
  EXPECT_EQ(sm->IncrementGamesInRowDone(1, GameMode::jumper), Max);
  EXPECT_EQ(sm->state.level, Max);
  EXPECT_EQ((*sm->state.gamesInRowDoneJumper)[1], Max);
}

// The subtract operations add the negated amount; an amount without a negation must be refused
// whatever the balance, and nothing may be written.
struct UnnegatableCase {
  const char* label;
  std::function<bool(SaveManager&)> subtract;
  // Reads back the one balance its subtract works on, through the public getter.
  std::function<int(const SaveManager&)> balance;
};

class SaveManagerUnnegatable : public SaveFixture,
                               public testing::WithParamInterface<UnnegatableCase> {};

// The smallest int is below any balance, so a plain check that the balance covers the amount would
// let it through. Its negation, 2147483648, is one more than an int can hold.
TEST_P(SaveManagerUnnegatable, SmallestIntIsRefused) {
  SaveManager* sm = CreateManager();
  // All five balances get the same value, so one expected number serves each row of the table.
  sm->state.coins = 5;
  sm->state.gems = 5;
  sm->state.boostCount = 5;
  sm->state.magnetCount = 5;
  sm->state.doubleCoinsCount = 5;
  const SaveState before = sm->state;
  // The refusal is checked inside the observed step, so the same call also shows that it writes
  // nothing.
  Writes w = Observe([&] { EXPECT_FALSE(GetParam().subtract(*sm)); });
  EXPECT_EQ(GetParam().balance(*sm), 5);
  EXPECT_EQ(sm->state, before);
  EXPECT_EQ(w, NoWrite);
}

constexpr int SmallestInt = std::numeric_limits<int>::min();

// One row for each of the two currencies and three session effects, as both subtract operations
// take their balance by kind.
INSTANTIATE_TEST_SUITE_P(
    Amounts, SaveManagerUnnegatable,
    testing::Values(
        UnnegatableCase{
            "coins",
            [](SaveManager& s) { return s.SubtractCurrency(Currency::coins, SmallestInt); },
            [](const SaveManager& s) { return s.GetCurrency(Currency::coins); }},
        UnnegatableCase{
            "gems", [](SaveManager& s) { return s.SubtractCurrency(Currency::gems, SmallestInt); },
            [](const SaveManager& s) { return s.GetCurrency(Currency::gems); }},
        UnnegatableCase{
            "booster",
            [](SaveManager& s) {
              return s.SubtractSessionEffect(SessionEffect::Booster, SmallestInt);
            },
            [](const SaveManager& s) { return s.GetSessionEffect(SessionEffect::Booster); }},
        UnnegatableCase{
            "magnet",
            [](SaveManager& s) {
              return s.SubtractSessionEffect(SessionEffect::Magnet, SmallestInt);
            },
            [](const SaveManager& s) { return s.GetSessionEffect(SessionEffect::Magnet); }},
        UnnegatableCase{
            "doubleCoins",
            [](SaveManager& s) {
              return s.SubtractSessionEffect(SessionEffect::DoubleCoins, SmallestInt);
            },
            [](const SaveManager& s) { return s.GetSessionEffect(SessionEffect::DoubleCoins); }}),
    [](const testing::TestParamInfo<UnnegatableCase>& info) {
      return std::string(info.param.label);
    });

// Values outside the enumerations are answered with -1, false or nullopt. The calls that return
// nothing are covered by the comparison at the end, which needs the whole record unchanged.
TEST_F(SaveManagerTest, UnlistedValuesAnswerAndChangeNothing) {
  SaveManager* sm = CreateManager();
  const SaveState before = sm->state;
  const auto currency = static_cast<Currency>(2);
  const auto effect = static_cast<SessionEffect>(-1);
  const auto packet = static_cast<PacketType>(9);
  EXPECT_EQ(sm->GetCurrency(currency), -1);
  EXPECT_EQ(sm->AddCurrency(currency, 10), -1);
  EXPECT_EQ(sm->GetSessionEffect(effect), -1);
  EXPECT_EQ(sm->AddSessionEffect(effect, 1), -1);
  EXPECT_EQ(sm->GetHighscore(UnlistedMode), -1);
  EXPECT_EQ(sm->GetActiveSkin(packet), -1);
  sm->SetActiveSkin(packet, 4);
  EXPECT_FALSE(sm->IsSkinOwned(packet, 0));
  sm->UnlockSkin(packet, 3);
  EXPECT_EQ(sm->GetActiveQuestIDs(UnlistedMode), std::nullopt);
  EXPECT_EQ(sm->GetGamesInRowDone(UnlistedMode), std::nullopt);
  EXPECT_EQ(sm->IncrementGamesInRowDone(0, UnlistedMode), -1);
  EXPECT_FALSE(sm->CleanGamesInRowDone(0, UnlistedMode));
  EXPECT_EQ(sm->GetQuestsDoneCount(UnlistedMode), -1);
  EXPECT_EQ(sm->IncrementQuestsDoneCount(UnlistedMode), -1);
  EXPECT_EQ(sm->GetLevel(UnlistedMode), -1);
  EXPECT_EQ(sm->IncrementLevel(UnlistedMode), -1);
  // An unlisted mode reports its quests as taken, which agrees with the draw below finding none to
  // hand out.
  EXPECT_TRUE(sm->IsQuestCompletedOrStarted(7, UnlistedMode));
  EXPECT_EQ(sm->RandomizeAndSetNewActiveQuest(0, SomeQuests, UnlistedMode), -1);
  sm->ResetQuests(SomeQuests, UnlistedMode);
  EXPECT_EQ(sm->state, before);
}

TEST_F(SaveManagerTest, SlotIndexOutsideTheArrayChangesNothing) {
  SaveManager* sm = CreateManager();
  const SaveState before = sm->state;
  EXPECT_EQ(sm->IncrementGamesInRowDone(3, GameMode::jumper), -1);
  EXPECT_EQ(sm->IncrementGamesInRowDone(-1, GameMode::dropper), -1);
  EXPECT_FALSE(sm->CleanGamesInRowDone(3, GameMode::jumper));
  // Clears the mask so that all quests are open and the draw is sure to find one. A quest marked
  // by mistake would show up as a bit in this zero.
  sm->state.quests0to31 = 0;
  SaveState cleared = sm->state;
  EXPECT_GE(sm->RandomizeAndSetNewActiveQuest(5, SomeQuests, GameMode::jumper), 0);
  EXPECT_EQ(sm->state, cleared);  // drawn, but with no slot to hold it nothing is marked
  // With the mask put back, the record has to equal the starting one, which also covers the
  // refused streak calls above.
  sm->state.quests0to31 = before.quests0to31;
  EXPECT_EQ(sm->state, before);
}

TEST_F(SaveManagerTest, HighscoreIsStoredAsGivenAndMarksTheTutorial) {
  SaveManager* sm = CreateManager();
  sm->SetHighscore(GameMode::jumper, 30);
  // The lower score replaces the higher one. The setter does not compare, so a caller that wants
  // to keep the best score has to do that first.
  sm->SetHighscore(GameMode::jumper, 20);
  EXPECT_EQ(sm->GetHighscore(GameMode::jumper), 20);
  EXPECT_EQ(sm->GetHighscore(GameMode::dropper), 0);
  EXPECT_TRUE(sm->TutorialDone());
}

TEST_F(SaveManagerTest, SkinBitsFollowTheLayout) {
  SaveManager* sm = CreateManager();
  // Player skins from 32 up live in a second word: 40 - 32 = 8, so bit 8 there is skin 40 and must
  // not be read as skin 8.
  sm->state.skinsOwned32to63 = 1 << 8;
  EXPECT_TRUE(sm->IsSkinOwned(PacketType::player, 40));
  EXPECT_FALSE(sm->IsSkinOwned(PacketType::player, 8));
  // Environments have a single word and the number wraps within it: 33 - 32 = 1, so bit 1 is set
  // beside the starting bit 0 and environment 1 now counts as owned.
  sm->UnlockSkin(PacketType::environment, 33);
  EXPECT_EQ(sm->state.environmentsOwned, 1 | 2);
  EXPECT_TRUE(sm->IsSkinOwned(PacketType::environment, 1));
  // Bit 31 is the sign bit, so the stored int turns negative. Tests on this word have to look at
  // bits and not at its size.
  sm->UnlockSkin(PacketType::player, 31);
  EXPECT_LT(sm->state.skinsOwned, 0);
  sm->UnlockSkin(PacketType::player, 32);
  EXPECT_EQ(sm->state.skinsOwned32to63, (1 << 8) | 1);
  // Bit 31 for the new skin and bit 0 for the one owned from the start make 0x80000001; skin 32
  // went into the other word and left this one alone.
  EXPECT_EQ(sm->state.skinsOwned, static_cast<int>(0x80000001u));
  // Cards wrap in the same way: 35 - 32 = 3, so card 3 reads as owned.
  sm->UnlockCard(35);
  EXPECT_TRUE(sm->IsCardOwned(3));
}

// ---- quests ----

TEST_F(SaveManagerTest, QuestDrawTakesAnOpenQuestOfTheFirstGroupThatHasOne) {
  SaveManager* sm = CreateManager();
  // The first group is fully taken and 5 is taken in the second, which leaves 3 and 40 to draw.
  // Quest 6 is open, but its group is not reached while an earlier one still has an open quest.
  const Groups groups = {{0, 1, 2}, {3, 40, 5}, {6}};
  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    // Set again in each round, because a draw marks its quest and would otherwise leave fewer to
    // choose from in the next one.
    sm->state.quests0to31 = 7 | (1 << 5);  // 0, 1, 2 and 5 taken
    sm->state.quests32to63 = 0;
    int id = sm->RandomizeAndSetNewActiveQuest(1, groups, GameMode::jumper);
    ASSERT_TRUE(id == 3 || id == 40) << id;
    EXPECT_EQ((*sm->state.activeQuestIdsJumper)[1], id);
    EXPECT_TRUE(sm->IsQuestCompletedOrStarted(id, GameMode::jumper));
    drawn.insert(id);
  }
  EXPECT_EQ(drawn, (std::set<int>{3, 40}));
  EXPECT_EQ(sm->state.quests32to63, 1 << 8);
}

TEST_F(SaveManagerTest, QuestDrawWithEveryQuestTakenStoresMinusOne) {
  SaveManager* sm = CreateManager();
  // 0x7F sets bits 0 to 6, which covers each quest in the groups below. The empty group in the
  // middle has to be passed over as well.
  sm->state.quests0to31Dropper = 0x7F;
  const SaveState before = sm->state;
  Writes w = Observe([&] {
    EXPECT_EQ(sm->RandomizeAndSetNewActiveQuest(2, {{0, 1}, {}, {6, 5}}, GameMode::dropper), -1);
  });
  // Finding nothing is still a change: the slot is emptied to -1, and that is stored and uploaded
  // while both masks stay as they were.
  EXPECT_EQ(w, LocalCloud);
  EXPECT_EQ((*sm->state.activeQuestIdsDropper)[2], -1);
  EXPECT_EQ(sm->state.quests0to31Dropper, before.quests0to31Dropper);
  EXPECT_EQ(sm->state.quests32to63Dropper, before.quests32to63Dropper);
  // With no groups at all, the answer is the same as when each quest is taken.
  EXPECT_EQ(sm->RandomizeAndSetNewActiveQuest(0, {}, GameMode::dropper), -1);
}

TEST_F(SaveManagerTest, ResetQuestsStartsTheModeOverButKeepsItsLevel) {
  SaveManager* sm = CreateManager();
  SaveState& s = sm->state;
  s.levelDropper = 6;
  s.questsDoneCountDropper = 4;
  // All 32 bits are set, so each quest offered below counts as taken. The reset has to clear the
  // mask before it draws, or the slots would stay empty.
  s.quests0to31Dropper = -1;
  s.quests32to63Dropper = 3;
  s.gamesInRowDoneDropper = std::vector<int>{2, 3, 4};
  // A value in the other mode, to show that resetting the dropper does not reach the jumper.
  s.quests0to31 = 0x55;
  // The first group has exactly as many quests as there are slots, so all three are drawn whatever
  // the random order.
  sm->ResetQuests({{8, 9, 10}, {11}}, GameMode::dropper);
  EXPECT_EQ(s.levelDropper, 6);
  EXPECT_EQ(s.questsDoneCountDropper, 0);
  EXPECT_EQ(s.quests32to63Dropper, 0);
  EXPECT_EQ(s.gamesInRowDoneDropper, (std::vector<int>{0, 0, 0}));
  // A set drops the order of the draw and would have fewer than three entries if one quest had
  // been given to two slots.
  std::set<int> slots(s.activeQuestIdsDropper->begin(), s.activeQuestIdsDropper->end());
  EXPECT_EQ(slots, (std::set<int>{8, 9, 10}));
  // Only the drawn quests are marked: 256 + 512 + 1024. Quest 11 stays open, since the first group
  // was enough.
  EXPECT_EQ(s.quests0to31Dropper, (1 << 8) | (1 << 9) | (1 << 10));
  EXPECT_EQ(s.quests0to31, 0x55);
}

TEST_F(SaveManagerTest, SlotArraysAreHandedOutAsCopies) {
  SaveManager* sm = CreateManager();
  // Changing the returned array must not reach the record. To change a slot, callers have to go
  // through the manager, which also saves.
  auto ids = sm->GetActiveQuestIDs(GameMode::jumper);
  ASSERT_TRUE(ids);
  (*ids)[0] = 99;
  EXPECT_EQ(sm->GetActiveQuestIDs(GameMode::jumper), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(sm->IncrementGamesInRowDone(2, GameMode::dropper), 1);
  EXPECT_EQ(sm->GetGamesInRowDone(GameMode::dropper), (std::vector<int>{0, 0, 1}));
  EXPECT_TRUE(sm->CleanGamesInRowDone(2, GameMode::dropper));
  EXPECT_EQ(sm->GetGamesInRowDone(GameMode::dropper), (std::vector<int>{0, 0, 0}));
}

// ---- seasonal events ----

TEST_F(SaveManagerTest, OnlyReachedSeasonalTiersCanBeClaimed) {
  SaveManager* sm = CreateManager();
  // Tiers count from 0 and a tier needs a level above its number: at level 5 the claim on tier 5
  // is ignored without an error, and at level 6 it succeeds.
  sm->state.currentSeasonalEventLevel = 5;
  sm->ClaimSeasonalReward(5);
  EXPECT_FALSE(sm->IsSeasonalRewardClaimed(5));
  sm->state.currentSeasonalEventLevel = 6;
  sm->ClaimSeasonalReward(5);
  EXPECT_TRUE(sm->IsSeasonalRewardClaimed(5));
  sm->ClearSeasonalRewardsClaimed();
  EXPECT_FALSE(sm->IsSeasonalRewardClaimed(5));
}

TEST_F(SaveManagerTest, LowestUnclaimedSeasonalTier) {
  SaveManager* sm = CreateManager();
  EXPECT_EQ(sm->GetLowestNotClaimedSeasonalReward(), 0);
  // The gap decides, not the highest claim: 0, 1 and 3 are claimed, so 2 is the answer.
  sm->state.currentSeasonalEventClaimedRewards = {0, 1, 3};
  EXPECT_EQ(sm->GetLowestNotClaimedSeasonalReward(), 2);
  // Claims tiers 0 to 29. With all thirty taken there is none left and the answer is -1.
  for (int tier = 0; tier < 30; ++tier) sm->state.currentSeasonalEventClaimedRewards.insert(tier);
  EXPECT_EQ(sm->GetLowestNotClaimedSeasonalReward(), -1);
}

TEST_F(SaveManagerTest, EndedSeasonalEvents) {
  SaveManager* sm = CreateManager();
  EXPECT_FALSE(sm->IsSeasonalEventEnded("winter"));
  sm->AddEndedSeasonalEvent("winter");
  // Ending the same event twice must leave a single entry.
  sm->AddEndedSeasonalEvent("winter");
  EXPECT_TRUE(sm->IsSeasonalEventEnded("winter"));
  EXPECT_EQ(sm->state.endedSeasonalEvents.size(), 1u);
}

// ---- cloud text, developer aid, reset ----

class SaveManagerLoadSaveString : public SaveFixture,
                                  public testing::WithParamInterface<MalformedSaveText> {};

TEST_P(SaveManagerLoadSaveString, MalformedTextLeavesTheRecordAndStorageAlone) {
  SaveManager* sm = CreateManager();
  // Sets the record apart from a fresh one, so a failed load that fell back to a new record would
  // be noticed.
  sm->state.coins = 321;
  const SaveState before = sm->state;
  // The error is passed on to the caller, unlike at launch, where an unreadable text is kept aside
  // and a new record starts. The text has to be decoded in full before anything in the manager
  // changes.
  Writes w = Observe([&] { EXPECT_THROW(sm->LoadSaveString(GetParam().text), SerializeError); });
  EXPECT_EQ(w, NoWrite);
  EXPECT_EQ(sm->state, before);
}

INSTANTIATE_TEST_SUITE_P(Texts, SaveManagerLoadSaveString, testing::ValuesIn(MalformedSaveTexts()),
                         [](const testing::TestParamInfo<MalformedSaveText>& info) {
                           return std::string(info.param.label);
                         });

// Unlike text found at launch, this text is taken as it stands: the highscore does not mark the
// tutorial and the missing slot arrays stay absent. Code reading the record after such a load has
// to cope with an empty optional.
TEST_F(SaveManagerTest, LoadSaveStringAdoptsTheRecordWithoutMigrating) {
  SaveManager* sm = CreateManager();
  std::string text = "<SaveState><coins>5</coins><highscore>3</highscore></SaveState>";
  // The adopted record is written locally, with no upload requested.
  EXPECT_EQ(Observe([&] { sm->LoadSaveString(text); }), Local);
  EXPECT_EQ(sm->state.coins, 5);
  EXPECT_FALSE(sm->TutorialDone());
  EXPECT_FALSE(sm->state.activeQuestIdsJumper.has_value());
  EXPECT_EQ(sm->GetSaveString(), Serializer::Serialize(sm->state));
}

TEST_F(SaveManagerTest, KeyPLogsTheJumperQuestSlots) {
  SaveManager* sm = CreateManager();
  // Includes an empty slot, which is logged as -1 and not skipped.
  sm->state.activeQuestIdsJumper = std::vector<int>{12, -1, 40};
  engine.RunFrames(2);
  // Drops whatever was logged while the manager started, so the lines compared below come from the
  // key alone.
  log.Clear();
  qf::Input::SetKeyState(qf::KeyCode::P, true);
  engine.Frame();
  qf::Input::SetKeyState(qf::KeyCode::P, false);
  // The frame after the release must add nothing, so the three slots are logged once for one
  // press.
  engine.Frame();
  std::vector<std::string> lines;
  for (const qf::Log::Line& line : log.Lines()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"12", "-1", "40"}));
}

// Until the reload has replaced it, the manager of a deleted record must not store it again.
TEST_F(SaveManagerTest, AfterResetSaveNothingStoresTheDeletedRecordAgain) {
  SaveManager* sm = CreateManager();
  sm->AddCurrency(Currency::gems, 40);
  int replaced = 0;
  // The handler only counts, and nothing here reloads the app, so the manager of the deleted
  // record stays alive for the calls below.
  sm->OnRecordReplaced.Add([&replaced] { ++replaced; });
  sm->ResetSave();
  EXPECT_EQ(replaced, 1);
  // Each of these four steps normally writes: a gem credit, a card, the return to the foreground
  // and quitting. None of them may bring the key back.
  sm->AddCurrency(Currency::gems, 1);
  sm->UnlockCard(2);
  engine.NotifyPause(false);
  engine.NotifyQuit();
  EXPECT_FALSE(Prefs().HasKey(SaveManager::SaveKey));
}

// Runs the whole cycle through a real scene, so that the manager started after the reload is a new
// one reading an empty store.
TEST_F(SaveManagerTest, ResetSaveDeletesTheRecordAndTheReloadStartsANewOne) {
  qf::SceneManager::RegisterScene("SaveResetBoot", [](qf::Scene& s) {
    auto* save = s.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    // The manager only announces that its record was replaced; the reload itself has to be
    // attached from outside, as is done here.
    save->OnRecordReplaced.Add(save, [] { Initializer::ReloadApp(); });
  });
  qf::SceneManager::LoadSceneAsync("SaveResetBoot", qf::LoadSceneMode::Single);
  ASSERT_TRUE(engine.RunUntil([] { return SaveManager::instance != nullptr; }, 10));
  SaveManager* first = SaveManager::instance;
  first->AddCurrency(Currency::gems, 40);
  ASSERT_EQ(log.Count("No save file found, creating a new one!"), 1);
  first->ResetSave();
  // The record is gone as soon as ResetSave returns, before the reload has run.
  EXPECT_FALSE(Prefs().HasKey(SaveManager::SaveKey));
  // Waits for the second log line and not for an instance, because the old manager may still be
  // set as the instance while the reload is under way.
  ASSERT_TRUE(engine.RunUntil(
      [this] { return log.Count("No save file found, creating a new one!") == 2; }, 10));
  ASSERT_NE(SaveManager::instance, nullptr);
  // The 40 gems of the deleted record must not carry over.
  EXPECT_EQ(SaveManager::instance->GetCurrency(Currency::gems), 0);
}

}  // namespace

namespace {

// A transaction is one write: its operations' saves gather into one encode, one upload when any
// asked for the cloud, and a flush at the outermost end; one in which nothing saved writes
// nothing.
TEST_F(SaveManagerTest, ATransactionWritesOnceAtItsOutermostEnd) {
  SaveManager* sm = CreateManager();
  // Taken before Observe, which puts a marker text under the save key first; that marker counts as
  // one of the changes checked below.
  const uint64_t before = Prefs().ChangeCount();
  Writes inner;
  const Writes all = Observe([&] {
    SaveManager::Transaction outer(sm);
    sm->AddCurrency(Currency::gems, 3);  // local + cloud
    {
      SaveManager::Transaction nested(sm);
      sm->AddSessionEffect(SessionEffect::Magnet, 2);  // local
      sm->UnlockCard(4);                               // local + cloud, local, flush
    }
    // Read after the nested transaction has ended but while the outer one is open. The marker
    // still has to be there, although the card would have been stored and flushed at once outside
    // a transaction.
    inner.local = Prefs().GetString(SaveManager::SaveKey) != "<not written>";
    EXPECT_TRUE(sm->InTransaction());
  });
  EXPECT_FALSE(inner.local) << "nothing is written before the outermost end";
  EXPECT_EQ(all, LocalCloudFlush);
  EXPECT_EQ(Prefs().ChangeCount() - before, 2u) << "the sentinel, then one write";
  // The outer transaction ended with the lambda, so the manager is back to saving each operation
  // by itself.
  EXPECT_FALSE(sm->InTransaction());

  // Opening and closing a transaction is not a reason to write.
  EXPECT_EQ(Observe([&] { SaveManager::Transaction idle(sm); }), NoWrite);
  EXPECT_EQ(Observe([&] {
              SaveManager::Transaction local(sm);
              // Alone, this effect is a plain local save. Inside a transaction it also gets the
              // flush at the end, but no upload, since nothing in it asked for the cloud.
              sm->AddSessionEffect(SessionEffect::Booster, 1);
            }),
            (Writes{true, 0, true}));
}

}  // namespace
