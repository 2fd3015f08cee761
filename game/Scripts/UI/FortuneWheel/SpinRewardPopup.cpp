/*
 * Fills the popup that shows a won reward and, on collect, either credits it or merely announces
 * goods that are already stored. Show resets the state for each showing, ShowStored reuses it and
 * then marks the reward as stored, and Collect branches on that mark before it runs the caller's
 * callback and closes.
 */
#include "UI/FortuneWheel/SpinRewardPopup.h"

#include <string>

#include "Managers/SaveManager.h"
#include "UI/Daily/DailyGoods.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

void SpinRewardPopup::Show(RewardType type, SpritePtr picture, int amount,
                           std::function<void()> collectDone) {
  Open();
  onCollect = std::move(collectDone);
  rewardType = type;
  ammount = amount;
  collected = false;
  stored = false;
  if (Image* i = rewardImage.Get()) i->SetSprite(std::move(picture));
  std::string text;
  switch (type) {
    case RewardType::coins:
      text = coinsRewardTitle.GetLocalizedString({std::to_string(amount)});
      break;
    case RewardType::gems:
      text = gemsRewardTitle.GetLocalizedString({std::to_string(amount)});
      break;
    case RewardType::booster:
      text = boosterSessionEffectName.GetLocalizedString();
      break;
    case RewardType::magnet:
      text = magnetSessionEffectName.GetLocalizedString();
      break;
    case RewardType::doubleCoins:
      text = doubleCoinsSessionEffectName.GetLocalizedString();
      break;
  }
  if (Text* t = rewardText.Get()) t->SetText(text + "!");
}

void SpinRewardPopup::ShowStored(RewardType type, SpritePtr picture, int amount,
                                 std::function<void()> collectDone) {
  Show(type, std::move(picture), amount, std::move(collectDone));
  // Set after Show, which clears it. Were it left false, Collect would credit a prize that is
  // already in the record a second time.
  stored = true;
}

void SpinRewardPopup::Collect() {
  if (collected) return;
  // Raised before the credit and the callback, so a further tap returns at the check above until
  // Show lowers it again.
  collected = true;
  if (stored) {
    AnnounceDailyGoods(vault, rewardType);
  } else {
    SaveManager::Transaction reward(&save);
    GrantDailyGoods(vault, shop, rewardType, ammount);
    save.EnsureSave();
  }
  // Moved out first: the callback may show this popup again.
  std::function<void()> done = std::move(onCollect);
  onCollect = nullptr;
  if (done) done();
  Close(true);
}
