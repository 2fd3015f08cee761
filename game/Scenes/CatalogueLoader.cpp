#include "Scenes/CatalogueLoader.h"

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Managers/ShopManager.h"
#include "Scenes/JumperTemplates.h"
#include "Scriptable Objects/CatalogueAsset.h"
#include "engine/core/Log.h"

using namespace qf;

namespace {
struct LoadedCatalogue {
  CatalogueAsset asset;
  bool loaded = false;
};
LoadedCatalogue& Loaded() {
  static LoadedCatalogue c;
  return c;
}
}  // namespace

void ForgetCatalogue() { Loaded().loaded = false; }

bool LoadCatalogue(ShopManager& shop) {
  CatalogueAsset& asset = Loaded().asset;
  bool& loaded = Loaded().loaded;
  if (!loaded) {
    std::string error;
    if (!CatalogueAsset::Load(CatalogueAsset::DefaultPath(), asset, error)) {
      Log::Error(error);
      return false;
    }
    loaded = true;
  }
  auto common = [](Packet& p, const PacketRecord& r) {
    p.id = r.id;
    p.packetName = {"Catalogue", r.nameEntry, {}};
    p.packetDescription = {"Catalogue", r.descriptionEntry, {}};
    p.price = r.price;
    p.currency = r.currency;
    p.isTimeLimited = r.isTimeLimited;
    p.sortingPriority = r.sortingPriority;
  };
  shop.allSkinPackets.clear();
  shop.allEnvironmentPackets.clear();
  for (const PacketRecord& r : asset.skins) {
    auto p = std::make_shared<SkinPacket>();
    common(*p, r);
    p->animatorController = Art::SkinController(r.art);
    p->coverSprite = Art::Sprite(
        "dog/" +
        std::to_string(((r.art % Art::SkinCount()) + Art::SkinCount()) % Art::SkinCount()) +
        "/idle0");
    if (r.id == asset.randomSkinId) shop.randomSkinPacket = p;
    shop.allSkinPackets.push_back(std::move(p));
  }
  for (const PacketRecord& r : asset.environments) {
    auto p = std::make_shared<EnvironmentPacket>();
    common(*p, r);
    int e = ((r.art % Art::EnvironmentCount()) + Art::EnvironmentCount()) % Art::EnvironmentCount();
    p->staticPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Static);
    p->brokenPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Broken);
    p->movingPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Moving);
    p->shortPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Short);
    p->shiftingPlatform = Art::PlatformSprite(e, PlatformArt::Kind::Shifting);
    p->longStaticPlatform = Art::PlatformSprite(e, PlatformArt::Kind::LongStatic);
    p->longMovingPlatform = Art::PlatformSprite(e, PlatformArt::Kind::LongMoving);
    p->brokenPlatformAnimator = Art::BrokenPlatformController(e);
    p->backgroundPrefab = JumperTemplates::Background(e);
    p->jumperStartingSceneryPrefab = JumperTemplates::StartingScenery(e);
    p->coverSprite = Art::Sprite("env/" + Art::EnvironmentName(e) + "/background");
    if (r.id == asset.randomEnvironmentId) shop.randomEnvironmentPacket = p;
    shop.allEnvironmentPackets.push_back(std::move(p));
  }
  shop.SortCatalogue();
  return true;
}
