/*
 * Ties two screen files, the spin wheel and its reward popup, to their components through rows
 * that pair element names with fields, taps and set-up steps. The same row functions serve twice:
 * Files uses them without live components to list what each file must hold, and Build uses them to
 * bind the screens it has built. The wheel's rows carry a pointer to the reward popup, so that
 * popup is bound first. BindOptions turns the daily asset into the generator's options and fills
 * the faces that the segment rows draw.
 */
#include "Scenes/WheelScreens.h"

#include <map>
#include <memory>

#include <string>

#include "Art/Art.h"
#include "Scenes/GameSounds.h"
#include "Scenes/JumperTuning.h"
#include "Scenes/PopupBuilder.h"
#include "ScriptableObjects/DailyAsset.h"
#include "UI/FortuneWheel/SpinRewardPopup.h"
#include "UI/FortuneWheel/SpinWheel.h"
#include "UI/FortuneWheel/WeightBasedRandomGenerator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace WheelScreens {

namespace {
constexpr const char* Table = "Screens";

// Segment(3) gives "SpinWheelSegment3"; the rows add "Image" or "AmmountText" to reach its
// children, so the screen file has to keep this spelling.
std::string Segment(int i) { return "SpinWheelSegment" + std::to_string(i); }

// Made once per process: tools open many engines one after another.
const AudioClipPtr& SpinClip() {
  static AudioClipPtr clip = GameSounds::Clip("spin");
  return clip;
}

using K = ScreenElementKind;

// What the daily asset puts on each segment: the option's picture and amount.
struct SegmentFaces {
  std::map<int, std::pair<SpritePtr, std::string>> byId;
};

// The wheel's options from the daily asset, their pictures from the art kit; the segments they
// name take the same pictures and amounts (the segments' rows).
void BindOptions(SpinWheel& wheel, SegmentFaces& faces) {
  // Added before the asset is read, so the wheel has a generator even when loading fails; it then
  // has no options, and faces stays empty.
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
    // An option with an id outside 0 to 7 still goes to the generator but gets no face on the
    // wheel.
    if (o.id >= 0 && o.id < Segments) {
      // Session effects are counted in uses.
      const bool effect = o.reward != RewardType::coins && o.reward != RewardType::gems;
      // Five coins show as "5", while three uses of a session effect show as "x3".
      faces.byId[o.id] = {option.sprite, (effect ? "x" : "") + std::to_string(o.ammount)};
    }
    options.push_back(std::move(option));
  }
  generator->SetOptions(std::move(options));
  const std::vector<std::pair<float, float>> keys = asset->spinCurve;
  // The lambda owns a copy of the curve's keys, wrapped in a DailyAsset only to reuse
  // SpinProgress, so it does not depend on the loaded asset staying alive.
  wheel.spinCurve = [curve = DailyAsset{.spinCurve = keys}](float t) {
    return curve.SpinProgress(t);
  };
}

// The popup is null when Files asks for the names, so it may be dereferenced only inside the
// callbacks, not while the rows are being added.
void RewardRows(ScreenTable& t, SpinRewardPopup* reward) {
  t.Field("SpinRewardPopupRewardText", K::Text, reward, &SpinRewardPopup::rewardText);
  t.Field("SpinRewardPopupRewardImage", K::Image, reward, &SpinRewardPopup::rewardImage);
  t.With("SpinRewardPopup", K::Element, [reward](GameObject*) {
    reward->coinsRewardTitle = {Table, "wheelCoinsReward", {}};
    reward->gemsRewardTitle = {Table, "wheelGemsReward", {}};
    reward->boosterSessionEffectName = {Table, "wheelBooster", {}};
    reward->magnetSessionEffectName = {Table, "wheelMagnet", {}};
    reward->doubleCoinsSessionEffectName = {Table, "wheelDoubleCoins", {}};
  });
  t.Tap("SpinRewardPopupCollectButton", reward, &SpinRewardPopup::Collect);
}

std::function<void(ScreenTable&, SpinWheel*)> WheelRows(SpinRewardPopup* reward) {
  return [reward](ScreenTable& t, SpinWheel* wheel) {
    t.With("SpinWheelWheel", K::Image, [wheel, reward](GameObject* disc) {
      wheel->rewardPopup = reward;
      wheel->wheel = disc;
      wheel->spinSoundSource = disc->AddComponent<AudioSource>(SpinClip(), 0.7f);
    });
    t.Field("SpinWheelSpinButton", K::Button, wheel, &SpinWheel::spinButton);
    t.Field("SpinWheelAdButton", K::Button, wheel, &SpinWheel::adButton);
    t.Field("SpinWheelCloseButton", K::Button, wheel, &SpinWheel::closeButton);
    t.Tap("SpinWheelSpinButton", wheel, &SpinWheel::OnSpinPressed);
    t.Tap("SpinWheelAdButton", wheel, &SpinWheel::OnAdSpinPressed);
    // The callbacks outlive this function call, so they share ownership of the faces.
    auto faces = std::make_shared<SegmentFaces>();
    // This row stands before the segment rows, which look into faces when they run and would
    // otherwise find it empty.
    t.With("SpinWheel", K::Element, [wheel, faces](GameObject*) { BindOptions(*wheel, *faces); });
    for (int i = 0; i < Segments; ++i) {
      t.Need(Segment(i), K::Element);
      t.With(Segment(i) + "Image", K::Image, [wheel, faces, i](GameObject* g) {
        // Labels are added as picture then amount for each segment in turn. A segment without an
        // option is still added and keeps the look its screen file gives it.
        wheel->labels.push_back(g);
        if (auto it = faces->byId.find(i); it != faces->byId.end())
          g->GetComponent<Image>()->SetSprite(it->second.first);
      });
      t.With(Segment(i) + "AmmountText", K::Text, [wheel, faces, i](GameObject* g) {
        wheel->labels.push_back(g);
        if (auto it = faces->byId.find(i); it != faces->byId.end())
          g->GetComponent<Text>()->SetText(it->second.second);
      });
    }
  };
}

// Files and Build use these same frames, so the elements checked in a file match those that are
// bound.
const PopupBuilder::Frame WheelFrame{{"SpinWheelCloseButton"}, true};
const PopupBuilder::Frame RewardFrame{{}, true};

}  // namespace

const std::vector<ScreenFiles::Screen>& Files() {
  static const std::vector<ScreenFiles::Screen> files = {
      {"SpinWheel.json",
       PopupBuilder::Table<SpinWheel>("SpinWheel", nullptr, WheelFrame, WheelRows(nullptr))
           .Binds()},
      {"SpinRewardPopup.json",
       PopupBuilder::Table<SpinRewardPopup>("SpinRewardPopup", nullptr, RewardFrame, RewardRows)
           .Binds()}};
  return files;
}

SpinWheel* Build(GameObject* canvas, const Managers& m) {
  // The wheel is built first so that the reward popup lies above it; binding then goes the other
  // way round.
  const BuiltScreen ws = ScreenFiles::Build(canvas, "SpinWheel");
  const BuiltScreen rs = ScreenFiles::Build(canvas, "SpinRewardPopup");
  auto* reward = PopupBuilder::Bind<SpinRewardPopup>(rs, "SpinRewardPopup", RewardFrame, RewardRows,
                                                     m.save, m.vault, m.shop);
  return PopupBuilder::Bind<SpinWheel>(ws, "SpinWheel", WheelFrame, WheelRows(reward), m.save,
                                       m.time, m.ads);
}

}  // namespace WheelScreens
