#pragma once
#include <vector>

#include "UI/Misc/SimplePopupUI.h"
#include "_Base/GameTypes.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace qf {
class ScrollRect;
class Text;
}  // namespace qf
class CurrencyShop;
class Offer;
class OfferPack;
class SaveManager;
class ShopManager;
class TimeManager;
class VaultManager;

// The shop: the day's limited skins and environments, the featured pack, the session effects
// with their buy buttons, the balances, the currency shops and a rewarded ad for coins. Every
// Show re-reads the network date; without one the tiles show their no-connection state and
// nothing dated can be bought, and the shop tries again on a frame on which the device reports a
// network.
//
// Made with the managers it works through, which outlive it; it registers with the shop manager
// when it wakes.
class Shop : public SimplePopupUI {
 public:
  Shop(ShopManager& shop, SaveManager& save, TimeManager& time, VaultManager& vault)
      : shopManager(shop), saveManager(save), timeManager(time), vault(vault) {}

  qf::Ref<OfferPack> offerPack;
  std::vector<qf::Ref<Offer>> limitedPlayerOffers;
  std::vector<qf::Ref<Offer>> limitedEnviroOffers;
  qf::Ref<qf::ScrollRect> scrollRect;
  qf::Ref<qf::Text> coinsText, gemsText;
  qf::Ref<qf::Text> boostCount, magnetCount, doubleCoinsCount;
  bool connected = true;

  void Show() override;
  void ShowOfferPopup(Offer* offer);
  void ShowOfferPackPopup(OfferPack* offer);
  void UpdateCoins(int coins);
  void UpdateGems(int gems);
  void UpdateSessionEffects(SessionEffect effect, int ammount);
  void BuyBooster() { BuySessionEffect(SessionEffect::Booster); }
  void BuyMagnet() { BuySessionEffect(SessionEffect::Magnet); }
  void BuyDoubleCoins() { BuySessionEffect(SessionEffect::DoubleCoins); }
  void BuySessionEffect(SessionEffect effect);
  void OpenCoinsShop();
  void OpenGemsShop();
  // Shows `shop`; when this shop is showing it steps aside and comes back once `shop` closes.
  void OpenCurrencyShop(CurrencyShop* shop);
  void ShowAdForReward();

  // Lays out the day's offers (a frame routine; waits for the network clock).
  qf::Routine Init();
  // Lays out `packets` into the limited slots as Init does once the date is known.
  void LayOutOffers(const std::vector<std::shared_ptr<class Packet>>& packets);
  // The shop's layout while the date is unknown.
  void InitNoConnection();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnHide() override;

 private:
  ShopManager& shopManager;
  SaveManager& saveManager;
  TimeManager& timeManager;
  VaultManager& vault;
  void AttachListeners();
  void RemoveListeners();
  qf::RoutineHandle initializing;
  // Subscriptions, so that a vault gone first at the scene's end is left alone.
  qf::Event<int>::Subscription coinsListener, gemsListener;
  qf::Event<SessionEffect, int>::Subscription effectsListener;
};
