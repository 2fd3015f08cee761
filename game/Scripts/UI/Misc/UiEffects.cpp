/*
 * Animates a target's scale, sideways place or number text frame by frame until its time is up.
 * The effects share one shape: a Clock is built, a loop draws a step, waits a frame and advances
 * the clock, and a last write sets the end state. A tap or reduced motion raises `skip`, which
 * leaves the loop for that last write.
 */
#include "UI/Misc/UiEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Managers/ComfortSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace UiEffects {

bool Moving() { return !ComfortSettings::ReducedMotion(); }

namespace {

// Real seconds into an effect, or past its end once the player tapped or motion is reduced.
struct Clock {
  // Presses counted before the effect began are the baseline, so only a later one ends it.
  uint64_t presses = EventSystem::PressCount();
  float elapsed = 0.f;
  bool skip = !Moving();
  float Advance() {
    elapsed += Time::UnscaledDeltaTime();
    if (EventSystem::PressCount() != presses) skip = true;
    return elapsed;
  }
};

}  // namespace

Routine Pop(Ref<GameObject> target, float seconds) {
  Clock clock;
  // At rest every element sits at scale 1, so a pop started over another ends right.
  const Vector2 rest{1.f, 1.f};
  while (!clock.skip && clock.elapsed < seconds) {
    GameObject* g = target.Get();
    // The target is looked up again after each wait, as it may have been destroyed meanwhile.
    if (!g) co_return;
    const float t = std::clamp(clock.elapsed / seconds, 0.f, 1.f);
    // Out-back: 0.6 → 1.12 → 1.
    constexpr float c1 = 1.70158f, c3 = c1 + 1.f;
    const float back = 1.f + c3 * std::pow(t - 1.f, 3.f) + c1 * std::pow(t - 1.f, 2.f);
    // At t = 0 `back` is 0 and s is 0.6; `back` peaks near 1.1, giving about 1.04, and at t = 1
    // both are 1.
    const float s = 0.6f + 0.4f * back;
    g->transform.SetLocalScale({rest.x * s, rest.y * s});
    co_await NextFrame();
    clock.Advance();
  }
  if (GameObject* g = target.Get()) g->transform.SetLocalScale(rest);
}

Routine Shake(Ref<GameObject> target, float seconds) {
  Clock clock;
  RectTransform* rt = target.Get() ? target.Get()->GetComponent<RectTransform>() : nullptr;
  if (!rt) co_return;
  const Vector2 rest = rt->AnchoredPosition();
  while (!clock.skip && clock.elapsed < seconds) {
    GameObject* g = target.Get();
    rt = g ? g->GetComponent<RectTransform>() : nullptr;
    if (!rt) co_return;
    const float t = clock.elapsed / seconds;
    // Three full swings whose reach fades from 28 to 0: at t = 1/12 the sine is 1 and dx about
    // 25.7.
    const float dx = 28.f * (1.f - t) * std::sin(t * 6.f * 3.14159265f);
    rt->SetAnchoredPosition({rest.x + dx, rest.y});
    co_await NextFrame();
    clock.Advance();
  }
  if (GameObject* g = target.Get())
    if (auto* r = g->GetComponent<RectTransform>()) r->SetAnchoredPosition(rest);
}

Routine RollUp(Ref<Text> text, int from, int to, std::function<std::string(int)> format,
               float seconds) {
  Clock clock;
  while (!clock.skip && clock.elapsed < seconds) {
    Text* t = text.Get();
    if (!t) co_return;
    const float k = std::clamp(clock.elapsed / seconds, 0.f, 1.f);
    const float eased = 1.f - (1.f - k) * (1.f - k);
    // Fast first, then slowing: from 0 to 100, half the time gives 0.75 and shows 75.
    t->SetText(format(from + static_cast<int>(std::lround((to - from) * eased))));
    co_await NextFrame();
    clock.Advance();
  }
  if (Text* t = text.Get()) t->SetText(format(to));
}

}  // namespace UiEffects
