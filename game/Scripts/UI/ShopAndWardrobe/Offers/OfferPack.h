#pragma once
#include <functional>

#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf
class Pack;
class SaveManager;

// The shop's featured-pack tile: picture, name and the two bonuses; an owned marker when every
// packet of the pack is owned, a no-connection marker while the date is unknown. The name (the
// pack's, or "Unavailable" while the date is unknown) follows the selected language.
// Made with the save manager, which outlives it.
class OfferPack : public qf::Component {
 public:
  explicit OfferPack(SaveManager& save) : save(save) {}

  qf::Ref<qf::Image> image;
  qf::Ref<qf::GameObject> boughtButton;
  qf::Ref<qf::GameObject> noConnectionButton;
  qf::Ref<qf::Text> nameText;
  qf::Ref<qf::Image> firstAdditionalImage, secondAdditionalImage;
  qf::Ref<qf::Text> firstAdditionalAmmount, secondAdditionalAmmount;
  qf::SpritePtr coinsSprite, gemsSprite, boostersSprite, magnetsSprite, doubleCoinsSprite;
  qf::SpritePtr noConnectionSprite;
  Pack* pack = nullptr;  // catalogue data, owned by the shop manager
  std::function<void(OfferPack*)> onOpenOffer;

  void Init(Pack* pack, std::function<void(OfferPack*)> onOpenOffer);
  void InitNoConnection();
  // Bound to the tile; nothing before the first Init or while the date is unknown.
  void OnClick();
  Pack* GetPack() const { return pack; }
  qf::SpritePtr GetFirstAdditionalSprite() const;
  qf::SpritePtr GetSecondAdditionalSprite() const;
  std::string GetFirstAdditionalAmmount() const;
  std::string GetSecondAdditionalAmmount() const;

  // The bonus icon of a reward type; nullptr for a value outside the enum.
  qf::SpritePtr IconOf(RewardType reward) const;

 private:
  SaveManager& save;
};
