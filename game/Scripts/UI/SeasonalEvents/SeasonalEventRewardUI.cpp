/*
 * Runs one slot of the reward column: it shows a tier's reward and state, collects it, and sells
 * the next tier for gems. The two public fills set what differs between a regular reward and the
 * packet, then share Init(id, collected) for the number, price and marks. A click goes through the
 * collect popup to CollectReward, which asks the events manager to record and pay the claim before
 * onCollect refreshes the column. Buying goes through the skip-tier popup to BuyNextTier.
 */
#include "UI/SeasonalEvents/SeasonalEventRewardUI.h"

#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "ScriptableObjects/Packet.h"
#include "UI/Misc/NotEnoughNotice.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/SeasonalEvents/SeasonalEventCollectPopup.h"
#include "UI/SeasonalEvents/SeasonalEventPopup.h"
#include "UI/SeasonalEvents/SeasonalEventSkipTierPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {

// Must agree with IsMainSlot and with SlotCount - 1 in the event popup, or the packet would be
// handled as a regular reward.
constexpr int MainRewardIndex = 29;

void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.Get()) x->SetText(s);
}
void SetActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* x = g.Get()) x->SetActive(on);
}

}  // namespace

// Buys the tokens the next tier misses, at the price of the moment it runs; the gems and the tier
// are one write on disk. Too few gems change nothing: the event popup gives way to the gems shop.
void SeasonalEventRewardUI::BuyNextTier() {
  if (!events.CurrentSeasonalEvent()) return;
  // A negative price never reaches SubtractCurrency; it ends in the same notice as too few gems.
  const int price = events.GetSkipTierPrice();
  if (price >= 0) {
    // Spans both the payment and SkipTier, so neither is written without the other. After a
    // refused payment its scope ends before the notice opens.
    SaveManager::Transaction purchase(&save);
    if (vault.SubtractCurrency(Currency::gems, price)) {
      events.SkipTier();
      return;
    }
  }
  NotEnoughNotice::Refuse(Currency::gems, [] {
    if (SeasonalEventPopup* popup = PopupsCanvas::SeasonalEventPopup()) popup->Close(true);
    if (CurrencyShop* gems = PopupsCanvas::GemsShopPopup()) gems->Show();
  });
}

void SeasonalEventRewardUI::Init(const SerializableReward& regular, int id,
                                 std::function<void()> collected) {
  const SpritePtr sprite = GetRewardSprite(regular.Reward());
  if (Image* i = image.Get()) i->SetSprite(sprite);
  if (Image* i = smallImage.Get()) i->SetSprite(sprite);
  SetText(nameText, GetRewardTitle(regular.Reward()));
  if (Text* t = countText.Get()) {
    t->gameObject()->SetActive(true);
    t->SetText(std::to_string(regular.Ammount()));
  }
  // Of reward and skinReward one is set and the other cleared, since OnClick reads the one that
  // fits the slot.
  reward = regular;
  skinReward = nullptr;
  Init(id, std::move(collected));
}

void SeasonalEventRewardUI::Init(std::shared_ptr<const Packet> mainReward,
                                 std::function<void()> collected) {
  if (Image* i = image.Get()) i->SetSprite(mainReward ? mainReward->coverSprite : nullptr);
  SetText(nameText, mainReward ? mainReward->PacketName() : "");
  if (Text* t = countText.Get()) t->gameObject()->SetActive(false);
  skinReward = std::move(mainReward);
  reward.reset();
  Init(MainRewardIndex, std::move(collected));
}

void SeasonalEventRewardUI::Init(int id, std::function<void()> collected) {
  rewardId = id;
  onCollect = std::move(collected);
  const int level = events.Level();
  SetText(levelText, std::to_string(id + 1));
  // Only the next tier can be bought: at level 5 that is id 5, shown as tier 6. The first tier
  // gets no gems button, even at level 0.
  SetActive(unlockWithGemsButton, id == level && id != 0);
  SetText(unlockPriceText, std::to_string(events.GetSkipTierPrice()));
  SetActive(collectIndicator, false);
  SetActive(lockedIndicator, false);
  SetActive(collectedIndicator, false);
  // The claim is tested first, because a claimed tier is normally below the level too and would
  // otherwise be marked ready. At level 5 an unclaimed id 4 is ready and id 5 is locked.
  if (save.IsSeasonalRewardClaimed(id))
    SetActive(collectedIndicator, true);
  else if (id < level)
    SetActive(collectIndicator, true);
  else
    SetActive(lockedIndicator, true);
}

void SeasonalEventRewardUI::OnClick() {
  // The level and the claim are read anew here, as the marks only reflect the last Init.
  if (rewardId >= events.Level()) return;
  if (save.IsSeasonalRewardClaimed(rewardId)) return;
  SeasonalEventCollectPopup* collect = PopupsCanvas::SeasonalEventCollectPopup();
  if (!collect) return;
  Ref<SeasonalEventRewardUI> self(this);
  auto then = [self](bool doubled) {
    if (SeasonalEventRewardUI* s = self.Get()) s->CollectReward(doubled);
  };
  if (IsMainSlot()) {
    if (skinReward) collect->Show(*skinReward, then);
  } else if (reward) {
    collect->Show(*reward, GetRewardSprite(reward->Reward()), GetRewardTitle(reward->Reward()),
                  then);
  }
}

void SeasonalEventRewardUI::CollectReward(bool doubled) {
  // The main packet is never doubled.
  const int multiplier = doubled && !IsMainSlot() ? 2 : 1;
  // A refused claim stops here, so onCollect does not run for it.
  if (!events.CollectReward(rewardId, multiplier)) return;
  if (onCollect) {
    std::function<void()> run = onCollect;  // it re-runs Init, which replaces onCollect
    run();
  }
}

void SeasonalEventRewardUI::OpenUnlockPopup() {
  SeasonalEventSkipTierPopup* skip = PopupsCanvas::SeasonalEventSkipTierPopup();
  if (!skip || !events.CurrentSeasonalEvent()) return;
  // The price on show is the one read now, while BuyNextTier reads its own on confirmation. The
  // purchase follows the manager's level, not rewardId, so it is the next tier that is bought
  // whichever slot opened the popup.
  Ref<SeasonalEventRewardUI> self(this);
  skip->Show(events.GetSkipTierPrice(), [self] {
    if (SeasonalEventRewardUI* s = self.Get()) s->BuyNextTier();
  });
}

SpritePtr SeasonalEventRewardUI::GetRewardSprite(Reward kind) const {
  switch (kind) {
    case Reward::Coins:
      return coinsRewardSprite;
    case Reward::Gems:
      return gemsRewardSprite;
    case Reward::Booster:
      return boosterRewardSprite;
    case Reward::Magnet:
      return magnetRewardSprite;
    case Reward::DoubleCoins:
      return doubleCoinsRewardSprite;
  }
  return nullptr;
}

std::string SeasonalEventRewardUI::GetRewardTitle(Reward kind) const {
  switch (kind) {
    case Reward::Coins:
      return coinsRewardName.GetLocalizedString();
    case Reward::Gems:
      return gemsRewardName.GetLocalizedString();
    case Reward::Booster:
      return boosterRewardName.GetLocalizedString();
    case Reward::Magnet:
      return magnetRewardName.GetLocalizedString();
    case Reward::DoubleCoins:
      return doubleCoinsRewardName.GetLocalizedString();
  }
  return "";
}
