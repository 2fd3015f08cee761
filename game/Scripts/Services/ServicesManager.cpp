/*
 * Signs the player in, reports scores and keeps one saved game in step with the cloud. Reads and
 * uploads share a path: OpenCloudSave normally waits, Open asks the service for the copy, and
 * SaveOpen commits the local text or fetches the remote bytes for LoadCallBack. Uploads are
 * refused until `initilized` is set by the sign-in answer or the read that follows it. A counted
 * read holds back commits until ReadFinished releases them. Going to the background cuts the wait
 * short through a generation number. Answers that touch the manager hold a Ref, since it may be
 * gone by then.
 */
#include "Services/ServicesManager.h"

#include <ctime>
#include <exception>

#include "LeaderboardIds.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/Save/CloudSaveBytes.h"
#include "Managers/SaveManager.h"
#include "_Base/Initializer.h"
#include "_Base/SingleInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/Services.h"

using namespace qf;

ServicesManager* ServicesManager::instance = nullptr;

namespace {
bool restored = false;  // process-wide: a cloud copy was adopted

// The mode of the run manager; the last opened one while no mode scene is loaded (the run
// manager belongs to the mode scene, which this boot scene manager outlives).
GameMode CurrentMode(const SaveManager& save, const BootLinks& links) {
  if (const GameManager* run = links.run) return run->_CurrentGameMode();
  return save.LastOpenedGameMode();
}

// Revision 7 modified at 1700000000000 gives "7 1700000000000"; a change in either number makes it
// another version.
std::string Identity(const SavedGameMetadata& game) {
  return std::to_string(game.revision) + " " + std::to_string(game.lastModifiedUnixMs);
}

void MarkOwn(const SavedGameMetadata& game) {
  PreferenceStore::Main().SetString(ServicesManager::OwnCopyKey, Identity(game));
}

bool IsOwn(const SavedGameMetadata& game) {
  // Revision 0 never counts as own, even if the same text was stored, so such a copy is always
  // read.
  return game.revision != 0 &&
         PreferenceStore::Main().GetString(ServicesManager::OwnCopyKey) == Identity(game);
}

// The device's local date and time in its default text form.
std::string LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%c", &local);
  return text;
}
}  // namespace

void ServicesManager::Awake() {
  // A manager that fails to claim the slot never subscribes, and its later Start, pause and quit
  // calls return at once on the same test.
  if (!ClaimInstance(instance, this)) return;
  uploadRequests = save.OnUploadRequested.Subscribe([this] {
    if (instance == this) OpenCloudSave(true);
  });
}

void ServicesManager::OnDestroy() {
  uploadRequests.Reset();
  ReleaseInstance(instance, this);
}

bool ServicesManager::Initialized() { return instance && instance->initilized; }

bool ServicesManager::RestoredThisProcess() { return restored; }

void ServicesManager::ForgetRestoreForTests() { restored = false; }

void ServicesManager::Start() {
  if (instance != this) return;
  Services::Games().Activate();
  Ref<ServicesManager> self(this);
  Services::Games().Authenticate([self](SignInStatus status) {
    if (ServicesManager* s = self.Get()) s->OnSignedIn(status == SignInStatus::Success);
  });
}

void ServicesManager::OnSignedIn(bool success) {
  connected = success;
  if (success) ReportStoredBests();
  // No read is needed in these cases, so uploads are let through at once. Otherwise `initilized`
  // stays false until the read has settled; an earlier upload could overwrite the copy about to be
  // restored.
  if (!success || save.TutorialDone() || restored) {
    initilized = true;
    return;
  }
  OpenCloudSave(false);
}

void ServicesManager::OpenCloudSave(bool saving) {
  // A request made this early is dropped, not queued; a later save has to ask again.
  if (saving && !initilized) return;
  if (!IsAuthenticated()) return;
  // Counted before the delay starts, so an upload that opens while the read is still waiting
  // already sees it and holds back its commit.
  if (!saving) ++readsInFlight;
  if (saving && leaving) {
    CommitWritesNow(true);
    return;
  }
  if (saving) ++writesWaiting;
  StartRoutine(OpenAfterDelay(saving, writeGeneration));
}

Routine ServicesManager::OpenAfterDelay(bool saving, uint64_t generation) {
  co_await WaitForSeconds(CloudDelay);
  if (saving) {
    // Opened at once since (the app went to the background or quit); that upload carried it.
    if (generation != writeGeneration) co_return;
    --writesWaiting;
  }
  Open(saving);
}

void ServicesManager::CommitWritesNow(bool asked) {
  // With nothing waiting and nothing asked, no upload is opened, but the requests already under
  // way are still finished below.
  if (asked || writesWaiting > 0) {
    ++writeGeneration;
    writesWaiting = 0;
    Open(true);
  }
  Services::Games().FinishSavedGameRequests();
}

void ServicesManager::OnApplicationPause(bool paused) {
  if (instance != this) return;
  // Set before the commit and cleared on return, so saves asked for while in the background skip
  // the delay and those after it wait again.
  leaving = paused;
  if (paused) CommitWritesNow(false);
}

void ServicesManager::OnApplicationQuit() {
  if (instance != this) return;
  leaving = true;
  CommitWritesNow(false);
}

void ServicesManager::Open(bool saving) {
  isSaving = saving;
  Ref<ServicesManager> self(this);
  Services::Games().OpenWithAutomaticConflictResolution(
      saveFileName, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
      [self, saving](SavedGameRequestStatus status, const SavedGameMetadata& game) {
        // The captured kind is passed on rather than `isSaving`, which another open may have
        // changed before this answer arrives.
        if (ServicesManager* s = self.Get()) s->SaveOpen(status, game, saving);
      });
}

void ServicesManager::SaveOpen(SavedGameRequestStatus status, const SavedGameMetadata& game,
                               bool saving) {
  // A failed open also ends the start-up synchronisation. Without that, one failed read would
  // block the uploads that follow it.
  if (status != SavedGameRequestStatus::Success) {
    if (!saving) ReadFinished();
    initilized = true;
    return;
  }
  Ref<ServicesManager> self(this);
  if (saving) {
    if (readsInFlight > 0) {
      // Committing now could replace the very copy a read is about to restore; the upload
      // follows once the read has answered (unless it restored and the app restarts).
      writeAfterRead = true;
      return;
    }
    SavedGameMetadataUpdate change;
    change.description = "Update time: " + LocalNow();
    // The played time goes with the copy because conflicts are resolved in favour of the longest
    // playtime.
    change.totalTimePlayedSeconds = save.PlayedSeconds();
    Services::Games().CommitUpdate(
        game, change, CloudSaveBytes::FromText(save.GetSaveString()),
        [self, change](SavedGameRequestStatus s, const SavedGameMetadata& m) {
          // The answer names the version that stays, which is another device's when this
          // commit lost to it.
          if (s == SavedGameRequestStatus::Success && m.description == change.description &&
              m.totalTimePlayedSeconds == *change.totalTimePlayedSeconds)
            MarkOwn(m);
          // The mark above needs only the preference store, so it is written even when the manager
          // no longer exists; this call needs the manager.
          if (ServicesManager* sm = self.Get()) sm->SaveCallback(s, m);
        });
    return;
  }
  if (IsOwn(game)) {
    Log::Info("The cloud copy is the one this device saved last; nothing to restore");
    initilized = true;
    ReadFinished();
    return;
  }
  // Kept for LoadCallBack, whose answer brings only a status and bytes but which must mark the
  // version it restored.
  reading = game;
  Services::Games().ReadBinaryData(game,
                                   [self](SavedGameRequestStatus s, std::vector<uint8_t> data) {
                                     if (ServicesManager* sm = self.Get())
                                       sm->LoadCallBack(s, data);
                                   });
}

void ServicesManager::SaveCallback(SavedGameRequestStatus status, const SavedGameMetadata&) {
  Log::Info(status == SavedGameRequestStatus::Success ? "Saved Successfully" : "Saved Failed");
}

void ServicesManager::ReadFinished() {
  // With two reads under way, the first answer takes the count from 2 to 1 and a held upload stays
  // held; the second takes it to 0 and releases it. However many uploads were held, one follows,
  // through the usual delay. The test keeps a stray answer from taking the count below zero.
  if (readsInFlight > 0) --readsInFlight;
  if (readsInFlight == 0 && writeAfterRead) {
    writeAfterRead = false;
    OpenCloudSave(true);
  }
}

// Each outcome but a restore ends at the bottom, where uploads are allowed and the read is counted
// off. A successful answer with no bytes restores nothing and takes that way too.
void ServicesManager::LoadCallBack(SavedGameRequestStatus status,
                                   const std::vector<uint8_t>& data) {
  if (status != SavedGameRequestStatus::Success) {
    Log::Info("Load Failed");
  } else if (!data.empty()) {
    if (save.TutorialDone() || restored) {
      // Local progress was made while the read was under way: the local save stays the master.
      Log::Info("The cloud copy arrived after local progress was made; it is not restored");
    } else {
      try {
        // The conversion and the load come first: if either throws, the copy is neither marked as
        // own nor counted as restored.
        save.LoadSaveString(CloudSaveBytes::ToText(data));
        MarkOwn(reading);
        restored = true;
        initilized = true;
        Log::Info("The cloud save was restored; the app restarts");
        // The held upload is dropped, and the return skips ReadFinished, so this restore starts no
        // upload while the app restarts.
        writeAfterRead = false;
        Initializer::ReloadApp();
        return;
      } catch (const std::exception& e) {
        // The local save stands untouched and the cloud copy will be replaced by the next upload.
        Log::Info("Load Failed");
        Log::Error(std::string("The cloud copy cannot be read: ") + e.what());
      }
    }
  }
  initilized = true;
  ReadFinished();
}

void ServicesManager::AddScoreToLeaderboard(int score) {
  // Counted before the report is sent, so the counters also include scores the board refuses.
  ++reportedScores;
  lastReportedScore = score;
  ReportScore(score, GetCurrentLeaderboardId());
}

void ServicesManager::ReportScore(int score, const std::string& board) {
  // A report can fail by a throw here or by a false answer later; both end in the log, so the
  // caller's flow goes on.
  try {
    Services::Games().ReportScore(score, board, [score](bool reported) {
      if (!reported)
        Log::Info("The leaderboard did not take the score " + std::to_string(score) +
                  "; the best is reported again after the next sign-in");
    });
  } catch (const std::exception& e) {
    Log::Error("The score " + std::to_string(score) +
               " could not be reported to the leaderboard: " + e.what());
  }
}

void ServicesManager::ReportStoredBests() {
  for (GameMode mode : {GameMode::jumper, GameMode::dropper}) {
    const int best = save.GetHighscore(mode);
    // A mode with a best of 0 is skipped, so a board gets no entry for a mode without a score.
    if (best > 0) ReportScore(best, GetLeaderboardId(mode));
  }
}

bool ServicesManager::ShowLeaderboardUI() { return ShowLeaderboardUI(CurrentMode(save, *links)); }

bool ServicesManager::ShowLeaderboardUI(GameMode mode) {
  // Uses the remembered sign-in result, while IsAuthenticated asks the service itself.
  if (!connected) return false;
  Services::Games().ShowLeaderboardUI(GetLeaderboardId(mode));
  return true;
}

std::string ServicesManager::GetLeaderboardId(GameMode mode) {
  switch (mode) {
    case GameMode::jumper:
      return LeaderboardIds::jumper;
    case GameMode::dropper:
      return LeaderboardIds::dropper;
  }
  return "";
}

std::string ServicesManager::GetCurrentLeaderboardId() const {
  return GetLeaderboardId(CurrentMode(save, *links));
}

bool ServicesManager::IsAuthenticated() const { return Services::Games().IsAuthenticated(); }

void ServicesManager::ManuallyAuthenticate() {
  Services::Games().Activate();
  Ref<ServicesManager> self(this);
  Services::Games().ManuallyAuthenticate([self](SignInStatus status) {
    ServicesManager* s = self.Get();
    // A failed or cancelled attempt leaves `connected` as it was, so an earlier success is not
    // undone.
    if (!s || status != SignInStatus::Success) return;
    s->connected = true;
    s->ReportStoredBests();
    // The same conditions as at start-up decide whether to read. `initilized` is left alone here;
    // the read sets it when it settles.
    if (!s->save.TutorialDone() && !restored) s->OpenCloudSave(false);
  });
}
