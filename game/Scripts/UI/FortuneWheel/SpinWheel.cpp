#include "UI/FortuneWheel/SpinWheel.h"

#include <cmath>

#include "Managers/SaveManager.h"
#include "Managers/TimeManager.h"
#include "Services/AdManager.h"
#include "UI/Daily/DailyGoods.h"
#include "UI/FortuneWheel/SpinRewardPopup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace qf;

namespace {
void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

void SpinWheel::Show() {
  randomGenerator = GetComponent<WeightBasedRandomGenerator>();
  // A wheel that cannot spin or pay must not use up the day.
  if (!randomGenerator || randomGenerator->m_WeightsSum <= 0 || !rewardPopup || !spinButton) {
    Log::Warning("Fortune wheel: not shown, it has no options, reward popup or spin button");
    return;
  }
  // Once a day, by the date as it is now (a menu left open over midnight must not store
  // yesterday): the boot asks only when the day is open, but other screens may ask at any time,
  // and a day already used (by the wheel or by the daily reward) must not give another spin.
  const int day = CurrentYearDayNow(*this, &time);
  if (day == -1 || day == save.DailyRewardClaimDay()) {
    Log::Info("Fortune wheel: not shown, today's spin is used or the date is unknown");
    return;
  }
  Open();
  KeepLabelsUpright();
  freeSpinUsed = adSpinUsed = spinning = false;
  picked.reset();
  ::Show(spinButton, true);
  ::Show(closeButton, false);
  ::Show(adButton, false);
  save.SetDailyRewardClaimDay(day);
  // On disk at once: a kill while the wheel is up must not offer it again.
  save.EnsureSave();
}

void SpinWheel::OnAdSpinPressed() {
  if (spinning || !freeSpinUsed || adSpinUsed) return;
  Ref<SpinWheel> self(this);
  ads.ShowWheelAd([self] {
    if (SpinWheel* w = self.Get()) w->OnSpin(true);
  });
}

void SpinWheel::OnSpin(bool isAdSpin) {
  if (spinning || (isAdSpin ? adSpinUsed || !freeSpinUsed : freeSpinUsed)) return;
  if (!Spin(isAdSpin)) {
    // Nothing to win: leave the player a way out.
    ::Show(spinButton, false);
    ::Show(adButton, false);
    ::Show(closeButton, true);
    return;
  }
  (isAdSpin ? adSpinUsed : freeSpinUsed) = true;
  if (AudioSource* sound = spinSoundSource.Get()) sound->Play();
  ::Show(spinButton, false);
  ::Show(closeButton, false);
  ::Show(adButton, false);
}

bool SpinWheel::Spin(bool isAdSpin) {
  picked = randomGenerator ? randomGenerator->Next() : std::nullopt;
  if (!picked) return false;
  const int effectIndex = picked->ID();
  // The prize is the player's from the tap: stored and flushed in one write before the wheel
  // turns, so a kill while it turns or while the reward shows loses nothing. The wheel and the
  // reward popup only show it; the screens hear of the new balance at the collect.
  {
    SaveManager::Transaction won(&save);
    StoreDailyGoods(save, picked->Reward(), picked->Ammount());
    save.EnsureSave();
  }
  spinning = true;
  StartRoutine(SpinAnimation(SpinSeconds, 1440.f + 45.f * static_cast<float>(effectIndex),
                             effectIndex, isAdSpin));
  return true;
}

void SpinWheel::KeepLabelsUpright() {
  const GameObject* w = wheel.Get();
  const float turn = w ? w->transform.LocalRotation() : 0.f;
  for (const Ref<GameObject>& l : labels)
    if (GameObject* g = l.Get()) {
      const float segment = g->Parent() ? g->Parent()->transform.LocalRotation() : 0.f;
      g->transform.SetLocalRotation(std::fmod(-(turn + segment), 360.f));
    }
}

Routine SpinWheel::SpinAnimation(float time, float targetAngle, int effectIndex, bool isAdSpin) {
  GameObject* w = wheel.Get();
  const float raw = w ? w->transform.LocalRotation() : 0.f;
  float start = std::fmod(raw, 360.f);
  if (start < 0.f) start += 360.f;
  const float travel = targetAngle - start;
  float timer = 0.f;
  while (timer < time) {
    if (GameObject* g = wheel.Get())
      g->transform.SetLocalRotation(start + travel * spinCurve(timer / time));
    KeepLabelsUpright();
    timer += Time::DeltaTime();
    co_await NextFrame();
  }
  if (GameObject* g = wheel.Get()) g->transform.SetLocalRotation(start + travel);
  KeepLabelsUpright();
  spinning = false;
  GiveReward(effectIndex, isAdSpin);
}

void SpinWheel::GiveReward(int effectIndex, bool isAdSpin) {
  // Pays what the draw picked; the index only names the segment the wheel rests on.
  if (!picked || picked->ID() != effectIndex) {
    Log::Error("Fortune wheel: no picked option for segment " + std::to_string(effectIndex));
    ::Show(closeButton, true);
    return;
  }
  SpinRewardPopup* popup = rewardPopup.Get();
  if (!popup) {
    Log::Error("Fortune wheel: no reward popup");
    ::Show(closeButton, true);
    return;
  }
  Ref<SpinWheel> self(this);
  popup->ShowStored(picked->Reward(), picked->Sprite(), picked->Ammount(), [self, isAdSpin] {
    if (SpinWheel* w = self.Get()) w->OnRewardCollected(isAdSpin);
  });
}

void SpinWheel::OnRewardCollected(bool isAdSpin) {
  if (isAdSpin) {
    Close(true);
    return;
  }
  ::Show(closeButton, true);
  ::Show(adButton, true);
  ::Show(spinButton, false);
}
