#include "Services/ServicesManager.h"
#include "_Base/SingleInstance.h"

#include <exception>

#include "LeaderboardIds.h"
#include "Managers/Game Managers/GameManager.h"
#include "Managers/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

using namespace qf;

ServicesManager* ServicesManager::instance = nullptr;

namespace {
// The mode of the run manager; the last opened one while no mode scene is loaded.
GameMode CurrentMode() {
  if (GameManager::instance) return GameManager::CurrentGameMode();
  if (SaveManager::instance) return SaveManager::instance->LastOpenedGameMode();
  return GameMode::jumper;
}
}  // namespace

void ServicesManager::Awake() { ClaimInstance(instance, this); }

void ServicesManager::OnDestroy() { ReleaseInstance(instance, this); }

bool ServicesManager::Initialized() { return instance && instance->initilized; }

void ServicesManager::Start() {
  if (instance != this) return;
  // Silent sign-in: no platform services on this build.
  OnSignedIn(false);
}

void ServicesManager::OnSignedIn(bool success) {
  connected = success;
  if (!success || (SaveManager::instance && SaveManager::instance->TutorialDone())) {
    initilized = true;
    return;
  }
  OpenCloudSave(false);
  initilized = true;
}

void ServicesManager::OpenCloudSave(bool saving) {
  if (saving && !initilized) return;
  if (!IsAuthenticated()) return;
  isSaving = saving;
}

void ServicesManager::AddScoreToLeaderboard(int score) {
  try {
    const std::string board = GetCurrentLeaderboardId();
    ++reportedScores;
    lastReportedScore = score;
    Log::Info("Leaderboard " + board + ": reported " + std::to_string(score));
  } catch (const std::exception&) {
    // Reports never reach the player.
  }
}

bool ServicesManager::ShowLeaderboardUI() {
  if (!connected) return false;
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
  return GetLeaderboardId(CurrentMode());
}

void ServicesManager::ManuallyAuthenticate() {
  // No interactive sign-in on this build; a success would restore the cloud copy while the
  // tutorial is not done.
}
