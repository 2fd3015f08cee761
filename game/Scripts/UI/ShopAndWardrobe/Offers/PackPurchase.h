#pragma once

namespace qf {
class GameObject;
class Text;
}  // namespace qf
class Pack;
class PopupUI;
class ShopManager;

// What the featured-pack popup and the special offer share: the pack's price on the buy button
// of its currency, and the buy tap itself.
namespace PackPurchase {

// Writes the price into both price texts and shows the buy button of the pack's currency, or
// only the owned marker when `owned`. Any of the elements may be missing.
void ShowPrice(const Pack& pack, bool owned, qf::GameObject* coinsBuyButton,
               qf::GameObject* gemsBuyButton, qf::GameObject* ownedIndicator,
               qf::Text* coinsPriceText, qf::Text* gemsPriceText);

// The buy tap of `popup`: nothing while it is not showing or once the pack is owned; otherwise
// ShopManager::BuyPack. When the money does not cover the price, `popup` steps aside
// (CloseTemporarily) for the currency shop of the pack's currency, which brings it back when it
// closes. True only for a purchase made by this tap.
bool Buy(PopupUI& popup, Pack* pack, ShopManager& shop);

}  // namespace PackPurchase
