/*
 * Lines quest elements up to the right of the screen and slides the strip that holds them past it.
 * Game and quest events lead to ShowQuests, which resets the strip, rebuilds the elements and
 * starts SlideInQuestElements. The routine moves the strip's x while Dock, run every frame, sets
 * its y; each keeps the other's coordinate, so docking can change in mid-slide.
 */
#include "UI/Quests/QuestsShower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/PauseUI.h"
#include "UI/Game/RespawnUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace qf;

void QuestsShower::Start() {
  if (showQuestsOnStart) gameStarts = game.OnGameStart.Subscribe([this] { ShowQuestsOnStart(); });
  if (showCompletedQuestsOnFinish)
    questsCompleted = quests.OnQuestsCompleted.Subscribe(
        [this](std::vector<const QuestSO*> q, std::vector<int> d) {
          ShowCompletedQuestsOnFinish(q, d);
        });
}

bool QuestsShower::RunCardShowing() const {
  if (PauseUI* pause = game.pauseUI.Get())
    if (GameObject* p = pause->pauseUI.Get(); p && p->ActiveSelf()) return true;
  RespawnUI* respawn = game.respawnUI.Get();
  DeathUI* death = game.deathUI.Get();
  return (respawn && respawn->Showing()) || (death && death->Showing());
}

void QuestsShower::LateUpdate() { Dock(); }

void QuestsShower::Dock() {
  auto* strip = gameObject()->GetComponent<RectTransform>();
  if (!strip) return;
  const UiRect safe = Canvas::SafeRect();
  const float top = Canvas::Size().y - (safe.y + safe.height);
  const bool bottom = RunCardShowing();
  // Anchor and pivot share this height, so y measures from the parent's edge to the strip's own
  // near edge.
  const float anchorY = bottom ? 0.f : 1.f;
  // With a canvas 1920 high, a safe area from 60 to 1820 and the default insets, `top` is 100: y
  // is -330 when docked at the top and 100 at the bottom.
  const float y = bottom ? safe.y + bottomInset : -(top + topInset);
  const Vector2 min = strip->AnchorMin(), max = strip->AnchorMax();
  // Each value is written only when it differs, so a settled strip is left untouched.
  if (min.y != anchorY || max.y != anchorY) strip->SetAnchors({min.x, anchorY}, {max.x, anchorY});
  if (strip->Pivot().y != anchorY) strip->SetPivot({strip->Pivot().x, anchorY});
  if (strip->AnchoredPosition().y != y)
    strip->SetAnchoredPosition({strip->AnchoredPosition().x, y});
}

void QuestsShower::OnDestroy() {
  // The handlers capture `this`, so they must not outlive the component.
  gameStarts.Reset();
  questsCompleted.Reset();
}

void QuestsShower::OnDisable() { ClearElements(); }

void QuestsShower::ClearElements() {
  for (const Ref<QuestPopup>& e : elements)
    if (QuestPopup* p = e.Get()) Destroy(p->gameObject());
  elements.clear();
}

float QuestsShower::Width() const {
  if (screenWidth > 0.f) return screenWidth;
  auto* rt = gameObject()->GetComponent<RectTransform>();
  return rt ? rt->ParentRect().width : 1080.f;
}

void QuestsShower::ShowQuestsOnStart() {
  const auto active = quests.ActiveQuests();
  const std::vector<int> done =
      save.GetGamesInRowDone(GameManager::CurrentGameMode()).value_or(std::vector<int>{});
  ShowQuests(std::vector<const QuestSO*>(active.begin(), active.end()), done, false);
}

void QuestsShower::ShowCompletedQuestsOnFinish(const std::vector<const QuestSO*>& quests,
                                               const std::vector<int>& gamesInRowDone) {
  ShowQuests(quests, gamesInRowDone, true);
}

void QuestsShower::ShowQuests(const std::vector<const QuestSO*>& quests,
                              const std::vector<int>& gamesInRowDone, bool completed) {
  auto* strip = gameObject()->GetComponent<RectTransform>();
  if (strip) {
    // The resting x is taken once, before the first slide has moved the strip; later showings
    // return to it.
    if (!restKnown) {
      restX = strip->AnchoredPosition().x;
      restKnown = true;
    }
    strip->SetAnchoredPosition({restX, strip->AnchoredPosition().y});
    Dock();
  }
  // A slide still running would go on moving the strip and switch off the new elements by index.
  if (sliding.IsRunning()) StopRoutine(sliding);
  ClearElements();
  const float width = Width();
  int n = 0;
  for (size_t i = 0; i < quests.size(); ++i) {
    const QuestSO* q = quests[i];
    if (!q) continue;
    const QuestElementTemplate& make =
        QuestShowsSteps(q->gamesInRow) ? questElementWithSteps : questElement;
    if (!make) continue;
    QuestPopup* e = make(gameObject());
    if (!e) continue;
    const int done = i < gamesInRowDone.size() ? gamesInRowDone[i] : 0;
    e->Init(*q, done);
    // An advanced but unfinished quest, such as 2 of 3 runs, gets no check mark.
    if (completed && q->gamesInRow == done) e->ShowCheckmark();
    if (auto* rt = e->gameObject()->GetComponent<RectTransform>()) {
      const Vector2 p = rt->AnchoredPosition();
      // `n` counts built elements, so skipped quests leave no gap: at width 1080 the first is
      // moved 1080 to the right, the second 2160.
      rt->SetAnchoredPosition({p.x + (n + 1) * width, p.y});
    }
    elements.emplace_back(e);
    ++n;
  }
  // One step more than there are elements, to carry the last one out.
  sliding = StartRoutine(SlideInQuestElements(n + 1, completed ? 1.5f : 2.f));
}

Routine QuestsShower::SlideInQuestElements(int reps, float waitTime) {
  co_await WaitForSeconds(1.f);
  for (int r = 0; r < reps; ++r) {
    auto* strip = gameObject()->GetComponent<RectTransform>();
    if (!strip) co_return;
    const float width = Width();
    const Vector2 p = strip->AnchoredPosition();
    const float target = p.x - width;
    float elapsed = 0.f;
    while (elapsed <= SlideTime) {
      co_await NextFrame();
      elapsed += Time::DeltaTime();
      // Capped at 1, so a long frame cannot overshoot the target.
      const float t = std::min(1.f, elapsed / SlideTime);
      strip->SetAnchoredPosition({p.x + (target - p.x) * t, strip->AnchoredPosition().y});
    }
    const float q = target;
    const float out = q - width / 20.f;
    elapsed = 0.f;
    while (elapsed <= BounceTime) {
      co_await NextFrame();
      elapsed += Time::DeltaTime();
      // Falls from 1 to 0 and climbs back over BounceTime: the strip swings a twentieth of a width
      // past its place, 54 at width 1080, and returns.
      const float c = std::clamp(
          std::abs(std::cos(std::numbers::pi_v<float> * elapsed / BounceTime)), 0.f, 1.f);
      strip->SetAnchoredPosition({out + (q - out) * c, strip->AnchoredPosition().y});
    }
    // The last frame may run past BounceTime; setting the exact place lets the next step start
    // without drift.
    strip->SetAnchoredPosition({q, strip->AnchoredPosition().y});
    // The element this step carried out now lies a whole screen width left of its place.
    if (r >= 1 && static_cast<size_t>(r - 1) < elements.size())
      if (QuestPopup* gone = elements[r - 1].Get()) gone->gameObject()->SetActive(false);
    co_await WaitForSeconds(waitTime);
  }
}
