#include "Player/Magnet.h"

#include "Player/PlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"

using namespace qf;

void Magnet::Update() {
  // Nothing is pulled and no waves show while the effect is off.
  if (!player.Magnet()) return;
  Vector2 centre = transform().Position();
  for (Collider2D* c : Physics2D::OverlapCircleAll(centre, radius)) {
    if (!c->CompareTag("Coin")) continue;
    if (wavesTime > 0.f)
      wavesTime = wavesDuration;
    else
      StartRoutine(Waves());
    // Per frame, scaled by the physics step length rather than the frame time.
    Transform& coin = c->transform();
    coin.Translate((centre - coin.Position()) * (speed * Time::FixedDeltaTime()));
  }
}

Routine Magnet::Waves() {
  wavesTime = wavesDuration;
  if (auto* p = particles.Get()) p->Play();
  for (;;) {
    co_await NextFrame();
    wavesTime -= Time::DeltaTime();
    if (wavesTime <= 0.f) {
      wavesTime = 0.f;
      if (auto* p = particles.Get()) p->Stop();
      co_return;
    }
  }
}
