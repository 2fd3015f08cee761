/*
 * Animates a rise in the coin or gem balance as icons flying from the last tap to that currency's
 * counter. The vault's notifications enter through OnBalance, which works out the gain and drops
 * those without a recent tap or during a run; Fly then starts the Flight routine, and Land hides
 * the icons and writes the final balance. One flight runs at a time, and all flights share one
 * pool of icons. The vault's balance is only read here, so stopping a flight loses nothing but the
 * animation.
 */
#include "UI/Misc/RewardFlight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Art/Art.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/VaultManager.h"
#include "UI/Misc/CurrencyCounter.h"
#include "UI/Misc/UiEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;

void RewardFlight::Start() {
  // The balances are read before subscribing so that the first notification has something to be
  // compared with. The press count is taken too, so taps made before this point do not count as
  // recent.
  coins = vault.GetCurrency(Currency::coins);
  gems = vault.GetCurrency(Currency::gems);
  coinsListener =
      vault.OnCoinsUpdate.Subscribe([this](int balance) { OnBalance(Currency::coins, balance); });
  gemsListener =
      vault.OnGemsUpdate.Subscribe([this](int balance) { OnBalance(Currency::gems, balance); });
  lastPresses = EventSystem::PressCount();
}

void RewardFlight::OnDestroy() {
  coinsListener.Reset();
  gemsListener.Reset();
}

// The run manager belongs to the mode scene, which this boot scene effect outlives (between two
// runs' scenes there is none).
bool RewardFlight::RunGoing() const {
  const GameManager* gm = links->run;
  return gm && gm->Started() && !gm->dead;
}

// Polling each frame dates a tap to the frame it is noticed. If only OnBalance asked, an old tap
// would be dated to the notification and make an unrelated balance change look like a reward.
void RewardFlight::Update() { PressedLately(); }

bool RewardFlight::PressedLately() {
  const double now = Time::RealtimeSinceStartup();
  if (EventSystem::PressCount() != lastPresses) {
    lastPresses = EventSystem::PressCount();
    lastPressAt = now;
  }
  return lastPressAt >= 0.0 && now - lastPressAt <= FlightWindow;
}

void RewardFlight::OnBalance(Currency currency, int balance) {
  int& known = currency == Currency::coins ? coins : gems;
  const int before = known;
  // Stored before the early returns, so gains that do not fly are not added to a later flight. For
  // example, 100 to 150 during a run, then 170 after a tap, flies 20 and not 70.
  known = balance;
  if (before < 0 || balance <= before || !PressedLately()) return;
  if (RunGoing()) return;
  Fly(currency, balance - before, balance, EventSystem::LastPressPosition());
}

void RewardFlight::Fly(Currency currency, int amount, int balance, Vector2 from) {
  // A new gain finishes the running flight first: its icons are hidden and its counter gets its
  // own final balance, which matters when the new flight is for the other currency.
  if (flight.IsRunning()) {
    StopRoutine(flight);
    Land(flying, flyingBalance);
  }
  if (amount <= 0 || !UiEffects::Moving()) return;
  CurrencyCounter* counter = CurrencyCounter::TopmostVisible(currency);
  if (!counter) return;
  flying = currency;
  flyingBalance = balance;
  flight = StartRoutine(Flight(currency, amount, balance, from));
}

void RewardFlight::Land(Currency currency, int balance) {
  // Icons are switched off but kept, and the next flight uses them again.
  for (const Ref<Image>& i : icons)
    if (Image* img = i.Get()) img->gameObject()->SetActive(false);
  if (CurrencyCounter* c = CurrencyCounter::TopmostVisible(currency))
    if (Text* t = c->GetComponent<Text>()) t->SetText(std::to_string(balance));
}

Routine RewardFlight::Flight(Currency currency, int amount, int balance, Vector2 from) {
  CurrencyCounter* counter = CurrencyCounter::TopmostVisible(currency);
  auto* root = GetComponent<RectTransform>();
  if (!counter || !root) co_return;
  // Held as a Ref because the counter can be destroyed while the routine waits between frames; the
  // icons then fly on without a text to update.
  Ref<Text> counterText(counter->GetComponent<Text>());
  auto* counterRect = counter->GetComponent<RectTransform>();
  if (!counterText.Get() || !counterRect) co_return;
  const UiRect space = root->WorldRect();
  const UiRect goal = counterRect->WorldRect();
  // Icon positions are offsets from this element's lower left corner.
  const Vector2 start{from.x - space.x, from.y - space.y};
  // The counter's icon sits at its left; aim at the text's left third.
  const Vector2 end{goal.x + goal.width * 0.3f - space.x, goal.y + goal.height * 0.5f - space.y};
  // The number of icons only hints at the amount: a gain of 1 shows 3 icons, 5 shows 5, and 500
  // shows MaxIcons, 8.
  const int n = std::clamp(amount, 3, MaxIcons);
  const SpritePtr sprite = Art::UiSprite(currency == Currency::gems ? "icon_gems" : "icon_coins");
  while (static_cast<int>(icons.size()) < n) {
    Image* img = UiBuilder::AddImage(gameObject(),
                                     "RewardFlightIcons" + std::to_string(icons.size()), sprite);
    // Without this the icons, which lie over the popups, could catch taps meant for the controls
    // below.
    img->SetRaycastTarget(false);
    if (auto* rt = img->GetComponent<RectTransform>()) {
      rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
      rt->SetSizeDelta({84.f, 84.f});
    }
    icons.emplace_back(img);
  }
  for (int i = 0; i < static_cast<int>(icons.size()); ++i)
    if (Image* img = icons[i].Get()) {
      // The pool serves both currencies and may hold more icons than this flight needs, so each
      // one gets its sprite again and those from n on are hidden.
      img->SetSprite(sprite);
      img->gameObject()->SetActive(i < n);
      if (auto* rt = img->GetComponent<RectTransform>()) rt->SetAnchoredPosition(start);
    }
  if (Text* t = counterText.Get()) t->SetText(std::to_string(balance - amount));

  const uint64_t presses = EventSystem::PressCount();
  // The last icon leaves Stagger * (n - 1) after the first: 8 icons take 0.6 + 0.06 * 7 = 1.02 s.
  const float total = FlySeconds + Stagger * (n - 1);
  float elapsed = 0.f;
  int landed = 0;
  while (elapsed < total) {
    co_await NextFrame();
    elapsed += Time::UnscaledDeltaTime();
    if (EventSystem::PressCount() != presses) break;
    landed = 0;
    for (int i = 0; i < n; ++i) {
      Image* img = icons[i].Get();
      if (!img) continue;
      // Icon i waits at the start until its turn. At 0.3 s icon 2 has t = (0.3 - 0.12) / 0.6 =
      // 0.3, which the easing below turns into e = 0.09 * 2.4 = 0.216.
      const float t = std::clamp((elapsed - Stagger * i) / FlySeconds, 0.f, 1.f);
      if (t >= 1.f) {
        ++landed;
        img->gameObject()->SetActive(false);
        continue;
      }
      // Ease in along a bow that rises to the side first.
      const float e = t * t * (3.f - 2.f * t);
      // Control point of a quadratic Bézier curve: even icons bow to the left, odd ones to the
      // right, and the point lies 120 above the higher of the two ends.
      const Vector2 mid{(start.x + end.x) * 0.5f + (i % 2 ? 140.f : -140.f),
                        std::max(start.y, end.y) + 120.f};
      const float u = 1.f - e;
      const Vector2 p{u * u * start.x + 2.f * u * e * mid.x + e * e * end.x,
                      u * u * start.y + 2.f * u * e * mid.y + e * e * end.y};
      if (auto* rt = img->GetComponent<RectTransform>()) rt->SetAnchoredPosition(p);
    }
    if (Text* t = counterText.Get())
      t->SetText(std::to_string(balance - amount + amount * landed / n));
  }
  // Reached both when time runs out and when a tap breaks the loop, so the counter ends on the
  // exact balance either way.
  Land(currency, balance);
}
