#include "Managers/ShopManager.h"

#include "_Base/SingleInstance.h"
#include <algorithm>

#include "Managers/SaveManager.h"
#include "Services/AdManager.h"
#include "engine/core/Random.h"

ShopManager* ShopManager::instance = nullptr;

void ShopManager::Awake() { ClaimInstance(instance, this); }

void ShopManager::OnDestroy() { ReleaseInstance(instance, this); }

void ShopManager::Start() {
    saveManager = SaveManager::instance;
    ads = AdManager::instance;
    SortCatalogue();
}

void ShopManager::SortCatalogue() {
    auto byPriority = [](const auto& a, const auto& b) { return a->sortingPriority - b->sortingPriority < 0; };
    std::sort(allSkinPackets.begin(), allSkinPackets.end(), byPriority);
    std::sort(allEnvironmentPackets.begin(), allEnvironmentPackets.end(), byPriority);
}

void ShopManager::PutSkinsOn(PacketType skinType) {
    SaveManager* save = saveManager ? saveManager : SaveManager::instance;
    if (!save) return;
    if (skinType == PacketType::player) {
        int id = save->GetActiveSkin(PacketType::player);
        for (auto& p : allSkinPackets)
            if (p->id == id) {
                OnPlayerSkinChanged.Raise(p.get());
                return;
            }
    } else {
        int id = save->GetActiveSkin(PacketType::environment);
        for (auto& p : allEnvironmentPackets)
            if (p->id == id) {
                OnEnvironmentChanged.Raise(p.get());
                return;
            }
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
    if (type == PacketType::player) collect(allSkinPackets, randomSkinPacket.get());
    else collect(allEnvironmentPackets, randomEnvironmentPacket.get());
    if (owned.empty()) return nullptr;
    return owned[static_cast<size_t>(qf::Random::Default().Range(0, static_cast<int>(owned.size())))];
}
