#include "Scenes/WheelScreens.h"

#include <string>

#include "Art/Art.h"
#include "Scenes/GameSounds.h"
#include "Scenes/JumperTuning.h"
#include "Scriptable Objects/DailyAsset.h"
#include "UI/Fortune Wheel/SpinRewardPopup.h"
#include "UI/Fortune Wheel/SpinWheel.h"
#include "UI/Fortune Wheel/WeightBasedRandomGenerator.h"
#include "UI/Misc/PopupAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace WheelScreens {

namespace {
constexpr const char* Table = "Screens";

std::string Segment(int i) { return "SpinWheelSegment" + std::to_string(i); }

// Made once per process: tools open many engines one after another.
const AudioClipPtr& SpinClip() {
  static AudioClipPtr clip = GameSounds::Clip("spin");
  return clip;
}

// The frame every popup has: its dimming layer and its animated panel.
template <class T>
T* Frame(const BuiltScreen& s, const std::string& name) {
  T* popup = s.root->AddComponent<T>();
  popup->background = s.Get(name + "Background");
  GameObject* panel = s.Get(name + "Popup");
  panel->AddComponent<CanvasGroup>();
  panel->AddComponent<PopupAnimator>();
  popup->popup = panel;
  return popup;
}

template <class T>
void OnClick(const BuiltScreen& s, const std::string& name, T* target, void (T::*op)()) {
  auto* button = s.Get<qf::Button>(name);
  Ref<T> ref(target);
  button->onClick.Add(button, [ref, op] {
    if (T* t = ref.Get()) (t->*op)();
  });
}

// The wheel's options from the daily asset, their pictures from the art kit, and the same
// pictures and amounts on the segments they name.
void BindOptions(SpinWheel& wheel, const BuiltScreen& s) {
  auto* generator = wheel.gameObject()->AddComponent<WeightBasedRandomGenerator>();
  const DailyAsset* asset = nullptr;
  try {
    asset = &DailyAsset::Default();
  } catch (const AssetError& e) {
    // The start-up check reports the file; a wheel without options is never shown.
    Log::Error(std::string("Fortune wheel: no options: ") + e.what());
    return;
  }
  std::vector<WeightBasedRandomGenerator::Option> options;
  for (const DailyAsset::WheelOption& o : asset->wheelOptions) {
    WeightBasedRandomGenerator::Option option;
    option.id = o.id;
    option.weight = o.weight;
    option.reward = o.reward;
    option.sprite = Art::UiSprite("icon_" + o.sprite);
    option.ammount = o.ammount;
    if (o.id >= 0 && o.id < Segments) {
      const std::string n = Segment(o.id);
      s.Get<Image>(n + "Image")->SetSprite(option.sprite);
      // Session effects are counted in uses.
      const bool effect = o.reward != RewardType::coins && o.reward != RewardType::gems;
      s.Get<Text>(n + "AmmountText")->SetText((effect ? "x" : "") + std::to_string(o.ammount));
    }
    options.push_back(std::move(option));
  }
  generator->SetOptions(std::move(options));
  const std::vector<std::pair<float, float>> keys = asset->spinCurve;
  wheel.spinCurve = [curve = DailyAsset{.spinCurve = keys}](float t) {
    return curve.SpinProgress(t);
  };
}
}  // namespace

const std::vector<ScreenFiles::Screen>& Files() {
  using K = ScreenElementKind;
  static const std::vector<ScreenFiles::Screen> files = [] {
    ScreenFiles::Screen wheel{"SpinWheel.json",
                              {{"SpinWheel", K::Element},
                               {"SpinWheelBackground", K::Image},
                               {"SpinWheelPopup", K::Panel},
                               {"SpinWheelWheel", K::Image},
                               {"SpinWheelSpinButton", K::Button},
                               {"SpinWheelAdButton", K::Button},
                               {"SpinWheelCloseButton", K::Button}}};
    for (int i = 0; i < Segments; ++i) {
      wheel.binds.push_back({Segment(i), K::Element});
      wheel.binds.push_back({Segment(i) + "Image", K::Image});
      wheel.binds.push_back({Segment(i) + "AmmountText", K::Text});
    }
    ScreenFiles::Screen reward{"SpinRewardPopup.json",
                               {{"SpinRewardPopup", K::Element},
                                {"SpinRewardPopupBackground", K::Image},
                                {"SpinRewardPopupPopup", K::Panel},
                                {"SpinRewardPopupRewardText", K::Text},
                                {"SpinRewardPopupRewardImage", K::Image},
                                {"SpinRewardPopupCollectButton", K::Button}}};
    return std::vector<ScreenFiles::Screen>{wheel, reward};
  }();
  return files;
}

SpinWheel* Build(GameObject* canvas) {
  const BuiltScreen ws = ScreenFiles::Build(canvas, "SpinWheel");
  const BuiltScreen rs = ScreenFiles::Build(canvas, "SpinRewardPopup");

  auto* reward = Frame<SpinRewardPopup>(rs, "SpinRewardPopup");
  reward->rewardText = rs.Get<Text>("SpinRewardPopupRewardText");
  reward->rewardImage = rs.Get<Image>("SpinRewardPopupRewardImage");
  reward->coinsRewardTitle = {Table, "wheelCoinsReward", {}};
  reward->gemsRewardTitle = {Table, "wheelGemsReward", {}};
  reward->boosterSessionEffectName = {Table, "wheelBooster", {}};
  reward->magnetSessionEffectName = {Table, "wheelMagnet", {}};
  reward->doubleCoinsSessionEffectName = {Table, "wheelDoubleCoins", {}};
  OnClick(rs, "SpinRewardPopupCollectButton", reward, &SpinRewardPopup::Collect);

  auto* wheel = Frame<SpinWheel>(ws, "SpinWheel");
  wheel->rewardPopup = reward;
  GameObject* disc = ws.Get("SpinWheelWheel");
  wheel->wheel = disc;
  wheel->spinSoundSource = disc->AddComponent<AudioSource>(SpinClip(), 0.7f);
  wheel->spinButton = ws.Get("SpinWheelSpinButton");
  wheel->adButton = ws.Get("SpinWheelAdButton");
  wheel->closeButton = ws.Get("SpinWheelCloseButton");
  OnClick(ws, "SpinWheelSpinButton", wheel, &SpinWheel::OnSpinPressed);
  OnClick(ws, "SpinWheelAdButton", wheel, &SpinWheel::OnAdSpinPressed);
  auto* close = ws.Get<qf::Button>("SpinWheelCloseButton");
  Ref<SpinWheel> self(wheel);
  close->onClick.Add(close, [self] {
    if (SpinWheel* w = self.Get()) w->Close();
  });
  BindOptions(*wheel, ws);
  return wheel;
}

}  // namespace WheelScreens
