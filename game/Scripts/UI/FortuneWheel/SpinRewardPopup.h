#pragma once
#include <functional>

#include "UI/Misc/PopupUI.h"
#include "_Base/GameTypes.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

namespace qf {
class Text;
}
class SaveManager;
class ShopManager;
class VaultManager;

// Shows what a wheel spin won; its button credits it and closes. One credit per showing, however
// often the button is tapped before the close. Made with the managers it credits through, which
// outlive it.
class SpinRewardPopup : public PopupUI {
 public:
  SpinRewardPopup(SaveManager& save, VaultManager& vault, ShopManager& shop)
      : save(save), vault(vault), shop(shop) {}

  qf::Ref<qf::Text> rewardText;
  qf::Ref<qf::Image> rewardImage;
  qf::LocalizedString coinsRewardTitle, gemsRewardTitle;  // one argument: the amount
  qf::LocalizedString boosterSessionEffectName, magnetSessionEffectName,
      doubleCoinsSessionEffectName;
  std::function<void()> onCollect;
  RewardType rewardType = RewardType::coins;
  int ammount = 0;

  void Show(RewardType type, qf::SpritePtr picture, int ammount, std::function<void()> onCollect);
  // Shows a reward the record holds already (the wheel stores its prize as it starts turning):
  // its collect credits nothing and only tells the screens of the balance.
  void ShowStored(RewardType type, qf::SpritePtr picture, int ammount,
                  std::function<void()> onCollect);
  // Bound to the button.
  void Collect();

 private:
  SaveManager& save;
  VaultManager& vault;
  ShopManager& shop;
  bool collected = true;  // nothing to credit until shown
  bool stored = false;    // the shown reward is in the record already
};
