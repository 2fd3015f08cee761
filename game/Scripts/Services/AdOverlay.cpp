#include "Services/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace qf;

bool AdOverlay::Show(bool isRewarded, std::function<void(bool)> closed) {
  if (showing) return false;
  showing = true;
  finished = false;
  rewarded = isRewarded;
  onClosed = std::move(closed);
  if (GameObject* p = panel.Get()) p->SetActive(true);
  if (GameObject* c = closeButton.Get()) c->SetActive(false);
  if (Text* t = titleText.Get())
    t->SetText(rewarded ? "Watch to earn your reward" : "Advertisement");
  running = StartRoutine(Run());
  return true;
}

Routine AdOverlay::Run() {
  double end = Time::RealtimeSinceStartup() + AdLength;
  while (Time::RealtimeSinceStartup() < end) {
    const int left = static_cast<int>(std::ceil(end - Time::RealtimeSinceStartup()));
    if (Text* t = timerText.Get())
      t->SetText(rewarded ? "Reward in " + std::to_string(left) + " s"
                          : "Ad ends in " + std::to_string(left) + " s");
    co_await NextFrame();
  }
  finished = true;
  if (Text* t = timerText.Get())
    t->SetText(rewarded ? "Reward earned! Close the ad to collect." : "Thanks for watching!");
  if (GameObject* c = closeButton.Get()) c->SetActive(true);
}

void AdOverlay::Close() {
  if (!showing || !finished) return;
  showing = false;
  if (GameObject* p = panel.Get()) p->SetActive(false);
  auto callback = std::move(onClosed);
  onClosed = nullptr;
  if (callback) callback(rewarded);
}
