#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "game/SaveTestSupport.h"

// A save, a vault and a shop manager over a small catalogue made in code:
//   skins        0 free · 1 100 coins · 2 10 gems, limited · 3 300 coins · 4 40 gems · 5 random
//   environments 0 free · 1 500 coins · 2 50 gems · 3 random
// A new record owns and wears skin 0 and environment 0. The managers are made in the boot's
// order, each with the ones it takes; the ad manager sits on an inactive object, so it never
// starts an ad network (nor publishes itself).
class EconomyFixture : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  VaultManager* vault = nullptr;
  TimeManager* time = nullptr;
  AdManager* ads = nullptr;
  ShopManager* shop = nullptr;

  // The network clock the shop is made with: by default one that asks no site (the date stays
  // unknown until a test sets it).
  virtual TimeManager* MakeTime(qf::GameObject& object) {
    return object.AddComponent<TimeManager>(std::vector<std::string>{});
  }

  void SetUp() override {
    save = CreateManager();
    vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>(*save);
    time = MakeTime(*scene->CreateGameObject("Time"));
    qf::GameObject* adsObject = scene->CreateGameObject("Ads");
    adsObject->SetActive(false);
    ads = adsObject->AddComponent<AdManager>(*save, *vault);
    shop = scene->CreateGameObject("Shop")->AddComponent<ShopManager>(*save, *vault, *time, *ads);
    struct Row {
      int id, price;
      Currency currency;
      bool limited;
      int priority;
    };
    for (Row r : {Row{0, 0, Currency::coins, false, 0}, Row{1, 100, Currency::coins, false, 10},
                  Row{2, 10, Currency::gems, true, 20}, Row{3, 300, Currency::coins, false, 30},
                  Row{4, 40, Currency::gems, false, 40}, Row{5, 0, Currency::coins, false, -10}}) {
      auto p = std::make_shared<SkinPacket>();
      Fill(*p, r.id, r.price, r.currency, r.limited, r.priority);
      if (r.id == 5) shop->randomSkinPacket = p;
      shop->allSkinPackets.push_back(p);
    }
    for (Row r : {Row{0, 0, Currency::coins, false, 0}, Row{1, 500, Currency::coins, false, 10},
                  Row{2, 50, Currency::gems, false, 20}, Row{3, 0, Currency::coins, false, -10}}) {
      auto p = std::make_shared<EnvironmentPacket>();
      Fill(*p, r.id, r.price, r.currency, r.limited, r.priority);
      if (r.id == 3) shop->randomEnvironmentPacket = p;
      shop->allEnvironmentPackets.push_back(p);
    }
    shop->emergencyOffer = shop->allSkinPackets[2];
    shop->SortCatalogue();
  }

  static void Fill(Packet& p, int id, int price, Currency currency, bool limited, int priority) {
    p.id = id;
    p.price = price;
    p.currency = currency;
    p.isTimeLimited = limited;
    p.sortingPriority = priority;
  }

  std::shared_ptr<SkinPacket> Skin(int id) const {
    for (auto& p : shop->allSkinPackets)
      if (p->id == id) return p;
    return nullptr;
  }
  std::shared_ptr<EnvironmentPacket> Environment(int id) const {
    for (auto& p : shop->allEnvironmentPackets)
      if (p->id == id) return p;
    return nullptr;
  }
  std::shared_ptr<Pack> MakePack(std::vector<std::shared_ptr<Packet>> packets) const {
    auto pack = std::make_shared<Pack>();
    pack->packets = std::move(packets);
    return pack;
  }
  void Own(PacketType type, std::initializer_list<int> ids) {
    int& bits = type == PacketType::player ? save->state.skinsOwned : save->state.environmentsOwned;
    for (int id : ids) bits |= 1 << id;
  }

 public:
  static DateTime Day(int y, unsigned m, unsigned d, int hours = 0, int minutes = 0) {
    return DateTime{date::local_days{date::year{y} / date::month{m} / date::day{d}}} +
           std::chrono::hours(hours) + std::chrono::minutes(minutes);
  }
  static SerializableDate Date(int y, int m, int d) { return SerializableDate{d, m, y}; }

 protected:
};
