#include "Managers/ShopManager.h"

#include <algorithm>
#include "_Base/SingleInstance.h"

#include "Managers/SaveManager.h"
#include "Services/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using qf::Log;

ShopManager* ShopManager::instance = nullptr;

void ShopManager::Awake() { ClaimInstance(instance, this); }

void ShopManager::OnDestroy() { ReleaseInstance(instance, this); }

void ShopManager::Start() {
  saveManager = SaveManager::instance;
  ads = AdManager::instance;
  SortCatalogue();
}

void ShopManager::SortCatalogue() {
  auto byPriority = [](const auto& a, const auto& b) {
    return a->sortingPriority - b->sortingPriority < 0;
  };
  std::sort(allSkinPackets.begin(), allSkinPackets.end(), byPriority);
  std::sort(allEnvironmentPackets.begin(), allEnvironmentPackets.end(), byPriority);
}

namespace {

const char* TypeName(PacketType type) {
  return type == PacketType::player ? "skin" : "environment";
}

// Packet 0 of the array (the catalogue guarantees it exists); nullptr only for a broken catalogue.
template <class P>
P* PacketZero(const std::vector<std::shared_ptr<P>>& packets) {
  for (auto& p : packets)
    if (p->id == 0) return p.get();
  return nullptr;
}

// The packet with `id`, or packet 0 with a warning when the catalogue has no such id (a save
// from a newer catalogue, or damaged data). The stored id is left as it is.
template <class P>
P* FindOrPacketZero(const std::vector<std::shared_ptr<P>>& packets, int id, PacketType type) {
  for (auto& p : packets)
    if (p->id == id) return p.get();
  Log::Error(std::string("Warning: the catalogue has no ") + TypeName(type) +
             " with the saved id " + std::to_string(id) + "; wearing " + TypeName(type) +
             " 0 instead.");
  return PacketZero(packets);
}

}  // namespace

void ShopManager::PutSkinsOn(PacketType skinType) {
  SaveManager* save = saveManager ? saveManager : SaveManager::instance;
  if (!save) return;
  if (skinType == PacketType::player) {
    if (SkinPacket* p = FindOrPacketZero(allSkinPackets, save->GetActiveSkin(PacketType::player),
                                         PacketType::player))
      OnPlayerSkinChanged.Raise(p);
  } else {
    if (EnvironmentPacket* p =
            FindOrPacketZero(allEnvironmentPackets, save->GetActiveSkin(PacketType::environment),
                             PacketType::environment))
      OnEnvironmentChanged.Raise(p);
  }
}

Packet* ShopManager::GetRandomOwnedSkin(PacketType type) {
  SaveManager* save = saveManager ? saveManager : SaveManager::instance;
  std::vector<Packet*> owned;
  auto collect = [&](const auto& packets, const Packet* random) {
    for (auto& p : packets)
      if ((!random || p->id != random->id) && save && save->IsSkinOwned(p->packetType, p->id))
        owned.push_back(p.get());
  };
  if (type == PacketType::player)
    collect(allSkinPackets, randomSkinPacket.get());
  else
    collect(allEnvironmentPackets, randomEnvironmentPacket.get());
  if (owned.empty()) {
    const PacketType shown =
        type == PacketType::player ? PacketType::player : PacketType::environment;
    Log::Error(std::string("Warning: no owned ") + TypeName(shown) + " to pick at random; using " +
               TypeName(shown) + " 0.");
    if (type == PacketType::player) return PacketZero(allSkinPackets);
    return PacketZero(allEnvironmentPackets);
  }
  return owned[static_cast<size_t>(qf::Random::Default().Range(0, static_cast<int>(owned.size())))];
}
