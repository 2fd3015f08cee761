/*
 * Holds the player's progress in one SaveState, `state`, and moves it between memory, the
 * preference store and cloud upload requests. Game code changes the record through small methods,
 * many of which end in Save; Save encodes the record with Serializer and puts the text under
 * SaveKey, and Flush asks the store to write itself out. While a Transaction is open both calls
 * only leave a mark, and the end of the outermost one does the work once. Awake must have claimed
 * the instance and loaded the record first, and the pause and quit hooks write only for that
 * instance. Score, level and quest methods reach their fields through pointers from Mode, so one
 * body serves both game modes.
 */
#include "Managers/SaveManager.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Managers/Save/Serializer.h"
#include "_Base/SingleInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/LimitedRead.h"
#include "engine/platform/PreferenceStore.h"

using namespace qf;

SaveManager* SaveManager::instance = nullptr;

namespace {

constexpr int SeasonalTiers = 30;

// Balances and counters stay within int's range: a credit past the top leaves the largest value (a
// wrapped balance would turn a rich player's record negative), a debit past the bottom the least.
using Mathf::SaturatingAdd;
// Goes through unsigned arithmetic because negating INT_MIN as an int is undefined. 50 becomes
// 2^32 - 50, which converts back to -50; INT_MIN comes back unchanged.
int WrappingNegate(int a) { return static_cast<int>(0u - static_cast<uint32_t>(a)); }
// The subtract operations add the negated amount; INT_MIN negates to itself and would pass any
// balance check, so it is refused.
bool Negatable(int a) { return a != std::numeric_limits<int>::min(); }

// Bit `bit` of a 32-bit set; the bit number is taken mod 32 (so no shift is ever out of range).
int Bit(int bit) { return static_cast<int>(1u << (static_cast<unsigned>(bit) & 31u)); }
// Compared with zero rather than tested for a positive value, because bit 31 gives a negative int.
bool HasBit(int set, int bit) { return (set & Bit(bit)) != 0; }

bool InSlots(const std::vector<int>* slots, int index) {
  return slots && index >= 0 && static_cast<size_t>(index) < slots->size();
}

}  // namespace

SaveState SaveManager::CreateNewSave(std::string_view systemLanguage) {
  SaveState s;
  s.noAds = false;
  s.skinsOwned = 1;
  s.environmentsOwned = 1;
  s.level = 1;
  s.activeQuestIdsJumper = std::vector<int>{0, 1, 2};
  s.gamesInRowDoneJumper = std::vector<int>{0, 0, 0};
  // Bits 0, 1 and 2 (1 + 2 + 4), matching the ids just put in the slots.
  // RandomizeAndSetNewActiveQuest skips ids whose bit is set, so the starting quests are not drawn
  // a second time.
  s.quests0to31 = 7;
  s.levelDropper = 1;
  s.activeQuestIdsDropper = std::vector<int>{0, 1, 2};
  s.gamesInRowDoneDropper = std::vector<int>{0, 0, 0};
  s.quests0to31Dropper = 7;
  s.lastDailyRewardOption = -1;
  s.lastKeysChestOpenDay = -1;
  s.sounds = true;
  s.music = true;
  s.alerts = true;
  // False only for exactly "Polish"; any other text, an empty one included, gives true.
  s.language = systemLanguage != "Polish";
  return s;
}

// Brings a stored record to the form the quest methods expect, in place. Each step tests for what
// is missing, so a second run changes nothing.
void SaveManager::MigrateOldSaves(SaveState& s) {
  if (!s.tutorialDone && s.highscore > 0) s.tutorialDone = true;
  // Absence, not emptiness, selects the copy from the separate numbered fields. An array element
  // that is present but has no items reads as an empty array, so it skips this step and is padded
  // below.
  if (!s.activeQuestIdsJumper) {
    s.activeQuestIdsJumper = std::vector<int>{s.activeQuestId0, s.activeQuestId1, s.activeQuestId2};
    s.gamesInRowDoneJumper =
        std::vector<int>{s.gamesInRowDone0, s.gamesInRowDone1, s.gamesInRowDone2};
  }
  // Without dropper slots the mode gets the starting level, slots and quest mask that
  // CreateNewSave gives it.
  if (!s.activeQuestIdsDropper) {
    s.levelDropper = 1;
    s.activeQuestIdsDropper = std::vector<int>{0, 1, 2};
    s.gamesInRowDoneDropper = std::vector<int>{0, 0, 0};
    s.quests0to31Dropper = 7;
  }
  // A hand-edited or older record may hold slot arrays of another length; the quests read
  // exactly three slots (an id past the catalogue is checked where the catalogue is known).
  const auto threeSlots = [](std::optional<std::vector<int>>& slots, int fill) {
    // An absent array becomes an empty one, which resize then fills. With fill -1, {4} becomes {4,
    // -1, -1}; a longer {4, 5, 6, 7} is cut to {4, 5, 6}.
    if (!slots) slots.emplace();
    slots->resize(3, fill);
  };
  // -1 marks a slot without a quest, the same value RandomizeAndSetNewActiveQuest stores when
  // nothing is left to draw. Counters are padded with 0.
  threeSlots(s.activeQuestIdsJumper, -1);
  threeSlots(s.gamesInRowDoneJumper, 0);
  threeSlots(s.activeQuestIdsDropper, -1);
  threeSlots(s.gamesInRowDoneDropper, 0);
  if (s.playedSeconds < 0) s.playedSeconds = 0;
}

void SaveManager::MigrateOldSaves() { MigrateOldSaves(state); }

// ---- settings that save ----

void SaveManager::SetNoAds(bool value) {
  state.noAds = value;
  // true also requests a cloud upload; the seasonal setters below pass false and only update the
  // store.
  Save(true);
}

void SaveManager::SetCurrentSeasonalEventLevel(int level) {
  state.currentSeasonalEventLevel = level;
  Save(false);
}

void SaveManager::SetCurrentSeasonalEventPickupsCount(int count) {
  state.currentSeasonalEventPickupsCount = count;
  Save(false);
}

// ---- high scores ----

std::optional<SaveManager::ModeFields> SaveManager::Mode(GameMode gameMode) {
  // The pointers aim into `state` itself, so writing through them changes the record. The
  // initialisers are positional, and several share a type: swapping two of them would still
  // compile and mix up the fields.
  switch (gameMode) {
    case GameMode::jumper:
      return ModeFields{&state.highscore,
                        &state.level,
                        &state.questsDoneCount,
                        &state.activeQuestIdsJumper,
                        &state.gamesInRowDoneJumper,
                        &state.quests0to31,
                        &state.quests32to63};
    case GameMode::dropper:
      return ModeFields{&state.dropperHighscore,       &state.levelDropper,
                        &state.questsDoneCountDropper, &state.activeQuestIdsDropper,
                        &state.gamesInRowDoneDropper,  &state.quests0to31Dropper,
                        &state.quests32to63Dropper};
  }
  return std::nullopt;
}

// The result's pointers are not const even here, so const callers must only read through them.
std::optional<SaveManager::ModeFields> SaveManager::Mode(GameMode gameMode) const {
  return const_cast<SaveManager*>(this)->Mode(gameMode);
}

int SaveManager::GetHighscore(GameMode gameMode) const {
  const auto mode = Mode(gameMode);
  return mode ? *mode->highscore : -1;
}

void SaveManager::SetHighscore(GameMode gameMode, int score) {
  // Set before the mode is looked up, so even a score for an unlisted mode marks the tutorial as
  // done. The score replaces the old one even when it is lower; comparing them is up to the
  // caller.
  state.tutorialDone = true;
  if (const auto mode = Mode(gameMode)) *mode->highscore = score;
  Save(true);
}

// ---- currencies ----

int* SaveManager::Field(Currency currency) {
  switch (currency) {
    case Currency::coins:
      return &state.coins;
    case Currency::gems:
      return &state.gems;
  }
  return nullptr;
}

int SaveManager::GetCurrency(Currency currency) const {
  const int* field = const_cast<SaveManager*>(this)->Field(currency);
  return field ? *field : -1;
}

int SaveManager::AddCurrency(Currency currency, int ammount) {
  int result = -1;
  if (int* field = Field(currency)) result = *field = SaturatingAdd(*field, ammount);
  // Small coin gains stay in memory until some later save: +49 coins writes nothing, +50 does. Gem
  // changes and coin debits are saved at once, with a cloud request.
  if (currency == Currency::gems || ammount >= 50 || ammount < 0) Save(true);
  return result;
}

bool SaveManager::SubtractCurrency(Currency currency, int ammount) {
  // With 30 coins, taking 30 leaves 0 and taking 31 is refused with nothing changed or saved. An
  // unlisted currency reads as -1, so amounts from 0 up are refused for it too.
  if (!Negatable(ammount) || GetCurrency(currency) < ammount) return false;
  AddCurrency(currency, WrappingNegate(ammount));
  return true;
}

// ---- session effects ----

int* SaveManager::Field(SessionEffect effect) {
  switch (effect) {
    case SessionEffect::Booster:
      return &state.boostCount;
    case SessionEffect::Magnet:
      return &state.magnetCount;
    case SessionEffect::DoubleCoins:
      return &state.doubleCoinsCount;
  }
  return nullptr;
}

int SaveManager::GetSessionEffect(SessionEffect effect) const {
  const int* field = const_cast<SaveManager*>(this)->Field(effect);
  return field ? *field : -1;
}

int SaveManager::AddSessionEffect(SessionEffect effect, int ammount) {
  int* count = Field(effect);
  int result = -1;
  if (count) result = *count = SaturatingAdd(*count, ammount);
  // Unlike AddCurrency, this saves whatever the amount, but without a cloud request.
  Save(false);
  return result;
}

bool SaveManager::SubtractSessionEffect(SessionEffect effect, int ammount) {
  if (!Negatable(ammount) || GetSessionEffect(effect) < ammount) return false;
  AddSessionEffect(effect, WrappingNegate(ammount));
  return true;
}

// ---- skins and environments ----

int* SaveManager::ActiveSkinField(PacketType type) {
  switch (type) {
    case PacketType::player:
      return &state.skinActive;
    case PacketType::environment:
      return &state.environmentActive;
  }
  return nullptr;
}

int SaveManager::GetActiveSkin(PacketType type) const {
  const int* field = const_cast<SaveManager*>(this)->ActiveSkinField(type);
  return field ? *field : -1;
}

void SaveManager::SetActiveSkin(PacketType type, int id) {
  // The id is stored without consulting IsSkinOwned, so a caller that needs an owned skin checks
  // first.
  if (int* field = ActiveSkinField(type)) *field = id;
  Save(false);
}

bool SaveManager::IsSkinOwned(PacketType type, int id) const {
  switch (type) {
    case PacketType::player:
      // Player skins span two masks: id 5 is bit 5 of skinsOwned, id 35 is bit 3 of
      // skinsOwned32to63. UnlockSkin has to split ids the same way, or an unlocked skin would not
      // read as owned.
      return id < 32 ? HasBit(state.skinsOwned, id) : HasBit(state.skinsOwned32to63, id - 32);
    case PacketType::environment:
      return HasBit(state.environmentsOwned, id);
  }
  return false;
}

void SaveManager::UnlockSkin(PacketType type, int id) {
  switch (type) {
    case PacketType::player:
      if (id < 32)
        state.skinsOwned |= Bit(id);
      else
        state.skinsOwned32to63 |= Bit(id - 32);
      break;
    case PacketType::environment:
      state.environmentsOwned |= Bit(id);
      break;
  }
  Save(true);
  // Writes the store out now instead of leaving the unlock to a later flush. Inside a Transaction
  // this waits for its end.
  Flush();
}

// ---- quests ----

std::vector<int>* SaveManager::ActiveQuestIds(GameMode gameMode) {
  const auto mode = Mode(gameMode);
  // Either the mode or the array inside its optional can be missing, and both give null. The
  // pointer aims into `state`, so use it at once and do not keep it across a change of record.
  return mode && *mode->activeQuestIds ? &**mode->activeQuestIds : nullptr;
}

std::vector<int>* SaveManager::GamesInRowDone(GameMode gameMode) {
  const auto mode = Mode(gameMode);
  return mode && *mode->gamesInRowDone ? &**mode->gamesInRowDone : nullptr;
}

bool SaveManager::IsQuestCompletedOrStarted(int questId, GameMode gameMode) const {
  const auto mode = Mode(gameMode);
  // An unlisted mode counts as having its quests taken, so nothing is drawn for it. The upper mask
  // needs no subtraction, as HasBit takes the bit number mod 32: id 40 tests bit 8 of
  // quests32to63.
  return !mode || HasBit(questId < 32 ? *mode->quests0to31 : *mode->quests32to63, questId);
}

// Tries the groups in order and draws from the first that has an open quest: with 0 and 1 taken in
// {0, 1}, {2, 3}, {4}, the result is 2 or 3. Marking the drawn id as started in the same call
// keeps the next draw from repeating it. With no open quest the result is -1 and the slot is
// emptied.
int SaveManager::RandomizeAndSetNewActiveQuest(int index,
                                               const std::vector<std::vector<int>>& allQuestIDs,
                                               GameMode gameMode) {
  int result = -1;
  for (const std::vector<int>& group : allQuestIDs) {
    std::vector<int> open;
    for (int id : group)
      if (!IsQuestCompletedOrStarted(id, gameMode)) open.push_back(id);
    if (!open.empty()) {
      // The index must stay below open.size(), so this relies on Range leaving out its upper
      // bound.
      result = open[static_cast<size_t>(Random::Default().Range(0, static_cast<int>(open.size())))];
      break;
    }
  }
  std::vector<int>* slots = ActiveQuestIds(gameMode);
  // With an index outside the slots nothing is stored or marked as started, but the drawn id is
  // still returned.
  if (InSlots(slots, index)) {
    (*slots)[static_cast<size_t>(index)] = result;
    // Slots exist only for a listed mode.
    if (result != -1) {
      const auto mode = Mode(gameMode);
      (result < 32 ? *mode->quests0to31 : *mode->quests32to63) |= Bit(result);
    }
  }
  Save(true);
  return result;
}

void SaveManager::ResetQuests(const std::vector<std::vector<int>>& allQuestIDs, GameMode gameMode) {
  // The slot calls below each call Save(true), which only leaves a mark while this object lives.
  // Its destructor turns them into one write and one flush, unless an outer transaction is still
  // open.
  Transaction newLine(this);
  // The masks must be cleared before the draws below, which would otherwise skip the quests
  // already done.
  if (const auto mode = Mode(gameMode)) {
    *mode->quests0to31 = 0;
    *mode->quests32to63 = 0;
    *mode->questsDoneCount = 0;
  }
  for (int slot = 0; slot < 3; ++slot) CleanGamesInRowDone(slot, gameMode);
  // Each draw sees the bits set by the one before, so the slots get different quests while open
  // ones remain.
  for (int slot = 0; slot < 3; ++slot) RandomizeAndSetNewActiveQuest(slot, allQuestIDs, gameMode);
  Save(true);
}

std::optional<std::vector<int>> SaveManager::GetActiveQuestIDs(GameMode gameMode) const {
  // Hands out a copy, so a caller's changes do not reach the record.
  if (const auto mode = Mode(gameMode)) return *mode->activeQuestIds;
  return std::nullopt;
}

std::optional<std::vector<int>> SaveManager::GetGamesInRowDone(GameMode gameMode) const {
  if (const auto mode = Mode(gameMode)) return *mode->gamesInRowDone;
  return std::nullopt;
}

int SaveManager::IncrementGamesInRowDone(int index, GameMode gameMode) {
  int result = -1;
  std::vector<int>* counters = GamesInRowDone(gameMode);
  if (InSlots(counters, index)) {
    int& c = (*counters)[static_cast<size_t>(index)];
    result = c = SaturatingAdd(c, 1);
  }
  Save(true);
  return result;
}

bool SaveManager::CleanGamesInRowDone(int index, GameMode gameMode) {
  bool done = false;
  std::vector<int>* counters = GamesInRowDone(gameMode);
  if (InSlots(counters, index)) {
    (*counters)[static_cast<size_t>(index)] = 0;
    done = true;
  }
  Save(true);
  return done;
}

int SaveManager::GetQuestsDoneCount(GameMode gameMode) const {
  const auto mode = Mode(gameMode);
  return mode ? *mode->questsDoneCount : -1;
}

int SaveManager::IncrementQuestsDoneCount(GameMode gameMode) {
  const auto mode = Mode(gameMode);
  // Changes memory only, unlike IncrementGamesInRowDone; the new count is stored by whichever Save
  // comes next. IncrementLevel works the same way.
  return mode ? *mode->questsDoneCount = SaturatingAdd(*mode->questsDoneCount, 1) : -1;
}

int SaveManager::GetLevel(GameMode gameMode) const {
  const auto mode = Mode(gameMode);
  return mode ? *mode->level : -1;
}

int SaveManager::IncrementLevel(GameMode gameMode) {
  const auto mode = Mode(gameMode);
  return mode ? *mode->level = SaturatingAdd(*mode->level, 1) : -1;
}

// ---- cards ----

bool SaveManager::IsCardOwned(int id) const { return HasBit(state.cards, id); }

void SaveManager::UnlockCard(int id) {
  // Cards have a single mask, so ids must lie in 0 to 31; 32 would fold onto bit 0.
  state.cards |= Bit(id);
  Save(true);
  Flush();
}

// ---- seasonal events ----

bool SaveManager::IsSeasonalRewardClaimed(int id) const {
  return state.currentSeasonalEventClaimedRewards.contains(id);
}

bool SaveManager::ClaimSeasonalReward(int id) {
  // At level 3 the ids 0, 1 and 2 can be claimed and 3 is refused.
  if (id >= state.currentSeasonalEventLevel) return false;
  // insert tells whether the id was new, so one lookup both tests and records the claim. A
  // repeated claim returns false without saving.
  if (!state.currentSeasonalEventClaimedRewards.insert(id).second) return false;
  Save(false);
  return true;
}

void SaveManager::ClearSeasonalRewardsClaimed() {
  // Changes memory only; the next Save stores the emptied set.
  state.currentSeasonalEventClaimedRewards.clear();
}

int SaveManager::GetLowestNotClaimedSeasonalReward() const {
  // Finds the first gap, not the number of claims: with 0, 1 and 3 claimed the answer is 2. The
  // event level is not consulted, so the tier returned may not be claimable yet.
  for (int tier = 0; tier < SeasonalTiers; ++tier)
    if (!state.currentSeasonalEventClaimedRewards.contains(tier)) return tier;
  return -1;
}

bool SaveManager::IsSeasonalEventEnded(const std::string& id) const {
  return state.endedSeasonalEvents.contains(id);
}

void SaveManager::AddEndedSeasonalEvent(const std::string& id) {
  state.endedSeasonalEvents.insert(id);
  Save(false);
}

// ---- storage ----

std::string SaveManager::UnreadableCopyKey(int n) {
  // The first copy has the plain key; later ones are numbered from 2, as in ".2" and ".3".
  return n <= 1 ? std::string(UnreadableKey) : std::string(UnreadableKey) + "." + std::to_string(n);
}

void SaveManager::Load() {
  PreferenceStore& store = PreferenceStore::Main();
  // Texts kept inside the store by earlier versions are read and written with every save.
  std::vector<std::string> keptInStore;
  // Keys are gathered before any is deleted, so the walk over the entries does not run while the
  // store changes.
  for (const auto& [key, value] : store.Entries())
    if (key == UnreadableKey || key.starts_with(std::string(UnreadableKey) + "."))
      keptInStore.push_back(key);
  for (const std::string& key : keptInStore) {
    const std::string kept = store.KeepAside(UnreadableKey, store.GetString(key));
    // An empty name means no copy was made outside the store, so the entry must stay: deleting it
    // would lose the text.
    if (kept.empty()) break;
    store.DeleteKey(key);
    Log::Info("Kept unreadable save text \"" + key + "\" moved out of the preferences as \"" +
              kept + "\"");
  }
  bool wasStored = store.HasKey(SaveKey);
  if (wasStored) {
    std::string text = store.GetString(SaveKey);
    try {
      // Raised as SerializeError before any parsing, so an oversized text takes the same path as a
      // malformed one: kept, logged and replaced by a new record.
      if (text.size() > ReadLimit::SaveRecord)
        throw SerializeError("it holds " + std::to_string(text.size()) + " bytes, more than the " +
                             DescribeSize(ReadLimit::SaveRecord) + " a save record may hold");
      state = Serializer::Deserialize<SaveState>(text);
      // The migrated record is not written back here; the next Save stores it.
      MigrateOldSaves();
      return;
    } catch (const SerializeError& e) {
      // The text is kept, never overwritten by the new record nor by a later unreadable
      // text, so support can still recover it; inside the store only when no file can hold it.
      std::string kept = store.KeepAside(UnreadableKey, text);
      if (kept.empty()) {
        // Searches for the first free name so that earlier copies survive: with the plain key and
        // ".2" taken, the text goes to ".3".
        int n = 1;
        while (store.HasKey(UnreadableCopyKey(n))) ++n;
        kept = UnreadableCopyKey(n);
        store.SetString(kept, text);
      }
      Log::Error(std::string("Stored save could not be read (") + e.what() + "); kept it as \"" +
                 kept + "\" and starting a new one.");
    }
  }
  // Reached when nothing was stored or the text could not be read. The Save that follows
  // overwrites SaveKey, which is why the unreadable text had to be copied first.
  state = CreateNewSave(Application::SystemLanguage());
  Save(false);
  if (!wasStored) Log::Info("No save file found, creating a new one!");
}

void SaveManager::Save(bool saveToCloud) {
  // Memory still holds the old progress after ResetSave, and a save from the pause or quit hook
  // would bring the deleted record back.
  if (recordDeleted) return;
  if (transactionDepth > 0) {
    transactionPending = true;
    // One request for the cloud is enough for the whole transaction; a later Save(false) does not
    // cancel it.
    transactionCloud = transactionCloud || saveToCloud;
    return;
  }
  // Moved forward before each stage, so the error message names the one that threw.
  const char* step = "encoding the progress";
  try {
    const std::string text = GetSaveString();
    ++counts.encodes;
    step = "storing the progress";
    PreferenceStore::Main().SetString(SaveKey, text);
    ++counts.storeWrites;
    step = "asking for its cloud copy";
    // Comes after the store write, so a write that throws raises no upload request.
    if (saveToCloud) {
      ++counts.uploadRequests;
      OnUploadRequested.Raise();
    }
  } catch (const std::exception& e) {
    // The game carries on; the store keeps what it held before a failed write.
    Log::Error(std::string("Saving failed while ") + step + ": " + e.what());
  }
}

std::string SaveManager::GetSaveString() const { return Serializer::Serialize(state); }

void SaveManager::LoadSaveString(const std::string& data) {
  // Deserialize throws before the assignment, so bad text leaves the current record as it was and
  // the error reaches the caller. Unlike Load, this does not migrate the record.
  state = Serializer::Deserialize<SaveState>(data);
  Save(false);
}

void SaveManager::EnsureSave() {
  Save(false);
  Flush();
}

void SaveManager::ResetSave() {
  PreferenceStore::Main().DeleteKey(SaveKey);
  // Set before the listeners run, so a Save made by one of them is dropped as well.
  recordDeleted = true;
  OnRecordReplaced.Raise();
}

SaveManager::Transaction::Transaction(SaveManager* manager) : save(manager) {
  // Transactions nest by depth, and only the one that brings it back to 0 commits. A null manager
  // makes the object do nothing; any other must outlive it.
  if (save) ++save->transactionDepth;
}

SaveManager::Transaction::~Transaction() {
  if (save && --save->transactionDepth == 0) save->Commit();
}

void SaveManager::Commit() {
  // A Save or a bare Flush sets the mark, and either leads to a fresh encode and a flush. A
  // transaction with neither writes nothing.
  if (!transactionPending) return;
  const bool cloud = transactionCloud;
  // Cleared before Save runs, because an upload listener may open a Transaction of its own, whose
  // end would otherwise find the old marks and save again.
  transactionPending = transactionCloud = false;
  Save(cloud);
  Flush();
}

void SaveManager::Flush() {
  if (transactionDepth > 0) {
    transactionPending = true;  // the transaction's end writes to disk
    return;
  }
  // Counts attempts, including those where the store throws.
  ++counts.flushes;
  try {
    PreferenceStore::Main().Save();
  } catch (...) {
    // The store keeps its content in memory and writes it with the next flush.
  }
}

// ---- engine calls ----

void SaveManager::Awake() {
  // Only the object that wins the claim loads a record.
  if (ClaimInstance(instance, this)) Load();
}

void SaveManager::AddPlayTime(double seconds) {
  // Negated so that NaN is refused too: it fails every comparison, and a test for seconds <= 0.0
  // would let it through.
  if (!(seconds > 0.0)) return;
  unsavedPlay += seconds;
  // Only whole seconds enter the record and the rest waits in unsavedPlay: two calls with 0.6 add
  // one second on the second call and carry about 0.2.
  const double whole = std::floor(unsavedPlay);
  if (whole < 1.0) return;
  unsavedPlay -= whole;
  // Added as double so that a total near the top of int's range cannot overflow; from there on it
  // stays at INT_MAX.
  const double total = static_cast<double>(state.playedSeconds) + whole;
  state.playedSeconds = total >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                 : static_cast<int>(total);
}

void SaveManager::Update() {
  // Play time grows in memory only and reaches the store with the next Save. A duplicate or a
  // paused game adds none.
  if (instance == this && !appPaused) AddPlayTime(Time::UnscaledDeltaTime());
  if (!Input::GetKeyDown(KeyCode::P)) return;
  if (state.activeQuestIdsJumper)
    for (int id : *state.activeQuestIdsJumper) Log::Info(std::to_string(id));
}

void SaveManager::OnApplicationPause(bool paused) {
  // Set before the early return, so that Update stops counting play time as soon as the pause
  // begins.
  appPaused = paused;
  // A duplicate waiting for its destruction holds no loaded record: it must never write one.
  if (paused || instance != this) return;
  Save(true);
  Flush();
}

void SaveManager::OnApplicationQuit() {
  if (instance != this) return;
  Save(true);
  Flush();
}

void SaveManager::OnDestroy() { ReleaseInstance(instance, this); }
