#pragma once
#include "Scenes/ScreenFiles.h"
#include "UI/Game/EnemyWarningsUI.h"

namespace qf {
class Scene;
}
class CameraMovement;
class GameManager;
class PlayerController;
struct BootManagers;

// Builds the in-run indicators of a mode scene on a canvas of their own beneath the run screens:
// the bee warnings watching `watchedEdge` of the view the rig films (the jumper watches the upper
// edge, the dropper the lower), and the session-effects bar of the run's first seconds (from
// assets/ui/SessionEffectsUI.json), made with the run manager it listens to, the player who
// starts the effects and the save and vault it pays from. Returns the warnings component.
EnemyWarningsUI* BuildInRunIndicators(qf::Scene& scene, CameraMovement* rig,
                                      CameraBound watchedEdge, const BootManagers& managers,
                                      GameManager& run, PlayerController& player);

// The marker templates of the two edges: an element with a CanvasGroup and the warning sign,
// hanging below the HUD at the top edge or standing on the bottom edge.
qf::Prefab WarningMarkerPrefab(CameraBound edge);

// SessionEffectsUI.json with its table's names.
ScreenFiles::Screen SessionEffectsScreenFile();
