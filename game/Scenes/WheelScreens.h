#pragma once
#include <vector>

#include "Scenes/ScreenFiles.h"

namespace qf {
class GameObject;
}
class AdManager;
class SaveManager;
class ShopManager;
class SpinWheel;
class TimeManager;
class VaultManager;

// The fortune wheel and its reward popup, built from their screen files (assets/ui/SpinWheel.json,
// SpinRewardPopup.json) and bound by name; the wheel's segments, weights and spin curve come from
// the daily asset (assets/daily.json).
namespace WheelScreens {

constexpr int Segments = 8;

// The managers the wheel and its reward popup are made with; they outlive both.
struct Managers {
  SaveManager& save;
  VaultManager& vault;
  TimeManager& time;
  AdManager& ads;
  ShopManager& shop;
};

// The two files and the elements the builder binds in them.
const std::vector<ScreenFiles::Screen>& Files();
// Builds both popups under `canvas`, the reward popup above the wheel, and binds them: the
// wheel's buttons, its spin sound, its options with their pictures and amounts drawn on the
// segments, and the reward popup's texts. The wheel is not a registry popup: the boot component
// holds it.
SpinWheel* Build(qf::GameObject* canvas, const Managers& managers);

}  // namespace WheelScreens
