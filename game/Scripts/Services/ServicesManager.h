#pragma once
#include <string>

#include "_Base/GameTypes.h"
#include "engine/core/Component.h"

// Front of the platform's game services: sign-in, leaderboards and the cloud saved game. One per
// app, in the boot scene; a second one destroys its own object. Main thread only.
//
// This desktop build has no platform game services: the start-up sign-in answers "not signed in"
// on the manager's first frame, so Initialized turns true at once, cloud reads and writes are
// skipped (not authenticated) and score reports are only logged.
class ServicesManager : public qf::Component {
 public:
  // The live manager, or nullptr when none was created (callers must cope with both).
  static ServicesManager* instance;

  // Name of the cloud saved game.
  static constexpr const char* saveFileName = "com.korvane.quillfen.save";

  // Whether the cloud save opened last is opened for writing.
  bool isSaving = false;
  // The start-up sign-in succeeded.
  bool connected = false;
  // The start-up cloud synchronisation has finished (or was not needed).
  bool initilized = false;

  // instance->initilized; false while there is no manager.
  static bool Initialized();

  // saving = true: upload the current local save to the cloud; false: read the cloud copy and
  // adopt it. Does nothing before the start-up read finished (saving) or while not signed in.
  virtual void OpenCloudSave(bool saving);
  // Reports a new best score to the current mode's board; the result is ignored and nothing
  // reaches the player.
  void AddScoreToLeaderboard(int score);
  // Opens the platform's leaderboard screen for the current mode; false when not connected.
  bool ShowLeaderboardUI();
  // The board of `mode` (jumper or dropper); empty for any other value.
  static std::string GetLeaderboardId(GameMode mode);
  // The board of the running mode (the last opened one while no run manager exists).
  std::string GetCurrentLeaderboardId() const;
  // Interactive sign-in, asked for by the services alert.
  void ManuallyAuthenticate();
  // Whether the local user is signed in to the platform's game services.
  bool IsAuthenticated() const { return false; }

  // Scores reported so far in this process, newest last (what the local board received).
  int ReportedScoreCount() const { return reportedScores; }
  int LastReportedScore() const { return lastReportedScore; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSignedIn(bool success);
  int reportedScores = 0;
  int lastReportedScore = 0;
};
