/*
 * Builds the shop's packets, packs and timed offers from the catalogue asset, which is parsed once
 * and reused until ForgetCatalogue asks for a fresh read. LoadCatalogue works in dependency order:
 * it retires the old objects, makes skins and environments, makes the packs that refer to them,
 * and then fills the offer lists that refer to packs. A failed read returns before the shop is
 * touched.
 */
#include "Scenes/CatalogueLoader.h"

#include <map>

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Managers/ShopManager.h"
#include "Scenes/JumperTemplates.h"
#include "ScriptableObjects/CatalogueAsset.h"
#include "engine/core/Log.h"

using namespace qf;

namespace {

constexpr const char* Table = "Catalogue";

// The type picks the list before the id is compared, so a skin and an environment may share an id.
std::shared_ptr<Packet> Find(const ShopManager& shop, const PacketRef& ref) {
  if (ref.type == PacketType::player) {
    for (const auto& p : shop.allSkinPackets)
      if (p->id == ref.id) return p;
  } else {
    for (const auto& p : shop.allEnvironmentPackets)
      if (p->id == ref.id) return p;
  }
  return nullptr;  // the asset check rules this out
}

// Keeps the order of `refs`, which matters because a pack takes its cover from the first packet
// found; a reference without a match is skipped.
std::vector<std::shared_ptr<Packet>> FindAll(const ShopManager& shop,
                                             const std::vector<PacketRef>& refs) {
  std::vector<std::shared_ptr<Packet>> out;
  for (const PacketRef& r : refs)
    if (auto p = Find(shop, r)) out.push_back(std::move(p));
  return out;
}

// Packets and packs of earlier reads, for the process life (a reload is a designer's tool).
std::vector<std::shared_ptr<const void>>& Retired() {
  static std::vector<std::shared_ptr<const void>> retired;
  return retired;
}

// Adds owners, not copies: the old objects live on after the shop's lists are cleared. The random
// packets and the planned offers need no lines of their own, as their packets come from the two
// full lists. On a first load the lists add nothing.
void Retire(const ShopManager& shop) {
  auto& r = Retired();
  r.insert(r.end(), shop.allSkinPackets.begin(), shop.allSkinPackets.end());
  r.insert(r.end(), shop.allEnvironmentPackets.begin(), shop.allEnvironmentPackets.end());
  r.insert(r.end(), shop.specialOfferPacks.begin(), shop.specialOfferPacks.end());
  if (shop.emergencyPack) r.push_back(shop.emergencyPack);
  for (const PlannedPack& p : shop.plannedShopPacks)
    if (p.pack) r.push_back(p.pack);
}

struct LoadedCatalogue {
  CatalogueAsset asset;
  bool loaded = false;
};
LoadedCatalogue& Loaded() {
  static LoadedCatalogue c;
  return c;
}
}  // namespace

// Only lowers the flag. The shop keeps its current packets until the next LoadCatalogue reads the
// asset again.
void ForgetCatalogue() { Loaded().loaded = false; }

bool LoadCatalogue(ShopManager& shop) {
  CatalogueAsset& asset = Loaded().asset;
  bool& loaded = Loaded().loaded;
  if (!loaded) {
    std::string error;
    // Reads straight into the kept asset. After a failure the flag is still false, so its contents
    // are not used and the next call reads again.
    if (!CatalogueAsset::Load(CatalogueAsset::DefaultPath(), asset, error)) {
      Log::Error(error);
      return false;
    }
    loaded = true;
  }
  // Fills the fields that skins and environments have in common; the loops below add the art.
  auto common = [](Packet& p, const PacketRecord& r) {
    p.id = r.id;
    p.packetName = {Table, r.nameEntry, {}};
    p.packetDescription = {Table, r.descriptionEntry, {}};
    p.price = r.price;
    p.currency = r.currency;
    p.isTimeLimited = r.isTimeLimited;
    p.sortingPriority = r.sortingPriority;
  };
  // A reload replaces every packet and pack; the running scene and the screens may still point at
  // the earlier ones (the level's worn environment, an offer tile) until they are rebuilt, so
  // those are kept alive instead of freed.
  Retire(shop);
  shop.allSkinPackets.clear();
  shop.allEnvironmentPackets.clear();
  for (const PacketRecord& r : asset.skins) {
    auto p = std::make_shared<SkinPacket>();
    common(*p, r);
    p->animatorController = Art::SkinController(r.art);
    // The id says which packet is the random one, while `art` picks the pictures: art 4 gives
    // "skin_4", but the random packet gets "icon_random".
    const bool random = r.id == asset.randomSkinId;
    p->coverSprite = Art::UiSprite(random ? "icon_random" : "skin_" + std::to_string(r.art));
    // These copies of the pointer have to be taken before the std::move below, which leaves `p`
    // empty.
    if (random) shop.randomSkinPacket = p;
    if (r.id == asset.emergencyOfferId) shop.emergencyOffer = p;
    shop.allSkinPackets.push_back(std::move(p));
  }
  for (const PacketRecord& r : asset.environments) {
    auto p = std::make_shared<EnvironmentPacket>();
    common(*p, r);
    // One art index selects the whole set: platforms, blocker, background, starting scenery and
    // cover.
    const int e = r.art;
    p->staticPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Static);
    p->brokenPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Broken);
    p->movingPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Moving);
    p->shortPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Short);
    p->shiftingPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Shifting);
    p->longStaticPlatform = Art::PlatformSprite(e, PlatformArt::Kind::LongStatic);
    p->longMovingPlatform = Art::PlatformSprite(e, PlatformArt::Kind::LongMoving);
    p->blocker = Art::Sprite("env/" + Art::EnvironmentName(e) + "/blocker");
    p->brokenPlatformAnimator = Art::BrokenPlatformController(e);
    p->backgroundPrefab = JumperTemplates::Background(e);
    p->jumperStartingSceneryPrefab = JumperTemplates::StartingScenery(e);
    const bool random = r.id == asset.randomEnvironmentId;
    p->coverSprite = Art::UiSprite(random ? "icon_random" : "environment_" + std::to_string(e));
    if (random) shop.randomEnvironmentPacket = p;
    shop.allEnvironmentPackets.push_back(std::move(p));
  }
  // Packs by id, so a pack named both as a special offer and as a planned one is a single shared
  // object.
  std::map<std::string, std::shared_ptr<Pack>> packs;
  for (const PackRecord& r : asset.packs) {
    auto pack = std::make_shared<Pack>();
    pack->packName = {Table, r.nameEntry, {}};
    pack->packDesc = {Table, r.descriptionEntry, {}};
    // Looks in the shop's new lists, so both packet loops have to be finished by now.
    pack->packets = FindAll(shop, r.packets);
    // Shows the first packet's cover; a pack with no packets, such as one of currency alone, has a
    // null cover.
    pack->packCover = pack->packets.empty() ? nullptr : pack->packets.front()->coverSprite;
    pack->additional1 = r.additional1;
    pack->ammount1 = r.ammount1;
    pack->additional2 = r.additional2;
    pack->ammount2 = r.ammount2;
    pack->price = r.price;
    pack->currency = r.currency;
    packs[r.id] = pack;
  }
  shop.emergencyPack = packs[asset.emergencyPack];
  shop.specialOfferPacks.clear();
  for (const std::string& id : asset.specialOfferPacks) shop.specialOfferPacks.push_back(packs[id]);
  shop.plannedShopPacks.clear();
  for (const PlannedPackRecord& r : asset.plannedShopPacks)
    shop.plannedShopPacks.push_back({packs[r.pack], r.endDate});
  // Planned offers refer to packets directly, not to packs, and each group carries its own end
  // date.
  shop.plannedShopOffers.clear();
  for (const PlannedOffersRecord& r : asset.plannedShopOffers)
    shop.plannedShopOffers.push_back({FindAll(shop, r.packets), r.endDate});
  // Comes last, once the packet, pack and offer lists are complete.
  shop.SortCatalogue();
  return true;
}
