#pragma once
#include <memory>

#include "UI/Misc/PopupUI.h"
#include "engine/core/Object.h"

namespace qf {
class Image;
class Text;
}  // namespace qf
class SeasonalEventSO;

// A seasonal event that has ended: offers its participation coins. The coins are paid once per
// showing, whatever the taps or a late ad report: the first payment closes the popup, later ones
// do nothing until the popup is shown again. The payment is on disk before the popup closes.
class SeasonalEventFinishedPopup : public PopupUI {
 public:
  qf::Ref<qf::Image> eventTitleImage;
  qf::Ref<qf::Text> rewardText;
  int reward = 0;  // participation coins of the shown event

  void Show(std::shared_ptr<const SeasonalEventSO> ev);
  // Pays `reward` coins (Collect) or twice as much once the wheel ad reports the reward earned
  // (ShowAd), and closes.
  void Collect() { Collect(1); }
  void ShowAd();
  // Pays reward × multiplier and closes. False when nothing was paid (nothing shown, or already
  // paid for this showing).
  bool Collect(int multiplier);
  const SeasonalEventSO* Event() const { return shownEvent.get(); }

 private:
  std::shared_ptr<const SeasonalEventSO> shownEvent;
  bool paid = true;
  unsigned showing = 0;
};
