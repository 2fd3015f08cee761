/*
 * Checks which packet a ShopManager announces as worn for a saved id, and which packet a random
 * draw over the owned ones may return. The fixture puts the shop and the managers it needs into
 * one scene, fills a small catalogue by hand and turns both change events into lists of ids. Each
 * parameterised case writes its saved state first, then calls the shop and compares the raised or
 * returned ids and the warnings in the log. The fallback in both paths is packet 0, which is why
 * both catalogues contain it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "game/SaveTestSupport.h"

namespace {

// A small catalogue: skins 0, 1 and the random skin 5; environments 0, 2 and the random one 3.
class ShopManagerTest : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  ShopManager* shop = nullptr;
  std::vector<int> skinsRaised, environmentsRaised;

  void SetUp() override {
    save = CreateManager();
    auto* vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>(*save);
    auto* time =
        scene->CreateGameObject("Time")->AddComponent<TimeManager>(std::vector<std::string>{});
    // Inactive: the ad manager never starts an ad network here.
    qf::GameObject* adsObject = scene->CreateGameObject("Ads");
    // Deactivated before AddComponent, so the component is never added to an active object.
    adsObject->SetActive(false);
    auto* ads = adsObject->AddComponent<AdManager>(*save, *vault);
    shop = scene->CreateGameObject("Shop")->AddComponent<ShopManager>(*save, *vault, *time, *ads);
    for (int id : {0, 1, 5}) {
      auto p = std::make_shared<SkinPacket>();
      p->id = id;
      p->packetType = PacketType::player;
      // The random packet is also pushed into the catalogue below, so it can be found by id like
      // any other packet and the draws have to skip it on purpose.
      if (id == 5) shop->randomSkinPacket = p;
      shop->allSkinPackets.push_back(p);
    }
    for (int id : {0, 2, 3}) {
      auto p = std::make_shared<EnvironmentPacket>();
      p->id = id;
      p->packetType = PacketType::environment;
      if (id == 3) shop->randomEnvironmentPacket = p;
      shop->allEnvironmentPackets.push_back(p);
    }
    // A null packet is recorded as -1, an id no case expects, so it fails the comparison instead
    // of crashing the handler.
    shop->OnPlayerSkinChanged.Add([this](SkinPacket* p) { skinsRaised.push_back(p ? p->id : -1); });
    shop->OnEnvironmentChanged.Add(
        [this](EnvironmentPacket* p) { environmentsRaised.push_back(p ? p->id : -1); });
  }

  int Warnings() const {
    int n = 0;
    // A log line counts once, however many times the text occurs in it.
    for (const qf::Log::Line& line : log.Lines())
      if (line.text.find("Warning:") != std::string::npos) ++n;
    return n;
  }
};

struct WornCase {
  const char* name;
  PacketType type;
  int savedId;
  int expectedRaised;
  bool warns;
};

class PutSkinsOnTest : public ShopManagerTest, public testing::WithParamInterface<WornCase> {};

TEST_P(PutSkinsOnTest, RaisesTheWornPacketOrPacketZero) {
  const WornCase& c = GetParam();
  save->state.skinActive = c.type == PacketType::player ? c.savedId : 0;
  save->state.environmentActive = c.type == PacketType::environment ? c.savedId : 0;
  shop->PutSkinsOn(c.type);
  const std::vector<int>& raised = c.type == PacketType::player ? skinsRaised : environmentsRaised;
  const std::vector<int>& other = c.type == PacketType::player ? environmentsRaised : skinsRaised;
  // The braces build a one-element list, so the event must be raised exactly once; parentheses
  // would instead ask for that many zeros.
  EXPECT_EQ(raised, std::vector<int>{c.expectedRaised});
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(Warnings(), c.warns ? 1 : 0);
  EXPECT_EQ(save->GetActiveSkin(c.type), c.savedId);  // the stored choice is not rewritten
}

INSTANTIATE_TEST_SUITE_P(
    Ids, PutSkinsOnTest,
    testing::Values(WornCase{"known_skin", PacketType::player, 1, 1, false},
                    WornCase{"random_skin_is_raised_as_itself", PacketType::player, 5, 5, false},
                    WornCase{"unknown_skin", PacketType::player, 40, 0, true},
                    WornCase{"negative_skin", PacketType::player, -1, 0, true},
                    WornCase{"known_environment", PacketType::environment, 2, 2, false},
                    WornCase{"unknown_environment", PacketType::environment, 31, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct OwnedCase {
  const char* name;
  PacketType type;
  // Bit n stands for id n: 0b100001 owns skins 0 and 5, and as 5 is the random packet only 0 may
  // be drawn.
  int ownedBits;
  std::vector<int> possible;
  bool warns;
};

class RandomOwnedTest : public ShopManagerTest, public testing::WithParamInterface<OwnedCase> {};

TEST_P(RandomOwnedTest, PicksAnOwnedCandidateOrFallsBackToPacketZero) {
  const OwnedCase& c = GetParam();
  if (c.type == PacketType::player)
    save->state.skinsOwned = c.ownedBits;
  else
    save->state.environmentsOwned = c.ownedBits;
  // The draw is random, so one call could miss a wrong candidate; repeating it makes that
  // unlikely. Not every possible id has to turn up.
  for (int draw = 0; draw < 20; ++draw) {
    Packet* p = shop->GetRandomOwnedSkin(c.type);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->packetType, c.type);
    EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), p->id), c.possible.end()) << p->id;
  }
  // Only the presence of a warning is compared, because the fallback may warn on each of the
  // draws.
  EXPECT_EQ(Warnings() > 0, c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Ownership, RandomOwnedTest,
    testing::Values(
        OwnedCase{"only_skin_zero_and_the_random_one", PacketType::player, 0b100001, {0}, false},
        OwnedCase{"two_skins", PacketType::player, 0b11, {0, 1}, false},
        OwnedCase{"no_skin_owned", PacketType::player, 0, {0}, true},
        OwnedCase{"only_the_random_skin_owned", PacketType::player, 0b100000, {0}, true},
        OwnedCase{"no_environment_owned", PacketType::environment, 0, {0}, true},
        OwnedCase{"only_the_random_environment_owned", PacketType::environment, 0b1000, {0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
