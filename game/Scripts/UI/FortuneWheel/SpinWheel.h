#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "UI/FortuneWheel/WeightBasedRandomGenerator.h"
#include "UI/Misc/SimplePopupUI.h"

namespace qf {
class AudioSource;
}
class AdManager;
class SaveManager;
class SpinRewardPopup;
class TimeManager;

// The once-a-day fortune wheel, held by Initializer (not by PopupsCanvas). Showing it uses up the
// day's daily reward (the claim day is stored and saved at once). One free spin; after its reward
// is collected the player may close the wheel or watch an ad for one more spin, after whose reward
// the wheel closes. Each spin turns the wheel along spinCurve for three seconds to four full turns
// plus the picked segment, 45° apart, so it rests at 45° × id whatever its starting angle. A wheel
// without options of weight, reward popup or spin button is not shown and stores no day; nor is a
// wheel asked for while the network date is unknown or on a day already used (by the wheel or
// the daily reward, which share the claim day).
//
// A spin's prize is drawn and stored in the record (one write, flushed) as the spin starts; the
// turning wheel and the reward popup only show it. Made with the managers it works through,
// which outlive it.
class SpinWheel : public SimplePopupUI {
 public:
  SpinWheel(SaveManager& save, TimeManager& time, AdManager& ads)
      : save(save), time(time), ads(ads) {}

  static constexpr float SpinSeconds = 3.f;

  qf::Ref<SpinRewardPopup> rewardPopup;
  qf::Ref<qf::GameObject> wheel;
  qf::Ref<qf::AudioSource> spinSoundSource;
  std::function<float(float)> spinCurve = [](float t) { return t; };  // eased progress over 0..1
  qf::Ref<qf::GameObject> spinButton, adButton, closeButton;
  // The segments' pictures and amounts (children of the segments under `wheel`): turned against
  // the wheel and their segment so they read upright on screen before, during and after a spin.
  std::vector<qf::Ref<qf::GameObject>> labels;
  WeightBasedRandomGenerator* randomGenerator = nullptr;  // on this object, taken on Show

  void Show() override;
  void OnSpinPressed() { OnSpin(false); }
  void OnAdSpinPressed();
  void OnSpin(bool isAdSpin);
  void GiveReward(int effectIndex, bool isAdSpin);
  void OnRewardCollected(bool isAdSpin);

  bool IsSpinning() const { return spinning; }
  void KeepLabelsUpright();

 private:
  SaveManager& save;
  TimeManager& time;
  AdManager& ads;
  // False, spinning nothing, when the generator has nothing to give.
  bool Spin(bool isAdSpin);
  qf::Routine SpinAnimation(float time, float targetAngle, int effectIndex, bool isAdSpin);

  std::optional<WeightBasedRandomGenerator::Option> picked;
  bool spinning = false;
  bool freeSpinUsed = false, adSpinUsed = false;
};
