/*
 * Keeps a shared list of platforms and sends each to its own random x through a routine that eases
 * it there in small timed steps.
 */
#include "Environment/SwitchingPlatform.h"

#include <algorithm>

#include "Managers/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using namespace qf;

void SwitchingPlatform::Init(float leftLimit, float rightLimit) {
  // A repeated Init only changes the limits; a second entry would start two moves at once.
  if (std::find(platforms.begin(), platforms.end(), this) == platforms.end())
    platforms.push_back(this);
  left = leftLimit;
  right = rightLimit;
}

void SwitchingPlatform::OnDestroy() {
  stop = true;
  std::erase(platforms, this);
}

void SwitchingPlatform::SwitchAll() {
  // Looping over a copy keeps the loop valid if the shared list changes meanwhile.
  std::vector<SwitchingPlatform*> all = platforms;
  for (SwitchingPlatform* p : all) StartRoutine(SwitchOther(Ref<SwitchingPlatform>(p)));
}

Routine SwitchingPlatform::Switch() { return SwitchOther(Ref<SwitchingPlatform>(this)); }

Routine SwitchingPlatform::SwitchOther(Ref<SwitchingPlatform> platform) {
  SwitchingPlatform* p = platform.Get();
  if (!p) co_return;
  AudioManager::PlaySound("switching");
  Vector2 target{Random::Default().Range(p->left, p->right), p->transform().Position().y};
  float t = 0.f;
  for (;;) {
    // Fetched again after each wait, as the platform may be gone by then.
    p = platform.Get();
    if (!p || p->stop || p->IsDestroying()) co_return;
    Vector2 cur = p->transform().Position();
    if ((cur - target).SqrMagnitude() < 1e-10f) co_return;
    // Each step covers the fraction t of what remains: none at first, then 1%, then 2%, arriving
    // at the latest when t reaches 1.
    p->transform().SetPosition(Vector2::Lerp(cur, target, std::min(std::max(t, 0.f), 1.f)));
    t += 0.01f;
    co_await WaitForSeconds(0.01f);
  }
}
