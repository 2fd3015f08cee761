/*
 * Keeps a fading marker on screen for each enemy lurking just beyond one edge of the camera's
 * view. Every frame HandleEnemyWarnings moves the markers, adds missing ones and retires those no
 * longer needed. An entry stays in the list while its marker fades out, and Drop alone erases it.
 */
#include "UI/Game/EnemyWarningsUI.h"

#include <algorithm>

#include "Camera/CameraMovement.h"
#include "Environment/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace qf;

void EnemyWarningsUI::Start() { warnings.clear(); }

void EnemyWarningsUI::Update() { HandleEnemyWarnings(); }

bool EnemyWarningsUI::InWarningRange(const Enemy& enemy, bool checkDistanceTooBig) const {
  CameraMovement* rig = cameraMovement.Get();
  if (!rig) return false;
  GameObject* bound =
      warningsCameraBound == CameraBound::Upper ? rig->UpperCameraBound() : rig->LowerCameraBound();
  if (!bound) return false;
  const float y = enemy.transform().Position().y;
  const float edge = bound->transform.Position().y;
  // Positive means beyond the watched edge: with the upper edge at 10, an enemy at 12 gives 2, and
  // one at 9 gives -1 and is in view.
  const float d = warningsCameraBound == CameraBound::Upper ? y - edge : edge - y;
  // Adding a marker requires the enemy to be near, keeping it only that the enemy is still beyond
  // the edge. A marker therefore survives its enemy drifting further away than
  // warningShowDistance.
  return checkDistanceTooBig ? d > 0.f && d < warningShowDistance : d > 0.f;
}

// The pointer leads into the vector, so it is good only until an entry is added or erased.
EnemyWarningsUI::Warning* EnemyWarningsUI::Find(const Ref<Enemy>& enemy) {
  for (Warning& w : warnings)
    if (w.enemy == enemy) return &w;
  return nullptr;
}

// Gives the lowest number not in use: with 0 and 2 taken it returns 1. Markers fading out still
// hold theirs, so no two entries share a name.
int EnemyWarningsUI::FreeIndex() const {
  for (int k = 0;; ++k) {
    bool taken = std::any_of(warnings.begin(), warnings.end(),
                             [k](const Warning& w) { return w.index == k; });
    if (!taken) return k;
  }
}

void EnemyWarningsUI::AddEnemyToWarningList(Enemy& enemy) {
  Ref<Enemy> ref(&enemy);
  // Also true while the enemy's old marker fades out; a new one can come only after Drop.
  if (Find(ref)) return;
  const Prefab& prefab = WarningPrefab();
  if (!prefab) return;
  GameObject* marker = Instantiate(prefab, {}, 0.f, &transform());
  if (!marker) return;
  Warning w;
  w.enemy = ref;
  w.marker = marker;
  w.index = FreeIndex();
  marker->name = MarkerName + std::to_string(w.index);
  CanvasGroup* group = marker->GetComponent<CanvasGroup>();
  if (!group) group = marker->AddComponent<CanvasGroup>();
  w.group = group;
  group->SetAlpha(0.f);
  Tweens::Fade(group, 1.f, FadeTime);
  warnings.push_back(w);
}

void EnemyWarningsUI::RemoveEnemyFromWarningList(const Ref<Enemy>& enemy) {
  Warning* w = Find(enemy);
  if (!w || w->removing) return;
  // Marks the entry so that later frames don't restart the fade from HandleEnemyWarnings.
  w->removing = true;
  CanvasGroup* group = w->group.Get();
  if (!group) {
    Drop(enemy);
    return;
  }
  // Stops the fade-in too, so the fade-out starts from the alpha the marker has now.
  TweenManager::Main().Kill(group);
  // The fade can end after this component is gone, and after the caller's list that `enemy` refers
  // to, so the callback holds a weak reference and its own copy of the key.
  Ref<EnemyWarningsUI> self(this);
  Ref<Enemy> key = enemy;
  Tweens::Fade(group, 0.f, FadeTime)->OnComplete([self, key] {
    if (EnemyWarningsUI* ui = self.Get()) ui->Drop(key);
  });
}

void EnemyWarningsUI::Drop(const Ref<Enemy>& enemy) {
  auto it = std::find_if(warnings.begin(), warnings.end(),
                         [&enemy](const Warning& w) { return w.enemy == enemy; });
  if (it == warnings.end()) return;
  // Ends any fade still running on the group before its marker is destroyed.
  if (CanvasGroup* group = it->group.Get()) TweenManager::Main().Kill(group);
  if (GameObject* marker = it->marker.Get()) Destroy(marker);
  warnings.erase(it);
}

void EnemyWarningsUI::HandleEnemyWarnings() {
  CameraMovement* rig = cameraMovement.Get();
  Camera* cam = rig ? rig->mainCamera.Get() : nullptr;
  if (!cam) cam = Camera::Main();

  // 1. Markers follow their bee across the edge.
  for (Warning& w : warnings) {
    Enemy* e = w.enemy.Get();
    GameObject* marker = w.marker.Get();
    if (!e || !marker || !cam) continue;
    if (auto* rect = marker->GetComponent<RectTransform>()) {
      // An enemy off to the side keeps its marker at the screen's border: a viewport x of 1.3
      // becomes 1. Both anchors take this x while their heights stay as they were.
      const float x = std::clamp(cam->WorldToViewportPoint(e->transform().Position()).x, 0.f, 1.f);
      rect->SetAnchorMin({x, rect->AnchorMin().y});
      rect->SetAnchorMax({x, rect->AnchorMax().y});
      const Vector2 p = rect->AnchoredPosition();
      rect->SetAnchoredPosition({0.f, p.y});
    }
  }

  // 2. New markers for live bees that came close beyond the edge.
  for (Enemy* e : Enemy::AllEnemies) {
    if (!e || e->Dead() || e->IsDestroying()) continue;
    if (Find(Ref<Enemy>(e))) continue;
    if (InWarningRange(*e, true)) AddEnemyToWarningList(*e);
  }

  // 3. Markers of bees that are gone or have entered the view.
  std::vector<Ref<Enemy>> leaving;
  // Both lists are gathered first and handled after the loop, because Drop erases from `warnings`
  // and would invalidate the iteration.
  std::vector<Ref<Enemy>> stale;
  for (const Warning& w : warnings) {
    if (w.removing) {
      // A marker destroyed from outside while it faded takes its fade's end with it.
      if (!w.marker.Alive()) stale.push_back(w.enemy);
      continue;
    }
    Enemy* e = w.enemy.Get();
    if (!e || e->IsDestroying() || !InWarningRange(*e, false) || !w.marker)
      leaving.push_back(w.enemy);
  }
  for (const Ref<Enemy>& e : stale) Drop(e);
  for (const Ref<Enemy>& e : leaving) RemoveEnemyFromWarningList(e);
}
