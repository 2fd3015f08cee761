/*
 * Fills a pack tile with its cover, name and two extra rewards, and passes taps to the callback
 * given to Init. The pack pointer doubles as the switch for taps: InitNoConnection clears it, and
 * so does an Init without a pack. The getters at the end read back what the tile displays rather
 * than the pack's data.
 */
#include "UI/ShopAndWardrobe/Offers/OfferPack.h"

#include <string>

#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "ScriptableObjects/Pack.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {
const LocalizedString UnavailableName{"Shop", "packUnavailable", {}};
}  // namespace

SpritePtr OfferPack::IconOf(RewardType reward) const {
  switch (reward) {
    case RewardType::coins:
      return coinsSprite;
    case RewardType::gems:
      return gemsSprite;
    case RewardType::booster:
      return boostersSprite;
    case RewardType::magnet:
      return magnetsSprite;
    case RewardType::doubleCoins:
      return doubleCoinsSprite;
  }
  // Reached for a reward outside the list; Init then leaves the image as it was.
  return nullptr;
}

void OfferPack::Init(Pack* p, std::function<void(OfferPack*)> onOpen) {
  pack = p;
  onOpenOffer = std::move(onOpen);
  // Starts false for an empty pack, which would otherwise count as fully owned. One missing or
  // unowned packet is enough to clear it, so a pack of three with two owned still shows as not
  // bought.
  bool allOwned = p && !p->packets.empty();
  if (p)
    for (const auto& packet : p->packets)
      if (!packet || !save.IsSkinOwned(packet->packetType, packet->id)) allOwned = false;
  if (GameObject* b = boughtButton.Get()) b->SetActive(allOwned);
  if (GameObject* b = noConnectionButton.Get()) b->SetActive(false);
  // Without a pack the old texts and images stay, but both buttons are already hidden and OnClick
  // does nothing.
  if (!p) return;
  if (Image* img = image.Get()) img->SetSprite(p->packCover);
  ShowLocalized(nameText.Get(), p->packName);
  if (Text* t = firstAdditionalAmmount.Get()) t->SetText(std::to_string(p->ammount1));
  if (Text* t = secondAdditionalAmmount.Get()) t->SetText(std::to_string(p->ammount2));
  if (SpritePtr s = IconOf(p->additional1); s && firstAdditionalImage)
    firstAdditionalImage->SetSprite(s);
  if (SpritePtr s = IconOf(p->additional2); s && secondAdditionalImage)
    secondAdditionalImage->SetSprite(s);
}

void OfferPack::InitNoConnection() {
  // The tile can no longer be opened: what it showed is not known to be on offer today.
  pack = nullptr;
  ShowLocalized(nameText.Get(), UnavailableName);
  if (GameObject* b = boughtButton.Get()) b->SetActive(false);
  if (GameObject* b = noConnectionButton.Get()) b->SetActive(true);
  if (Image* img = image.Get()) img->SetSprite(noConnectionSprite);
  if (Image* img = firstAdditionalImage.Get()) img->SetSprite(noConnectionSprite);
  if (Image* img = secondAdditionalImage.Get()) img->SetSprite(noConnectionSprite);
  if (Text* t = firstAdditionalAmmount.Get()) t->SetText("?");
  if (Text* t = secondAdditionalAmmount.Get()) t->SetText("?");
}

void OfferPack::OnClick() {
  if (pack && onOpenOffer) onOpenOffer(this);
}

// Returns the sprite on display, so after InitNoConnection this is the no-connection sprite;
// nullptr if the tile has no such image.
SpritePtr OfferPack::GetFirstAdditionalSprite() const {
  return firstAdditionalImage ? firstAdditionalImage->Sprite() : nullptr;
}
SpritePtr OfferPack::GetSecondAdditionalSprite() const {
  return secondAdditionalImage ? secondAdditionalImage->Sprite() : nullptr;
}
// Gives the text as shown, which is "?" after InitNoConnection, and an empty string without a text
// object. Callers should not expect a number.
std::string OfferPack::GetFirstAdditionalAmmount() const {
  return firstAdditionalAmmount ? firstAdditionalAmmount->GetText() : std::string();
}
std::string OfferPack::GetSecondAdditionalAmmount() const {
  return secondAdditionalAmmount ? secondAdditionalAmmount->GetText() : std::string();
}
