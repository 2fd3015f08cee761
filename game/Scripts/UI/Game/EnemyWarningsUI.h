#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace qf {
class CanvasGroup;
}
class CameraMovement;
class Enemy;

// Which edge of the view a mode's warnings watch.
enum class CameraBound { Upper = 0, Lower = 1 };

// Edge markers for bees just beyond the watched edge of the view. A bee that comes within
// warningShowDistance beyond the edge gets a marker (faded in over 0.3 s of game time) that
// follows its screen x and stays until the bee crosses into the view or is gone, however far it
// moves away; the marker then fades out over 0.3 s and is destroyed.
//
// Markers are children of this object, named EnemyWarningsUIMarker<k> with k the lowest index no
// other live marker has. A marker holds only a handle to its bee: a bee destroyed at any moment
// (killed and faded, trashed with its structure, its scene unloaded) reads as gone, and its marker
// goes with the next frame.
class EnemyWarningsUI : public qf::Component {
 public:
  float warningShowDistance = 3.f;
  CameraBound warningsCameraBound = CameraBound::Upper;
  qf::Ref<CameraMovement> cameraMovement;
  // The marker of each edge. The template's root carries a RectTransform and a CanvasGroup; its
  // vertical place on the edge is the template's, its horizontal anchor is set every frame.
  qf::Prefab upperWarningPrefab, lowerWarningPrefab;

  static constexpr float FadeTime = 0.3f;
  static constexpr const char* MarkerName = "EnemyWarningsUIMarker";

  const qf::Prefab& WarningPrefab() const {
    return warningsCameraBound == CameraBound::Upper ? upperWarningPrefab : lowerWarningPrefab;
  }

  // d = how far the enemy is beyond the watched edge (> 0 beyond). With checkDistanceTooBig:
  // 0 < d < warningShowDistance; without: d > 0. False without a camera rig or its bound.
  bool InWarningRange(const Enemy& enemy, bool checkDistanceTooBig) const;
  void AddEnemyToWarningList(Enemy& enemy);
  // Starts the marker's fade-out; repeated requests while it fades do nothing more.
  void RemoveEnemyFromWarningList(const qf::Ref<Enemy>& enemy);
  void HandleEnemyWarnings();

  // The live markers (fading ones included), for tests and tools.
  struct Warning {
    qf::Ref<Enemy> enemy;
    qf::Ref<qf::GameObject> marker;
    qf::Ref<qf::CanvasGroup> group;
    int index = 0;
    bool removing = false;
  };
  const std::vector<Warning>& Warnings() const { return warnings; }

  void Start() override;
  void Update() override;

 private:
  Warning* Find(const qf::Ref<Enemy>& enemy);
  void Drop(const qf::Ref<Enemy>& enemy);
  int FreeIndex() const;
  std::vector<Warning> warnings;
};
