/*
 * Fills the collect popup for a regular reward or a main packet, then hands the player's choice to
 * the caller's callback. Both Show overloads go through Begin, which resets the state before Open.
 * Collect and CollectDoubled meet in Finish, where the callback runs ahead of Close; ShowAd
 * reaches CollectDoubled later, from the ad manager's report.
 */
#include "UI/SeasonalEvents/SeasonalEventCollectPopup.h"

#include "ScriptableObjects/Packet.h"
#include "Services/AdManager.h"
#include "_Base/SerializableReward.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

void SeasonalEventCollectPopup::Begin(std::function<void(bool)> collect, bool canDouble) {
  ++showing;
  collected = false;
  doublable = canDouble;
  onCollect = std::move(collect);
  if (GameObject* g = adButton.Get()) g->SetActive(canDouble);
  if (Text* t = rewardAmmountText.Get()) t->gameObject()->SetActive(canDouble);
}

void SeasonalEventCollectPopup::Show(const SerializableReward& reward, SpritePtr image,
                                     const std::string& rewardTitle,
                                     std::function<void(bool)> collect) {
  Begin(std::move(collect), true);
  if (Image* i = rewardImage.Get()) i->SetSprite(std::move(image));
  if (Text* t = rewardTitleText.Get()) t->SetText(rewardTitle);
  if (Text* t = rewardAmmountText.Get()) t->SetText("x" + std::to_string(reward.Ammount()));
  Open();
}

void SeasonalEventCollectPopup::Show(const Packet& mainReward, std::function<void(bool)> collect) {
  Begin(std::move(collect), false);
  if (Text* t = rewardTitleText.Get()) t->SetText(mainReward.PacketName());
  if (Image* i = rewardImage.Get()) i->SetSprite(mainReward.coverSprite);
  Open();
}

void SeasonalEventCollectPopup::Finish(bool doubled) {
  if (collected || !IsShowing()) return;
  collected = true;
  // Moved out before it runs, since the callback may reach this popup again: collected is already
  // true by then, so a nested Finish returns at once.
  std::function<void(bool)> run = std::move(onCollect);
  onCollect = nullptr;
  if (run) run(doubled);
  Close(true);
}

void SeasonalEventCollectPopup::Collect() { Finish(false); }

void SeasonalEventCollectPopup::CollectDoubled() {
  if (!doublable) return;
  Finish(true);
}

void SeasonalEventCollectPopup::ShowAd() {
  if (collected || !doublable || !IsShowing()) return;
  // The report can come when the popup is gone or shown anew, so it carries a Ref and the showing
  // number. An ad started in showing 3 is ignored once Begin has counted to 4.
  Ref<SeasonalEventCollectPopup> self(this);
  const unsigned thisShowing = showing;
  ads.ShowWheelAd([self, thisShowing] {
    SeasonalEventCollectPopup* p = self.Get();
    if (!p || p->showing != thisShowing) return;
    p->CollectDoubled();
  });
}
