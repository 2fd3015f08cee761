#pragma once
#include <functional>

#include "Managers/Managers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

class CameraMovement;
class GameManager;
class PlayerController;

// The pieces both mode scenes build alike: the boot check, the camera rig with its edge markers,
// the gas's layers, the character with its feet, magnet, shield and dust, and the run manager's
// shared wiring. Each mode adds its own rig, controller and manager and fills their templates.
namespace ModeSceneKit {

// The live boot managers' context, which the builders hand to what they make. Throws
// std::logic_error naming the boot managers that are missing: a mode scene cannot run without
// the managers that outlive a run (the boot scene or LoadModeSceneAlone makes them).
BootManagers& RequireBootManagers();

struct CameraRig {
  qf::GameObject* camera = nullptr;
  CameraMovement* movement = nullptr;
  qf::GameObject *upper = nullptr, *lower = nullptr, *left = nullptr, *right = nullptr;
  qf::GameObject* backgroundParent = nullptr;
};

// "Main Camera" with the mode's movement script `Rig`, the four edge markers (left and right at
// the view's sides; upper and lower at the top and bottom edges when `placeVerticalBounds`, else
// at the camera's centre for the rig to move) and the background's parent.
CameraRig BuildCameraRig(qf::Scene& scene, bool placeVerticalBounds,
                         CameraMovement* (*addRig)(qf::GameObject&));
template <class Rig>
CameraRig BuildCameraRig(qf::Scene& scene, bool placeVerticalBounds) {
  return BuildCameraRig(scene, placeVerticalBounds, [](qf::GameObject& go) -> CameraMovement* {
    return go.AddComponent<Rig>();
  });
}

// The gas's three drawn layers and their fills, and its "Lava" trigger. Heights are local to the
// gas's origin; `flip` turns the drawing upside down for gas that hangs from the top.
struct GasShape {
  float colliderOffsetY = 0.f;
  float layerY = 0.f;
  float bodyY = 0.f;
  bool flip = false;
};
void BuildGas(qf::GameObject* gas, const GasShape& shape);

// The character "Player" at `start`: body, sprite and skin animator, feet, magnet, shield and the
// walk and landing dust, bound to the rig's side markers and movement. `addController` adds the
// mode's controller to the object and fills its effect templates; it runs before the children
// are made, as the controller's own wiring expects.
PlayerController* BuildPlayer(
    qf::Scene& scene, qf::Vector2 start, float mass, const CameraRig& rig,
    const std::function<PlayerController*(qf::GameObject&)>& addController);

// Hands the run manager the gas, the edge markers and the parents of what it generates.
void WireGameManager(GameManager& gm, const CameraRig& rig, qf::GameObject* gas,
                     qf::GameObject* generationParent, qf::GameObject* startingSceneryParent);

}  // namespace ModeSceneKit
