#pragma once
#include <vector>

#include "Managers/Managers.h"
#include "Scenes/ScreenFiles.h"

namespace qf {
class Scene;
}
class GameManager;

// Builds the run screens of a mode scene on one canvas (menu with its onboarding, HUD, pause with
// its countdown, respawn offer, death screen) and hands them to the run manager. The elements
// carry the names the UI scripts use: MenuPanel, PlayButton, MenuHighscoreText, OnboardingPanel,
// OnboardingCloseButton, SessionPanel, ScoreText, PauseButton, PausePanel, ResumeButton,
// CountdownText, RespawnPanel, RespawnButton, DeathPanel, ContinueButton.
// Each screen is made with the boot managers it uses.
void BuildRunScreens(qf::Scene& scene, GameManager* runManager, const BootManagers& managers);

// The run screens' files (menu, HUD, tier banner, pause, respawn, death) with their tables'
// names.
std::vector<ScreenFiles::Screen> RunScreenFiles();
