#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "UI/Misc/SimplePopupUI.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace qf {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
}  // namespace qf
class SaveManager;
class SeasonalEventRewardUI;
class SeasonalEventSO;
class SeasonalEventsManager;
class ShopManager;
class TimeManager;

// The seasonal event and its 30 tiers: token bar, level, time left and the reward column. Shows
// the current event; without one, the previous event read-only with the finished notice (no
// action buttons, no column). While enabled it follows the manager's token and level reports.
// Made with the managers it reads, which outlive it.
class SeasonalEventPopup : public SimplePopupUI {
 public:
  SeasonalEventPopup(SaveManager& save, TimeManager& time, ShopManager& shop,
                     SeasonalEventsManager& events)
      : save(save), time(time), shop(shop), events(events) {}

  static constexpr float CenterOffset = -600.f;
  static constexpr int SlotCount = 30;

  qf::Ref<qf::Text> levelText, tokensSliderText, timeLeftText;
  qf::Ref<qf::Slider> tokensSlider, levelSlider;
  qf::Ref<qf::Image> tokensSliderIcon, eventNameImage, mainRewardImage;
  qf::Ref<qf::GameObject> buttons, skipTierButton, level1Fill, finishedInfo;
  qf::Ref<qf::ScrollRect> scrollRect;
  qf::Ref<qf::RectTransform> scrollRectContent;
  std::vector<qf::Ref<SeasonalEventRewardUI>> seasonalRewardElements;  // exactly SlotCount

  // Set by Show: the current event, or none.
  std::shared_ptr<const SeasonalEventSO> currentEvent;

  void Show() override;
  // Fills the popup for `ev` (nothing for none).
  void Init(std::shared_ptr<const SeasonalEventSO> ev);
  // Re-fills the popup for its event while it is open.
  void OnUpdateUI(int value);
  void Center();
  // Scrolls the column so that slot `centerElementIndex` (default: the lowest unclaimed reward,
  // slot 29 when all are claimed) sits in view. The scroll view is held still while the content
  // is placed.
  void Center(bool withAnimation, bool fromBeggining, std::optional<int> centerElementIndex = {});
  // The content offset that Center moves to: h / 2 - y + CenterOffset, kept within 0..H - h
  // (y the slot's anchored y, h the view's height, H the content's).
  static float CenterTarget(float slotY, float viewHeight, float contentHeight);
  void OpenSkipTierPopup();

  void OnEnable() override;
  void OnDisable() override;

 private:
  SaveManager& save;
  TimeManager& time;
  ShopManager& shop;
  SeasonalEventsManager& events;
  qf::ListenerId levelListener = 0, tokensListener = 0;
};
