/*
 * Slides a badge with the new level across the screen whenever the events manager reports a level.
 * OnEnable subscribes, ShowNewLevel dresses the badge and starts Slide, and a newer level stops
 * the running slide and starts over. The listener holds a plain this, so it must be removed before
 * the object goes; OnDisable and OnDestroy both see to that.
 */
#include "UI/SeasonalEvents/SeasonalNewLevelShower.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "UI/Misc/UiEffects.h"
#include "UI/SeasonalEvents/SeasonalTokensSessionUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace qf;

void SeasonalNewLevelShower::OnEnable() {
  // Drops a listener that is still registered, so enabling twice does not show each level twice.
  StopListening();
  listener = SeasonalEventsManager::OnUpdateLevel.Add([this](int level) { ShowNewLevel(level); });
}

void SeasonalNewLevelShower::OnDisable() {
  StopListening();
  if (running.IsRunning()) StopRoutine(running);
  // A stopped slide never reaches its own last line, so the badge is hidden here.
  if (GameObject* e = element.Get()) e->SetActive(false);
}

void SeasonalNewLevelShower::OnDestroy() { StopListening(); }

void SeasonalNewLevelShower::StopListening() {
  if (listener) SeasonalEventsManager::OnUpdateLevel.Remove(listener);
  listener = 0;
}

RectTransform* SeasonalNewLevelShower::Rect() const {
  return element ? element->GetComponent<RectTransform>() : nullptr;
}

float SeasonalNewLevelShower::Width() const {
  // A positive screenWidth overrides the parent's width; 1080 serves when there is no rect to ask.
  if (screenWidth > 0.f) return screenWidth;
  RectTransform* rt = Rect();
  return rt ? rt->ParentRect().width : 1080.f;
}

void SeasonalNewLevelShower::ShowNewLevel(int level) {
  if (!element) return;
  if (elementIcon)
    if (SpritePtr look = TokenUiSprite(events.CurrentSeasonalEvent())) elementIcon->SetSprite(look);
  if (levelText) levelText->SetText(std::to_string(level));
  if (running.IsRunning()) StopRoutine(running);
  running = StartRoutine(Slide());
}

Routine SeasonalNewLevelShower::Slide() {
  RectTransform* rect = Rect();
  if (!rect) co_return;
  element->SetActive(true);
  const float width = Width();
  const float y = rect->AnchoredPosition().y;
  // 1.5 screen widths from the left edge is one width right of the centre.
  rect->SetAnchoredPosition({width, y});
  for (int pass = 0; pass < 2; ++pass) {
    // For a width of 1080 the first pass runs from 1080 to 0, the centre, and the second from 0 to
    // -1080, off the left side.
    const float from = (1 - pass) * width;
    const float to = from - width;
    float elapsed = 0.f;
    while (elapsed < SlideTime) {
      co_await NextFrame();
      elapsed += Time::DeltaTime();
      // The badge may be destroyed during any wait, so its rect is fetched again after each one.
      if (!(rect = Rect())) co_return;
      const float t = std::min(1.f, elapsed / SlideTime);
      rect->SetAnchoredPosition({from + (to - from) * t, y});
    }
    const float out = to - width / 20.f;
    elapsed = 0.f;
    while (elapsed < BounceTime) {
      co_await NextFrame();
      elapsed += Time::DeltaTime();
      if (!(rect = Rect())) co_return;
      // The absolute cosine goes 1, 0, 1 over BounceTime, so the badge leaves its stop, reaches
      // out halfway through and returns. With a width of 1080 the first pass swings from 0 to -54
      // and back.
      const float c = std::clamp(std::abs(std::cos(std::numbers::pi_v<float> *
                                                   std::min(elapsed, BounceTime) / BounceTime)),
                                 0.f, 1.f);
      rect->SetAnchoredPosition({out + (to - out) * c, y});
    }
    rect->SetAnchoredPosition({to, y});
    // The tier reached, at rest in the middle: its token celebrates.
    if (pass == 0 && elementIcon)
      StartRoutine(UiEffects::Pop(Ref<GameObject>(elementIcon->gameObject())));
    co_await WaitForSeconds(RestTime);
    if (!(rect = Rect())) co_return;
  }
  element->SetActive(false);
}
