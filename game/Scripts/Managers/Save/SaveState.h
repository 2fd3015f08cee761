#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

// The whole of the player's persistent progress. A plain record: the save manager owns the one
// live instance and decides when it is written. A default-constructed record is the blank record
// that decoding starts from (every number 0, every flag false, no slot arrays, empty sets); a
// first launch gets the new-save values from SaveManager instead.
//
// The field order is the element order of the stored text and must not change. Names reach the
// stored text letter for letter. Bit sets: bit n is (1 << n) of the 32-bit field, so bit 31 makes
// the field negative.
struct SaveState {
  int lastOpenedGameMode = 0;
  bool tutorialDone = false;
  bool ferngrovePopupShown = false;
  int coins = 0;
  int gems = 0;
  int highscore = 0;
  int dropperHighscore = 0;
  int boostCount = 0;
  int magnetCount = 0;
  int doubleCoinsCount = 0;
  int skinsOwned = 0;         // skins 0..31
  int skinsOwned32to63 = 0;   // skins 32..63
  int environmentsOwned = 0;  // environment i is bit i mod 32
  int skinActive = 0;
  int environmentActive = 0;
  bool noAds = false;
  int level = 0;
  int questsDoneCount = 0;
  // Slot arrays have 3 items in every record this game writes; absent in records older than them.
  std::optional<std::vector<int>> activeQuestIdsJumper;  // -1 = slot without quest
  std::optional<std::vector<int>> gamesInRowDoneJumper;
  int quests0to31 = 0;  // jumper quests started or completed since the last reset
  int quests32to63 = 0;
  int levelDropper = 0;
  int questsDoneCountDropper = 0;
  std::optional<std::vector<int>> activeQuestIdsDropper;
  std::optional<std::vector<int>> gamesInRowDoneDropper;
  int quests0to31Dropper = 0;
  int quests32to63Dropper = 0;
  int lastDailyRewardOption = 0;  // -1 = none claimed yet
  int dailyRewardClaimDay = 0;    // day of the year 1..366; 0 = never
  int dailyOffer1ClaimDay = 0;
  int dailyOffer2ClaimDay = 0;
  int lastKeysChestOpenDay = 0;  // -1 = never or date unknown
  int keys = 0;
  bool language = false;  // true = English, false = Polish
  bool sounds = false;
  bool music = false;
  bool alerts = false;                 // stored and carried along only
  int cards = 0;                       // card i is bit i mod 32
  std::string currentSeasonalEventId;  // "" = no event in progress
  int currentSeasonalEventLevel = 0;
  int currentSeasonalEventPickupsCount = 0;
  std::set<int> currentSeasonalEventClaimedRewards;  // tier indexes 0..29
  std::set<std::string> endedSeasonalEvents;
  // Legacy jumper slots of records older than the slot arrays. Read only by the save manager's
  // migration when activeQuestIdsJumper is absent; otherwise carried along untouched.
  int activeQuestId0 = 0;
  int activeQuestId1 = 0;
  int activeQuestId2 = 0;
  int gamesInRowDone0 = 0;
  int gamesInRowDone1 = 0;
  int gamesInRowDone2 = 0;
  // Whole seconds of real time the app has been played in the foreground on the devices this
  // record went through (a restored cloud copy brings its own). The cloud copy reports it as its
  // played time, which decides between the copies of two devices. Last, so records older than
  // it read 0 and older readers skip it.
  int playedSeconds = 0;

  bool operator==(const SaveState&) const = default;
};
