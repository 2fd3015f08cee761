/*
 * Holds the table that pairs each save field's name with its member pointer, and the lookup from
 * name to table index. Code that walks the table gets the fields in stored order.
 */
#include "Managers/Save/SaveStateFields.h"

#include <string_view>

// Takes name and pointer from one token, so they cannot disagree; renaming a member therefore also
// renames it in the stored text.
#define QF_FIELD(f) \
  SaveStateField { #f, &SaveState::f }

// The size 51 must match the entries: one too many does not compile, but one too few leaves a last
// entry with a null name, which the lookup would then read.
const std::array<SaveStateField, 51> SaveStateFields = {
    QF_FIELD(lastOpenedGameMode),
    QF_FIELD(tutorialDone),
    QF_FIELD(ferngrovePopupShown),
    QF_FIELD(coins),
    QF_FIELD(gems),
    QF_FIELD(highscore),
    QF_FIELD(dropperHighscore),
    QF_FIELD(boostCount),
    QF_FIELD(magnetCount),
    QF_FIELD(doubleCoinsCount),
    QF_FIELD(skinsOwned),
    QF_FIELD(skinsOwned32to63),
    QF_FIELD(environmentsOwned),
    QF_FIELD(skinActive),
    QF_FIELD(environmentActive),
    QF_FIELD(noAds),
    QF_FIELD(level),
    QF_FIELD(questsDoneCount),
    QF_FIELD(activeQuestIdsJumper),
    QF_FIELD(gamesInRowDoneJumper),
    QF_FIELD(quests0to31),
    QF_FIELD(quests32to63),
    QF_FIELD(levelDropper),
    QF_FIELD(questsDoneCountDropper),
    QF_FIELD(activeQuestIdsDropper),
    QF_FIELD(gamesInRowDoneDropper),
    QF_FIELD(quests0to31Dropper),
    QF_FIELD(quests32to63Dropper),
    QF_FIELD(lastDailyRewardOption),
    QF_FIELD(dailyRewardClaimDay),
    QF_FIELD(dailyOffer1ClaimDay),
    QF_FIELD(dailyOffer2ClaimDay),
    QF_FIELD(lastKeysChestOpenDay),
    QF_FIELD(keys),
    QF_FIELD(language),
    QF_FIELD(sounds),
    QF_FIELD(music),
    QF_FIELD(alerts),
    QF_FIELD(cards),
    QF_FIELD(currentSeasonalEventId),
    QF_FIELD(currentSeasonalEventLevel),
    QF_FIELD(currentSeasonalEventPickupsCount),
    QF_FIELD(currentSeasonalEventClaimedRewards),
    QF_FIELD(endedSeasonalEvents),
    QF_FIELD(activeQuestId0),
    QF_FIELD(activeQuestId1),
    QF_FIELD(activeQuestId2),
    QF_FIELD(gamesInRowDone0),
    QF_FIELD(gamesInRowDone1),
    QF_FIELD(gamesInRowDone2),
    QF_FIELD(playedSeconds),
};

#undef QF_FIELD

// A linear, case-sensitive search; callers must check for -1 before indexing.
int FindSaveStateField(std::string_view name) {
  for (size_t i = 0; i < SaveStateFields.size(); ++i)
    if (name == SaveStateFields[i].name) return static_cast<int>(i);
  return -1;
}
