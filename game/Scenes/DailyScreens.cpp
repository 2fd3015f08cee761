/*
 * Registers the daily reward button and the two offer buttons in the menu's table. Each HostMade
 * call passes the button's element name and kind plus three callbacks: one adds the component, one
 * binds its child elements and the tap, and one fills it from the daily asset. Registering only
 * stores `m` in the first callback without reading through it, which is why the rows can be listed
 * with null managers.
 */
#include "Scenes/DailyScreens.h"

#include <string>

#include "Managers/Managers.h"
#include "Scenes/ScreenKit.h"
#include "ScriptableObjects/DailyAsset.h"
#include "UI/Daily/DailyOffer.h"
#include "UI/Daily/DailyReward.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace qf;
using K = ScreenElementKind;

namespace DailyScreens {
namespace {

// The element names of offer tile `n` (1 or 2).
std::string OfferName(int n, const char* part) { return "DailyOffer" + std::to_string(n) + part; }

// The sprites are matched to DailyIcons by position, not by name, so this order has to follow the
// order of its members.
DailyIcons Icons() {
  return {ScreenKit::Ui("icon_unknown"), ScreenKit::Ui("icon_coins"),
          ScreenKit::Ui("icon_gems"),    ScreenKit::Ui("icon_booster"),
          ScreenKit::Ui("icon_magnet"),  ScreenKit::Ui("icon_doubleCoins")};
}

// The components are made with `m` (null while the check reads the rows).
void MenuButtonRows(ScreenTable& t, const BootManagers* m) {
  t.HostMade<DailyReward>(
      "DailyRewardButton", K::Button,
      [m](GameObject* g) {
        // This is where `m` is dereferenced, so the managers must exist by the time the component
        // is made.
        return g->AddComponent<DailyReward>(m->shop, m->time, m->save, m->vault);
      },
      [](ScreenTable& r, DailyReward* reward) {
        using R = DailyReward;
        r.Field("DailyRewardImage", K::Image, reward, &R::image);
        r.Field("DailyRewardAmmountText", K::Text, reward, &R::ammountText);
        r.Field("DailyRewardClaimIndicator", K::Panel, reward, &R::claimIndicator);
        r.Field("DailyRewardClaimedIndicator", K::Panel, reward, &R::claimedIndicator);
        r.Field("DailyRewardNoConnectionIndicator", K::Element, reward, &R::noConnectionIndicator);
        // The icons belong to no single child element, so they are set through the button's own
        // row, and the sprites are looked up when that callback runs, not at registration.
        r.With("DailyRewardButton", K::Button, [reward](GameObject*) { reward->icons = Icons(); });
        r.Tap("DailyRewardButton", reward, &R::OnClick);
      },
      [](DailyReward& reward) {
        reward.dailyRewardOptions = DailyAsset::Default().dailyRewardOptions;
      });

  // `n` is the 1-based number in the element names. The callbacks capture it by value because a
  // reference would dangle once the iteration ends.
  for (int n = 1; n <= 2; ++n)
    t.HostMade<DailyOffer>(
        OfferName(n, "Button"), K::Button,
        [m](GameObject* g) {
          return g->AddComponent<DailyOffer>(m->shop, m->time, m->save, m->vault);
        },
        [n](ScreenTable& r, DailyOffer* offer) {
          using O = DailyOffer;
          r.Field(OfferName(n, "Image"), K::Image, offer, &O::image);
          r.Field(OfferName(n, "AmmountText"), K::Text, offer, &O::ammountText);
          r.Field(OfferName(n, "DiscountText"), K::Text, offer, &O::discountText);
          r.Field(OfferName(n, "CoinsIndicator"), K::Panel, offer, &O::coinsIndicator);
          r.Field(OfferName(n, "GemsIndicator"), K::Panel, offer, &O::gemsIndicator);
          r.Field(OfferName(n, "BoughtIndicator"), K::Panel, offer, &O::boughtIndicator);
          r.Field(OfferName(n, "NoConnectionIndicator"), K::Element, offer,
                  &O::noConnectionIndicator);
          r.Field(OfferName(n, "CoinsPriceText"), K::Text, offer, &O::coinsPriceText);
          r.Field(OfferName(n, "GemsPriceText"), K::Text, offer, &O::gemsPriceText);
          r.With(OfferName(n, "Button"), K::Button,
                 [offer](GameObject*) { offer->icons = Icons(); });
          r.Tap(OfferName(n, "Button"), offer, &O::OnClick);
        },
        [n](DailyOffer& offer) {
          // Ids and asset entries count from 0 while the element names count from 1: DailyOffer1
          // gets id 0 and dailyOffers[0], DailyOffer2 gets id 1 and dailyOffers[1]. The asset
          // therefore needs at least two offers.
          offer.dailyOfferId = n - 1;
          offer.dailyOfferOptions = DailyAsset::Default().dailyOffers[n - 1];
        });
}

}  // namespace

void MenuRows(ScreenTable& t, const BootManagers* managers) { MenuButtonRows(t, managers); }

}  // namespace DailyScreens
