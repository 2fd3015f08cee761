#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qf {
class CanvasGroup;
class Text;
}  // namespace qf

// The hole's trigger (tagged "DropperPlatformHole"). Shows "+N" when the character falls through
// several holes in a row. Its UI root is made on first use, on a screen canvas of its own that
// follows the hole's place on the screen, and goes with the hole.
class DropperPlatformHole : public qf::Component {
 public:
  qf::Ref<qf::GameObject> canvas;
  qf::Ref<qf::CanvasGroup> skippedIndicator;
  qf::Ref<qf::Text> skippedRewardAmmount;

  void IndicatePlatformSkipped(int coinsReward);

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void MakeCanvas();
  void Follow();
};
