#pragma once
#include <memory>

#include "UI/Misc/PopupUI.h"
#include "engine/core/Object.h"

namespace qf {
class Image;
class Text;
}  // namespace qf
class AdManager;
class SaveManager;
class SeasonalEventSO;
class VaultManager;

// A seasonal event that has ended: tells its participation coins. The coins are credited when the
// event is closed, in the same write on disk, before this popup shows them; Collect tells the
// balance and closes, the wheel ad (ShowAd) adds a second share once it reports the reward earned,
// on disk before the popup closes. Either acts once per showing, whatever the taps or a late ad
// report: the first closes the popup, later ones do nothing until it is shown again. Closing it
// any other way keeps the first share. Made with the managers it works through, which outlive it.
class SeasonalEventFinishedPopup : public PopupUI {
 public:
  SeasonalEventFinishedPopup(SaveManager& save, VaultManager& vault, AdManager& ads)
      : save(save), vault(vault), ads(ads) {}

  qf::Ref<qf::Image> eventTitleImage;
  qf::Ref<qf::Text> rewardText;
  int reward = 0;  // participation coins of the shown event

  // Shows the coins the close of `ev` credited.
  void Show(std::shared_ptr<const SeasonalEventSO> ev);
  void Collect() { Collect(1); }
  void ShowAd();
  // Brings the shown coins to reward × multiplier (the shares beyond the first credited now),
  // tells the balance and closes. False when nothing was collected (nothing shown, or already
  // collected for this showing).
  bool Collect(int multiplier);
  const SeasonalEventSO* Event() const { return shownEvent.get(); }

 protected:
  void OnHide() override;

 private:
  SaveManager& save;
  VaultManager& vault;
  AdManager& ads;
  std::shared_ptr<const SeasonalEventSO> shownEvent;
  bool paid = true;
  bool told = true;
  unsigned showing = 0;
};
