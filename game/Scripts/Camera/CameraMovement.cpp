/*
 * Places the two edge markers around the view at the start, and offers a shake that runs over
 * several frames. The derived cameras call this Start before their own set-up.
 */
#include "Camera/CameraMovement.h"

#include "Managers/ComfortSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

using namespace qf;

void CameraMovement::Start() {
  Camera* cam = GetComponent<Camera>();
  if (!cam) cam = Camera::Main();
  mainCamera = cam;
  float c = transform().Position().y;
  // A camera at height 0 with size 5 puts the markers at 5 and -5.
  float s = cam ? cam->orthographicSize : 5.f;
  if (GameObject* u = upperCameraBound.Get())
    u->transform.SetPosition({u->transform.Position().x, c + s});
  if (GameObject* l = lowerCameraBound.Get())
    l->transform.SetPosition({l->transform.Position().x, c - s});
}

Routine CameraMovement::Shake() {
  if (ComfortSettings::ReducedMotion()) co_return;  // the player asked for a still view
  float time = shakeDuration;
  // Each offset is taken from this saved position, so the jitter does not add up and the view ends
  // where it began.
  Vector2 p = transform().Position();
  Random& rnd = Random::Default();
  while (time > 0.f) {
    float dx = rnd.Range(-1.f, 1.f);
    float dy = rnd.Range(-1.f, 1.f);
    transform().SetPosition({p.x + dx * shakeStrength, p.y + dy * shakeStrength});
    time -= Time::DeltaTime();
    co_await NextFrame();
  }
  transform().SetPosition(p);
}

Vector2 CameraMovement::WorldToScreenPoint(Vector2 world) const {
  Camera* cam = mainCamera.Get();
  return cam ? cam->WorldToScreenPoint(world) : world;
}
