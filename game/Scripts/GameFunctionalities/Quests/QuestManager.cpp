/*
 * Counts what a run collects for the three active quests and judges them when the run's summary is
 * raised. TriggerQuest feeds the counts; OnGameFinished passes each filled slot through Judge to
 * EndQuestGame, which moves the saved streak on and, when a quest is done, calls SetNewQuest for
 * the level step and the next quest. Configure must come before Awake and Start, which derive the
 * quests per level, the id lists and the active slots from its data.
 */
#include "GameFunctionalities/Quests/QuestManager.h"

#include "GameFunctionalities/Quests/QuestCatalogue.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/Quests/LevelPopup.h"
#include "_Base/SingleInstance.h"
#include "engine/core/Log.h"

QuestManager* QuestManager::instance = nullptr;

namespace {
GameMode Mode() { return GameManager::CurrentGameMode(); }
}  // namespace

// Must not run once Start has filled the slots: activeQuests points into allQuests, and assigning
// the vector can leave those pointers dangling.
void QuestManager::Configure(const QuestLine& line) {
  levelsForQuestline = line.levelsForQuestline;
  smallReward1 = line.smallReward1;
  smallReward2 = line.smallReward2;
  smallReward3 = line.smallReward3;
  mainLevelReward = line.mainLevelReward;
  allQuests = line.allQuests;
  scoreInBetweenOneSideRange = line.scoreInBetweenOneSideRange;
  coinsInBetweenOneSideRange = line.coinsInBetweenOneSideRange;
  othersInBetweenOneSideRange = line.othersInBetweenOneSideRange;
  coinsRewardTitle = line.coinsRewardTitle;
  gemsRewardTitle = line.gemsRewardTitle;
  questsPerLevel = levelsForQuestline > 0 ? QuestsCount() / levelsForQuestline : 0;
}

void QuestManager::Awake() {
  ClaimInstance(instance, this);
  activeQuests = {nullptr, nullptr, nullptr};
  resourceAmmounts = {0, 0, 0};
  // A catalogue shorter than levelsForQuestline is refused when read; 0 here means no quest line
  // (nothing levels up) rather than a division by zero.
  questsPerLevel = levelsForQuestline > 0 ? QuestsCount() / levelsForQuestline : 0;
}

void QuestManager::Start() {
  // Groups the ids by difficulty for the save, which gets them when it has to choose new quests.
  for (auto& ids : allQuestIDs) ids.clear();
  for (const QuestSO& q : allQuests) {
    const int d = static_cast<int>(q.difficulty);
    if (d >= 0 && d < 3) allQuestIDs[static_cast<size_t>(d)].push_back(q.id);
  }
  FillQuests();
  if (gameManager) summaryListener = gameManager->OnSummary.Add(this, [this] { OnGameFinished(); });
}

void QuestManager::OnDestroy() {
  // Unsubscribes because the listener captures `this` and would otherwise call into a destroyed
  // object.
  if (gameManager && summaryListener) gameManager->OnSummary.Remove(summaryListener);
  summaryListener = 0;
  ReleaseInstance(instance, this);
}

int QuestManager::ResourceAmmount(int slot) const {
  return slot >= 0 && slot < 3 ? resourceAmmounts[static_cast<size_t>(slot)] : 0;
}

float QuestManager::ExpFactor() const {
  if (questsPerLevel <= 0) return 0.f;
  const int done = saveManager.GetQuestsDoneCount(Mode());
  // % keeps the sign in C++, so the second step lifts a negative count into range. With 5 quests
  // per level, 7 done gives 2 and a factor of 0.4.
  const int inLevel = ((done % questsPerLevel) + questsPerLevel) % questsPerLevel;
  return static_cast<float>(inLevel) / static_cast<float>(questsPerLevel);
}

void QuestManager::TriggerQuest(QuestResourceType resource, int newAmmount) {
  for (size_t i = 0; i < 3; ++i) {
    const QuestSO* q = activeQuests[i];
    if (!q || q->questResourceType != resource) continue;
    const int a = resourceAmmounts[i];
    // An unchanged amount is skipped, which also avoids logging it again.
    if (newAmmount == a) continue;
    // The addition is unsigned so that a count at the int maximum wraps instead of overflowing.
    resourceAmmounts[i] =
        newAmmount == -1 ? static_cast<int>(static_cast<unsigned>(a) + 1u) : newAmmount;
    if (resource != QuestResourceType::score && resource != QuestResourceType::coins)
      qf::Log::Info(std::string("Resource ") + QuestResourceTypeName(resource));
  }
}

void QuestManager::OnGameFinished() {
  // Both lists are rebuilt per summary; index i in one belongs to index i in the other.
  completedQuests.clear();
  completedGamesInRow.clear();
  Judge();
  // Raised after Judge has returned and its transaction has closed. If slots 0 and 2 complete and
  // slot 1 only advances, the order is 2, 0, 1.
  OnQuestsCompleted.Raise(
      std::vector<const QuestSO*>(completedQuests.begin(), completedQuests.end()),
      std::vector<int>(completedGamesInRow.begin(), completedGamesInRow.end()));
}

void QuestManager::Judge() {
  // The run's whole judgement (streaks, done counts, levels with their rewards, new quests) is one
  // write, on disk when this returns: in the frame of the summary, before the strip or a level
  // popup has drawn anything.
  SaveManager::Transaction judgement(&saveManager);
  for (int i = 0; i < 3; ++i) {
    const QuestSO* q = activeQuests[static_cast<size_t>(i)];
    if (!q) continue;
    const int c = resourceAmmounts[static_cast<size_t>(i)];
    const int t = q->targetResourceAmmount;
    // The allowed distance to either side of the target, used only by inBetween: target 100 with
    // range 10 accepts 90 to 110.
    const int r = q->questResourceType == QuestResourceType::score   ? scoreInBetweenOneSideRange
                  : q->questResourceType == QuestResourceType::coins ? coinsInBetweenOneSideRange
                                                                     : othersInBetweenOneSideRange;
    switch (q->questAmmountRequirement) {
      case QuestAmmountRequirement::greater:
        EndQuestGame(i, c >= t);
        break;
      case QuestAmmountRequirement::equal:
        EndQuestGame(i, c == t);
        break;
      case QuestAmmountRequirement::less:
        EndQuestGame(i, c <= t);
        break;
      case QuestAmmountRequirement::inBetween:
        // In 64 bits: a band near the ends of the int range must not wrap.
        EndQuestGame(i, static_cast<int64_t>(t) - r <= c && c <= static_cast<int64_t>(t) + r);
        break;
    }
  }
}

// Moves one slot's streak on. With gamesInRow 3, the first two successes in a row only report
// streaks 1 and 2, the third completes the quest, and a failed run in between clears the streak.
void QuestManager::EndQuestGame(int questIndex, bool completed) {
  SaveManager* save = &saveManager;
  if (questIndex < 0 || questIndex > 2) return;
  const QuestSO* q = activeQuests[static_cast<size_t>(questIndex)];
  if (!completed) {
    save->CleanGamesInRowDone(questIndex, Mode());
    return;
  }
  const int s = save->IncrementGamesInRowDone(questIndex, Mode());
  if (!q) return;
  if (s >= q->gamesInRow) {
    completedQuests.push_front(q);
    completedGamesInRow.push_front(s);
    // Must precede SetNewQuest, which reads the done count to decide on a level. The streak is
    // cleared too, so the slot's next quest does not inherit it.
    save->IncrementQuestsDoneCount(Mode());
    save->CleanGamesInRowDone(questIndex, Mode());
    SetNewQuest(questIndex);
  } else {
    completedQuests.push_back(q);
    completedGamesInRow.push_back(s);
  }
}

// Expects the done count to be raised already: with 5 quests per level, a count of 5 or 10 brings
// a level, but so would a count of 0.
void QuestManager::SetNewQuest(int questIndex) {
  SaveManager* save = &saveManager;
  const int n = save->GetQuestsDoneCount(Mode());
  if (questsPerLevel > 0 && n % questsPerLevel == 0) {
    const int level = save->IncrementLevel(Mode());
    CollectLevelReward(level);
  }
  // Only the save gets the new choice. activeQuests stays as it is, so the slots still to be
  // judged keep this run's quests.
  const std::vector<std::vector<int>> ids(allQuestIDs.begin(), allQuestIDs.end());
  // "At least": a catalogue that shrank since the count was saved still ends the line.
  if (n >= QuestsCount())
    save->ResetQuests(ids, Mode());
  else
    save->RandomizeAndSetNewActiveQuest(questIndex, ids, Mode());
}

void QuestManager::FillQuests() {
  const std::optional<std::vector<int>> ids = saveManager.GetActiveQuestIDs(Mode());
  if (!ids) return;
  for (size_t i = 0; i < 3 && i < ids->size(); ++i) {
    const int id = (*ids)[i];
    // A filled slot is left alone, so a second call cannot swap a quest in the middle of a run.
    if (activeQuests[i] || id < 0 || id >= QuestsCount()) continue;
    activeQuests[i] = &allQuests[static_cast<size_t>(id)];
  }
}

const LevelReward* QuestManager::RewardForSlot(int slot) const {
  switch (slot) {
    case 0:
      return &mainLevelReward;
    case 1:
      return &smallReward1;
    case 2:
      return &smallReward2;
    case 3:
      return &smallReward3;
    default:
      return nullptr;
  }
}

const LevelReward* QuestManager::GetLevelReward(int level) const {
  if (levelsForQuestline <= 0) return nullptr;
  // With 4 levels per line, levels 1 and 5 give the main reward and levels 2 to 4 the small ones;
  // level 0 gives slot -1 and so nullptr.
  return RewardForSlot((level - 1) % levelsForQuestline);
}

std::string QuestManager::GetRewardTitle(const LevelReward& reward, int level) const {
  // Uses the same calculation as CollectLevelReward, so the title shows the amount that is
  // credited.
  const auto [amount, currency] = reward.GetReward(level, levelsForQuestline);
  const qf::LocalizedString& title =
      currency == Currency::coins ? coinsRewardTitle : gemsRewardTitle;
  return title.GetLocalizedString({std::to_string(amount)}) + "!";
}

void QuestManager::CollectLevelReward(int level) {
  if (levelsForQuestline <= 0) return;
  const LevelReward* current = RewardForSlot((level - 1) % levelsForQuestline);
  // The slot of level + 1: at level 4 of a 4-level line the current slot is 3 and the next is 0,
  // the main reward.
  const LevelReward* next = RewardForSlot(level % levelsForQuestline);
  if (!current) return;
  {
    // Inside the summary's judgement this joins its write; alone it is a write of its own.
    SaveManager::Transaction reward(&saveManager);
    const auto [amount, currency] = current->GetReward(level, levelsForQuestline);
    vault.AddCurrencyUntold(currency, amount);
    saveManager.Save(false);  // small coin amounts too
  }
  // Opened after the block has closed the reward's transaction. The credit does not depend on the
  // popup being there.
  if (LevelPopup* popup = PopupsCanvas::LevelPopup())
    popup->Show(*this, level, *current, next ? *next : *current);
}
