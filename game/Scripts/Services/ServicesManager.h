#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Managers/Managers.h"
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/services/GameServices.h"

class SaveManager;

// Front of the platform's game services: sign-in, leaderboards and the cloud saved game. One per
// app, in the boot scene; a second one destroys its own object. Main thread only: the services'
// answers are handed to the main thread before any game code of the frame runs.
//
// The cloud copy is read back (and replaces the local save, then the app restarts) only while the
// local save's TutorialDone is false, and at most once per process life, so a restored copy that
// itself never finished the tutorial is not restored again at every restart. Each open carries
// its own kind (read or write); a read whose answer arrives after TutorialDone became true
// restores nothing. Made with the save manager it uploads and restores, which outlives it.
class ServicesManager : public qf::Component {
 public:
  ServicesManager(SaveManager& save, std::shared_ptr<const BootLinks> links)
      : save(save), links(std::move(links)) {}

  // The live manager, or nullptr when none was created (callers must cope with both).
  static ServicesManager* instance;

  // Name of the cloud saved game.
  static constexpr const char* saveFileName = "com.korvane.quillfen.save";
  // Game seconds from a local save that asks for a cloud copy to the open of that copy.
  static constexpr float CloudDelay = 1.f;
  // Preference-store key naming the cloud version this device wrote or restored last
  // ("<revision> <modified ms>"). The start-up read restores nothing when the cloud still holds
  // that version: it is what the local save already was, and restoring it would only restart the
  // app and drop what was played since.
  static constexpr const char* OwnCopyKey = "cloud.own";

  // Whether the cloud save opened last is opened for writing (the kind of the open started last;
  // every open carries its own kind).
  bool isSaving = false;
  // The start-up sign-in succeeded (or a manual sign-in did since).
  bool connected = false;
  // The start-up cloud synchronisation has finished (or was not needed).
  bool initilized = false;

  // instance->initilized; false while there is no manager.
  static bool Initialized();
  // A cloud copy was adopted in this process (the restore happens at most once per process).
  static bool RestoredThisProcess();
  // Forgets that a restore happened, as a new process would (tests run many boots in one).
  static void ForgetRestoreForTests();

  // saving = true: upload the current local save to the cloud; false: read the cloud copy and
  // adopt it. Does nothing before the start-up read finished (saving) or while not signed in.
  // An upload opens CloudDelay game seconds later, except while the app quits or is in the
  // background: then it is opened and committed before the call returns.
  virtual void OpenCloudSave(bool saving);
  // Reports a score to the current mode's board. A report the board does not take (signed out)
  // is logged; the stored best goes again with the next sign-in. Nothing reaches the player.
  void AddScoreToLeaderboard(int score);
  // Opens the leaderboard screen of the current mode; false when not connected.
  bool ShowLeaderboardUI();
  // The same for the board of `mode` (the leaderboard screen's tabs).
  bool ShowLeaderboardUI(GameMode mode);
  // The board of `mode` (jumper or dropper); empty for any other value.
  static std::string GetLeaderboardId(GameMode mode);
  // The board of the running mode (the last opened one while no run manager exists).
  std::string GetCurrentLeaderboardId() const;
  // Interactive sign-in, asked for by the services alert. A success also sets `connected`, so
  // the leaderboard opens without a restart.
  void ManuallyAuthenticate();
  bool IsAuthenticated() const;

  // Scores reported so far by this manager, and the newest one (what the board was sent).
  int ReportedScoreCount() const { return reportedScores; }
  int LastReportedScore() const { return lastReportedScore; }

  // Saved-game callbacks; `saving` is the kind of the open they answer.
  void SaveOpen(qf::SavedGameRequestStatus status, const qf::SavedGameMetadata& game, bool saving);
  void SaveCallback(qf::SavedGameRequestStatus status, const qf::SavedGameMetadata& game);
  void LoadCallBack(qf::SavedGameRequestStatus status, const std::vector<uint8_t>& data);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Going to the background and quitting commit the uploads still waiting their delay at once,
  // and finish every saved-game request under way, before the app may be ended.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  SaveManager& save;
  std::shared_ptr<const BootLinks> links;  // the run manager whose mode the boards are
  // Each of the save manager's upload requests becomes OpenCloudSave(true) while this is the
  // live manager.
  qf::Event<>::Subscription uploadRequests;
  void OnSignedIn(bool success);
  void ReportScore(int score, const std::string& board);
  // After every successful sign-in: each mode's stored best above 0 goes to its board, so a best
  // made while signed out reaches it (a board keeps a player's higher score).
  void ReportStoredBests();
  void ReadFinished();
  int readsInFlight = 0;
  int reportedScores = 0;
  int lastReportedScore = 0;
  bool writeAfterRead = false;
  bool leaving = false;           // quitting or in the background
  int writesWaiting = 0;          // uploads of this generation waiting their delay
  uint64_t writeGeneration = 0;   // raised when the waiting uploads were opened at once
  qf::SavedGameMetadata reading;  // the version the read in flight opened
  qf::Routine OpenAfterDelay(bool saving, uint64_t generation);
  void Open(bool saving);
  // Opens an upload now when `asked` or when uploads are waiting their delay (one upload carries
  // them all: its commit takes the text current then), then finishes the saved-game requests.
  void CommitWritesNow(bool asked);
};
