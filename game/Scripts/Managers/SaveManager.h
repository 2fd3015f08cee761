#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Managers/Save/SaveState.h"
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Sole owner of the player's SaveState and the only way to read or change persistent progress.
// One per app, on the boot scene; published in `instance` from Awake (which also loads the
// record), so every other part may use it from its first frame on.
//
// Save levels: local = encode the whole record and store it under "save" in the main preference
// store; cloud = then raise OnUploadRequested (the services manager listens and uploads); flush =
// make the preference store write to disk now. Each operation below names the level it saves at;
// operations that name none do not save, and their change reaches storage with the next save of any
// kind (at the latest on resume or quit).
//
// An enum argument outside its declared values (an "unlisted value") gets the answer noted (-1,
// nullopt or false) and changes nothing, but the save still happens where the operation saves.
// A slot index outside the mode's slot array is treated the same way.
class SaveManager : public qf::Component {
 public:
  static SaveManager* instance;

  // Key of the stored record in the preference store.
  static constexpr const char* SaveKey = "save";
  // Name under which Load keeps stored text that did not decode, for support to recover: a file
  // of its own beside the preferences (PreferenceStore::KeepAside), never inside them. Each
  // unreadable text gets its own file: the first UnreadableKey, later ones UnreadableKey + ".2",
  // ".3", … (see UnreadableCopyKey); a kept copy is never overwritten. Earlier versions kept these
  // texts in the store under the same names; Load moves such keys out into their files.
  static constexpr const char* UnreadableKey = "save.unreadable";
  // Name of the n-th kept unreadable text, n from 1.
  static std::string UnreadableCopyKey(int n);

  SaveState state;

  // The record a first launch starts with. `systemLanguage` is the device's language name;
  // "Polish" selects Polish, anything else English.
  static SaveState CreateNewSave(std::string_view systemLanguage);
  // Brings a record decoded from an older version up to date; see the member of that name.
  static void MigrateOldSaves(SaveState& record);

  // Raised after a save that asked for the cloud stored the record, once per save (a transaction
  // raises it once at its end). The services manager listens and uploads GetSaveString(); with no
  // listener the save stays local.
  qf::Event<> OnUploadRequested;
  // Raised when ResetSave has deleted the stored record; the boot listens and reloads the app so
  // that the next Load creates a new one. The held record is stale from then on: this manager
  // stores nothing more (a save in the frames before the reload would bring the deleted record
  // back).
  qf::Event<> OnRecordReplaced;

  // What the manager has done to storage since it was created: encodes of the record, writes of
  // the text into the preference store, upload requests raised, and flushes asked of the store.
  struct StorageCounts {
    int encodes = 0;
    int storeWrites = 0;
    int uploadRequests = 0;
    int flushes = 0;
    bool operator==(const StorageCounts&) const = default;
    StorageCounts operator-(const StorageCounts& o) const {
      return {encodes - o.encodes, storeWrites - o.storeWrites, uploadRequests - o.uploadRequests,
              flushes - o.flushes};
    }
  };
  const StorageCounts& Counts() const { return counts; }

  // Settings (no save on set, except where noted).
  bool Sounds() const { return state.sounds; }
  void SetSounds(bool value) { state.sounds = value; }
  bool Music() const { return state.music; }
  void SetMusic(bool value) { state.music = value; }
  bool Alerts() const { return state.alerts; }
  void SetAlerts(bool value) { state.alerts = value; }
  bool IsLanguageEnglish() const { return state.language; }
  void SetIsLanguageEnglish(bool value) { state.language = value; }
  bool TutorialDone() const { return state.tutorialDone; }
  GameMode LastOpenedGameMode() const { return static_cast<GameMode>(state.lastOpenedGameMode); }
  void SetLastOpenedGameMode(GameMode mode) { state.lastOpenedGameMode = static_cast<int>(mode); }
  bool FerngrovePopupShown() const { return state.ferngrovePopupShown; }
  void SetFerngrovePopupShown(bool value) { state.ferngrovePopupShown = value; }
  bool NoAds() const { return state.noAds; }
  void SetNoAds(bool value);  // local + cloud
  int DailyRewardClaimDay() const { return state.dailyRewardClaimDay; }
  void SetDailyRewardClaimDay(int day) { state.dailyRewardClaimDay = day; }
  int LastDailyRewardOption() const { return state.lastDailyRewardOption; }
  void SetLastDailyRewardOption(int option) { state.lastDailyRewardOption = option; }
  int DailyOffer1ClaimDay() const { return state.dailyOffer1ClaimDay; }
  void SetDailyOffer1ClaimDay(int day) { state.dailyOffer1ClaimDay = day; }
  int DailyOffer2ClaimDay() const { return state.dailyOffer2ClaimDay; }
  void SetDailyOffer2ClaimDay(int day) { state.dailyOffer2ClaimDay = day; }
  const std::string& CurrentSeasonalEventId() const { return state.currentSeasonalEventId; }
  void SetCurrentSeasonalEventId(std::string id) { state.currentSeasonalEventId = std::move(id); }
  int CurrentSeasonalEventLevel() const { return state.currentSeasonalEventLevel; }
  void SetCurrentSeasonalEventLevel(int level);  // local
  int CurrentSeasonalEventPickupsCount() const { return state.currentSeasonalEventPickupsCount; }
  void SetCurrentSeasonalEventPickupsCount(int count);  // local
  int Keys() const { return state.keys; }
  void SetKeys(int keys) { state.keys = keys; }
  int LastKeysChestOpenDay() const { return state.lastKeysChestOpenDay; }
  void SetLastKeysChestOpenDay(int day) { state.lastKeysChestOpenDay = day; }
  // Whole seconds of real time played in the foreground, carried by the record (no save of its
  // own: each save stores what has been played so far). Counted every frame the app is not
  // paused, whatever the time scale.
  int PlayedSeconds() const { return state.playedSeconds; }
  // Adds `seconds` of real play; whole seconds go to the record, the rest waits for the next call.
  void AddPlayTime(double seconds);

  // High scores. SetHighscore marks the tutorial done and stores `score` whether or not it is
  // higher (the caller decides); local + cloud.
  int GetHighscore(GameMode gameMode) const;
  void SetHighscore(GameMode gameMode, int score);

  // Currencies. AddCurrency takes negative amounts too and returns the new balance; it saves
  // local + cloud for gems always, for coins only when ammount >= 50 or < 0 (run pickups credit
  // less and cost no encoding). SubtractCurrency debits only a covered amount, and refuses an
  // amount that has no negation (INT_MIN).
  int GetCurrency(Currency currency) const;
  int AddCurrency(Currency currency, int ammount);
  bool SubtractCurrency(Currency currency, int ammount);

  // Owned uses of the session effects. AddSessionEffect saves local.
  int GetSessionEffect(SessionEffect effect) const;
  int AddSessionEffect(SessionEffect effect, int ammount);
  bool SubtractSessionEffect(SessionEffect effect, int ammount);

  // Skins (player, ids 0..63) and environments (ids mod 32). SetActiveSkin saves local;
  // UnlockSkin saves local + cloud once, then flushes.
  int GetActiveSkin(PacketType type) const;
  void SetActiveSkin(PacketType type, int id);
  bool IsSkinOwned(PacketType type, int id) const;
  void UnlockSkin(PacketType type, int id);

  // Quest storage per mode. `allQuestIDs` holds one group of quest ids per difficulty, in the
  // order the draw tries them. Every mutator here saves local + cloud, except the two
  // Increment*Count/Level, which do not save; ResetQuests is one save for the whole new line.
  bool IsQuestCompletedOrStarted(int questId, GameMode gameMode) const;
  int RandomizeAndSetNewActiveQuest(int index, const std::vector<std::vector<int>>& allQuestIDs,
                                    GameMode gameMode);
  void ResetQuests(const std::vector<std::vector<int>>& allQuestIDs, GameMode gameMode);
  std::optional<std::vector<int>> GetActiveQuestIDs(GameMode gameMode) const;
  std::optional<std::vector<int>> GetGamesInRowDone(GameMode gameMode) const;
  int IncrementGamesInRowDone(int index, GameMode gameMode);
  bool CleanGamesInRowDone(int index, GameMode gameMode);
  int GetQuestsDoneCount(GameMode gameMode) const;
  int IncrementQuestsDoneCount(GameMode gameMode);
  int GetLevel(GameMode gameMode) const;
  int IncrementLevel(GameMode gameMode);

  // Cards (ids mod 32). UnlockCard saves local + cloud once, then flushes.
  bool IsCardOwned(int id) const;
  void UnlockCard(int id);

  // Seasonal events. ClaimSeasonalReward accepts only a tier already reached (id below the
  // current level) and then saves local; it answers true only when the claim is new, so a
  // caller pays a reward at most once. AddEndedSeasonalEvent saves local.
  bool IsSeasonalRewardClaimed(int id) const;
  bool ClaimSeasonalReward(int id);
  void ClearSeasonalRewardsClaimed();
  int GetLowestNotClaimedSeasonalReward() const;
  bool IsSeasonalEventEnded(const std::string& id) const;
  void AddEndedSeasonalEvent(const std::string& id);
  // Writes what the preference store holds to disk now (progress that must survive a kill).
  void FlushToDisk() { Flush(); }

  // Storage.
  //
  // Load: decode and migrate the stored record, or create a new one (saved local at once) when
  // none is stored. Stored text that does not decode, or that is longer than
  // qf::ReadLimit::SaveRecord, is kept aside under the first free UnreadableCopyKey (in the store
  // only when the file cannot be written), logged as an error, and a new record is created and
  // saved as on a first launch (the "No save file found" line is only written when nothing was
  // stored). `state` always holds a record afterwards.
  void Load();
  // Never reports a failure to the caller: an encoding, storage or upload failure is logged in
  // one error line and the preference store keeps what it held. Without an OnUploadRequested
  // listener the save stays local.
  void Save(bool saveToCloud);
  std::string GetSaveString() const;
  // Adopts `data` as the whole record and saves local; no migration (the app reloads right
  // after). Throws SerializeError when `data` does not decode; the held record stays as it was
  // and nothing is saved.
  void LoadSaveString(const std::string& data);
  void EnsureSave();  // local, then flush

  // One change of the record made by several operations (a price and what it bought, a claim and
  // what it pays, a level and its reward). While one is open, the operations' saves and flushes
  // only mark the record changed; when the outermost one ends the record is encoded and stored
  // once, uploaded once when any of them asked for the cloud, and written to disk, so the disk
  // never holds a part of it. A transaction in which no operation saved writes nothing. Open it
  // around the whole change and end it before any screen or animation tells the result. Main thread
  // only; nests.
  class Transaction {
   public:
    explicit Transaction(SaveManager* save);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    SaveManager* save;
  };
  bool InTransaction() const { return transactionDepth > 0; }
  // Deletes the stored record and raises OnRecordReplaced (the boot reloads the app, whose next
  // Load creates a new one).
  void ResetSave();
  void MigrateOldSaves();

  // Engine calls.
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // Where one mode's progress lives in the record.
  struct ModeFields {
    int* highscore;
    int* level;
    int* questsDoneCount;
    std::optional<std::vector<int>>* activeQuestIds;
    std::optional<std::vector<int>>* gamesInRowDone;
    int* quests0to31;
    int* quests32to63;
  };
  // The fields of `gameMode` in `state`; nullopt for an unlisted value. The const form is for
  // reading only.
  std::optional<ModeFields> Mode(GameMode gameMode);
  std::optional<ModeFields> Mode(GameMode gameMode) const;
  std::vector<int>* ActiveQuestIds(GameMode gameMode);
  std::vector<int>* GamesInRowDone(GameMode gameMode);
  // The field of `state` that holds each listed value's number; null for an unlisted value.
  int* Field(Currency currency);
  int* Field(SessionEffect effect);
  int* ActiveSkinField(PacketType type);
  void Flush();

  bool appPaused = false;
  bool recordDeleted = false;  // ResetSave ran: nothing more is stored
  double unsavedPlay = 0.0;    // real seconds played and not yet a whole second of the record

  void Commit();

  StorageCounts counts;

  int transactionDepth = 0;
  bool transactionPending = false;  // an operation inside the open transaction saved or flushed
  bool transactionCloud = false;    // an operation inside the open transaction asked for an upload
};
