#pragma once
#include <functional>

#include "UI/Misc/PopupUI.h"
#include "_Base/GameTypes.h"
#include "engine/render/Sprite.h"

namespace qf {
class Image;
class Text;
}  // namespace qf
class Pack;

// A pack offered after a run when a due interstitial was not ready. Show runs `onClose` at once
// when there is nothing to offer; otherwise once the closed popup has been deactivated (OnHide),
// exactly once per showing.
class SpecialOfferPopup : public PopupUI {
 public:
  qf::Ref<qf::Text> offerTitle;
  qf::Ref<qf::Image> offerImage;
  qf::Ref<qf::Text> firstAdditionalText, secondAdditionalText;
  qf::Ref<qf::Image> firstAdditionalImage, secondAdditionalImage;
  qf::SpritePtr coinsSprite, gemsSprite, boostersSprite, magnetsSprite, doubleCoinsSprite;
  Pack* pack = nullptr;  // catalogue data, owned by the shop manager
  std::function<void()> onClose;

  void Show(std::function<void()> onClose);
  // The bonus icon for a type; nullptr for other values.
  qf::SpritePtr GetAdditionalSprite(RewardType reward) const;

 protected:
  void OnHide() override;
};
