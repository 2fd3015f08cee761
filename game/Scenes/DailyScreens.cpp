#include "Scenes/DailyScreens.h"

#include <string>

#include "Scenes/ScreenKit.h"
#include "Scriptable Objects/DailyAsset.h"
#include "UI/Daily/DailyOffer.h"
#include "UI/Daily/DailyReward.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace qf;
using K = ScreenElementKind;

namespace DailyScreens {
namespace {

// The element names of offer tile `n` (1 or 2).
std::string OfferName(int n, const char* part) { return "DailyOffer" + std::to_string(n) + part; }

DailyIcons Icons() {
  return {ScreenKit::Ui("icon_unknown"), ScreenKit::Ui("icon_coins"),
          ScreenKit::Ui("icon_gems"),    ScreenKit::Ui("icon_booster"),
          ScreenKit::Ui("icon_magnet"),  ScreenKit::Ui("icon_doubleCoins")};
}

template <class T>
void BindTap(const BuiltScreen& menu, const std::string& button, T* target) {
  Button* b = menu.Get<Button>(button);
  Ref<T> ref(target);
  b->onClick.Add(b, [ref] {
    if (T* t = ref.Get()) t->OnClick();
  });
}

}  // namespace

std::vector<ScreenBind> MenuBinds() {
  std::vector<ScreenBind> binds = {
      {"DailyRewardButton", K::Button},          {"DailyRewardImage", K::Image},
      {"DailyRewardAmmountText", K::Text},       {"DailyRewardClaimIndicator", K::Panel},
      {"DailyRewardClaimedIndicator", K::Panel}, {"DailyRewardNoConnectionIndicator", K::Element}};
  for (int n = 1; n <= 2; ++n) {
    binds.push_back({OfferName(n, "Button"), K::Button});
    binds.push_back({OfferName(n, "Image"), K::Image});
    binds.push_back({OfferName(n, "AmmountText"), K::Text});
    binds.push_back({OfferName(n, "DiscountText"), K::Text});
    binds.push_back({OfferName(n, "CoinsIndicator"), K::Panel});
    binds.push_back({OfferName(n, "GemsIndicator"), K::Panel});
    binds.push_back({OfferName(n, "CoinsPriceText"), K::Text});
    binds.push_back({OfferName(n, "GemsPriceText"), K::Text});
    binds.push_back({OfferName(n, "BoughtIndicator"), K::Panel});
    binds.push_back({OfferName(n, "NoConnectionIndicator"), K::Element});
  }
  return binds;
}

void BindMenuRow(const BuiltScreen& menu) {
  const DailyAsset& data = DailyAsset::Default();

  auto* reward = menu.Get("DailyRewardButton")->AddComponent<DailyReward>();
  reward->dailyRewardOptions = data.dailyRewardOptions;
  reward->image = menu.Get<Image>("DailyRewardImage");
  reward->ammountText = menu.Get<Text>("DailyRewardAmmountText");
  reward->claimIndicator = menu.Get("DailyRewardClaimIndicator");
  reward->claimedIndicator = menu.Get("DailyRewardClaimedIndicator");
  reward->noConnectionIndicator = menu.Get("DailyRewardNoConnectionIndicator");
  reward->icons = Icons();
  BindTap(menu, "DailyRewardButton", reward);

  for (int n = 1; n <= 2; ++n) {
    auto* offer = menu.Get(OfferName(n, "Button"))->AddComponent<DailyOffer>();
    offer->dailyOfferId = n - 1;
    offer->dailyOfferOptions = data.dailyOffers[n - 1];
    offer->image = menu.Get<Image>(OfferName(n, "Image"));
    offer->ammountText = menu.Get<Text>(OfferName(n, "AmmountText"));
    offer->discountText = menu.Get<Text>(OfferName(n, "DiscountText"));
    offer->coinsIndicator = menu.Get(OfferName(n, "CoinsIndicator"));
    offer->gemsIndicator = menu.Get(OfferName(n, "GemsIndicator"));
    offer->boughtIndicator = menu.Get(OfferName(n, "BoughtIndicator"));
    offer->noConnectionIndicator = menu.Get(OfferName(n, "NoConnectionIndicator"));
    offer->coinsPriceText = menu.Get<Text>(OfferName(n, "CoinsPriceText"));
    offer->gemsPriceText = menu.Get<Text>(OfferName(n, "GemsPriceText"));
    offer->icons = Icons();
    BindTap(menu, OfferName(n, "Button"), offer);
  }
}

}  // namespace DailyScreens
