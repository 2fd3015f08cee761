#pragma once
#include <functional>
#include <string>

#include "UI/Misc/PopupUI.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf
class AdManager;
class Packet;
struct SerializableReward;

// One tier reward to collect. Collect hands onCollect(false), CollectDoubled onCollect(true)
// (after the wheel's rewarded ad reported the reward earned; regular rewards only): either runs
// at most once per showing, whatever the taps or a late ad report, then the popup closes.
// Closing it any other way collects nothing. Made with the ad manager, which outlives it.
class SeasonalEventCollectPopup : public PopupUI {
 public:
  explicit SeasonalEventCollectPopup(AdManager& ads) : ads(ads) {}

  qf::Ref<qf::Image> rewardImage;
  qf::Ref<qf::Text> rewardTitleText, rewardAmmountText;
  qf::Ref<qf::GameObject> adButton;
  std::function<void(bool)> onCollect;

  void Show(const SerializableReward& reward, qf::SpritePtr image, const std::string& rewardTitle,
            std::function<void(bool)> collect);
  // The tier-30 packet: no amount and no ad.
  void Show(const Packet& mainReward, std::function<void(bool)> collect);
  void ShowAd();
  void Collect();
  void CollectDoubled();

  bool Doublable() const { return doublable; }

 private:
  AdManager& ads;
  void Begin(std::function<void(bool)> collect, bool canDouble);
  void Finish(bool doubled);

  bool collected = true;  // nothing to collect until a Show
  bool doublable = false;
  unsigned showing = 0;  // bumped per showing, so a late ad report cannot pay a later one
};
