#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "_Base/SerializableReward.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf
class Packet;
class SaveManager;
class SeasonalEventsManager;
class VaultManager;

// One tier's slot in the event popup's reward column: what the tier gives, its number and one of
// three marks (collected, ready to collect, locked). Slot k is tier k + 1; slot 29 is the main
// packet. The marks follow the saved level and claims at each Init. Made with the managers it
// works through, which outlive it.
class SeasonalEventRewardUI : public qf::Component {
 public:
  SeasonalEventRewardUI(SaveManager& save, VaultManager& vault, SeasonalEventsManager& events)
      : save(save), vault(vault), events(events) {}

  qf::Ref<qf::Image> image, smallImage;
  qf::Ref<qf::Text> nameText, countText, levelText, unlockPriceText;
  qf::Ref<qf::GameObject> collectIndicator, lockedIndicator, collectedIndicator;
  qf::Ref<qf::GameObject> unlockWithGemsButton;

  qf::SpritePtr coinsRewardSprite, gemsRewardSprite, boosterRewardSprite, magnetRewardSprite,
      doubleCoinsRewardSprite;
  qf::LocalizedString coinsRewardName, gemsRewardName, boosterRewardName, magnetRewardName,
      doubleCoinsRewardName;

  // Set by Init.
  int rewardId = 0;                          // zero-based reward index
  std::shared_ptr<const Packet> skinReward;  // main slot only
  std::optional<SerializableReward> reward;  // regular slots only
  std::function<void()> onCollect;           // after a claim that paid

  void Init(const SerializableReward& regular, int id, std::function<void()> collected);
  // A null packet (not in the catalogue) leaves the slot without picture and name.
  void Init(std::shared_ptr<const Packet> mainReward, std::function<void()> collected);
  void Init(int id, std::function<void()> collected);

  // Opens the collect popup for a reached, unclaimed tier; nothing otherwise.
  void OnClick();
  // Records the claim and pays it (a regular reward × 2 when doubled, the packet unlocked) only
  // when the claim is new, then runs onCollect. A claim already recorded pays nothing.
  void CollectReward(bool doubled);
  // The skip-tier popup for this tier; its confirmation buys the missing tokens with gems.
  void OpenUnlockPopup();

  qf::SpritePtr GetRewardSprite(Reward kind) const;
  // "" for a value outside the five rewards.
  std::string GetRewardTitle(Reward kind) const;

  bool IsMainSlot() const { return rewardId == 29; }

 private:
  SaveManager& save;
  VaultManager& vault;
  SeasonalEventsManager& events;
  void BuyNextTier();
};
