#pragma once
#include <memory>
#include <vector>

#include "UI/Misc/SimplePopupUI.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"

namespace qf {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace qf
class CurrencyShop;
class Offer;
class Packet;
class SaveManager;
class ShopManager;
class VaultManager;

// Every skin and every environment in two tabs: the owned random packet first, the other owned
// packets, then the buyable ones (limited packets only once owned). Tap an owned tile to wear it,
// another to open its offer. The lists are rebuilt at every Show, reusing their elements, and
// the wardrobe always opens on the characters tab.
//
// Made with the managers it works through, which outlive it; it registers with the shop manager
// when it wakes.
class Wardrobe : public SimplePopupUI {
 public:
  Wardrobe(ShopManager& shop, SaveManager& save, VaultManager& vault)
      : shopManager(shop), saveManager(save), vault(vault) {}

  qf::Ref<qf::Text> coinsText, gemsText;
  qf::Ref<qf::RectTransform> charactersTab, environmentsTab;
  qf::Ref<qf::Image> charactersTabImage, environmentsTabImage;
  qf::Ref<qf::ScrollRect> charactersScrollView, environmentsScrollView;
  // Templates of one list element; each builds an object carrying an Offer.
  qf::Prefab skinOfferElement, environmentOfferElement;
  qf::Ref<qf::GameObject> skinOffersParent, environmentOffersParent;
  qf::Vector2 activeTabSize, inactiveTabSize;
  qf::SpritePtr activeTabSprite, inactiveTabSprite;

  void Show() override;
  void UpdateCoins(int coins);
  void UpdateGems(int gems);
  // 0 = characters, any other value = environments.
  void ChangeTab(int tab);
  // Fills the list of the packets' type (skins when the first packet is a skin) and answers its
  // elements in order; surplus elements are destroyed. `packets` is never empty.
  std::vector<qf::Ref<Offer>> GenerateWardrobe(const std::vector<std::shared_ptr<Packet>>& packets,
                                               Packet* randomPacket);
  void ShowOfferPopup(Offer* offer);
  void OpenCoinsShop();
  void OpenGemsShop();
  void OpenCurrencyShop(CurrencyShop* shop);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnHide() override;

 private:
  ShopManager& shopManager;
  SaveManager& saveManager;
  VaultManager& vault;
  void AttachListeners();
  void RemoveListeners();
  // Subscriptions, so that a vault gone first at the scene's end is left alone.
  qf::Event<int>::Subscription coinsListener, gemsListener;
};
