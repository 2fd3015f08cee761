#pragma once
#include <memory>

#include "UI/Misc/PopupUI.h"

class SeasonalEventSO;

// A seasonal event that has ended: offers its participation coins. The coins are paid once per
// showing, whatever the taps: the first Collect pays and closes, later ones do nothing until
// the popup is shown again.
class SeasonalEventFinishedPopup : public PopupUI {
 public:
  void Show(std::shared_ptr<const SeasonalEventSO> ev);
  // Pays participationCoinsReward × multiplier (2 after a watched ad) and closes. False when
  // nothing was paid (nothing shown, or already paid for this showing).
  bool Collect(int multiplier);
  const SeasonalEventSO* Event() const { return shownEvent.get(); }

 private:
  std::shared_ptr<const SeasonalEventSO> shownEvent;
  bool paid = true;
};
