#include <gtest/gtest.h>

#include "Managers/ShopManager.h"
#include "Scenes/BootScene.h"
#include "Services/AdManager.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/ShopAndWardrobe/Offers/SpecialOfferPopup.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/Jumper/JumperFixture.h"

namespace {

using namespace qf;

// A run that has ended, with an interstitial due on restart and none ready (the boot managers
// here have no ad view), and the special offer's popup in a registry beside the managers.
class SpecialOfferRestartTest : public JumperSceneTest {
 protected:
  SpecialOfferPopup* offer = nullptr;

  void SetUp() override {
    JumperSceneTest::SetUp();
    PopupUI::WaitingPopups().clear();
    Scene* boot = SceneManager::GetSceneByName(BootManagersSceneName);
    ASSERT_NE(boot, nullptr);
    GameObject* root = boot->CreateGameObject("PopupsCanvas");
    auto* registry = root->AddComponent<PopupsCanvas>();
    GameObject* popupRoot = root->CreateChild("SpecialOfferPopup");
    GameObject* bg = popupRoot->CreateChild("Background");
    bg->AddComponent<Image>();
    bg->SetActive(false);
    GameObject* panel = popupRoot->CreateChild("Panel");
    panel->AddComponent<PopupAnimator>();
    panel->SetActive(false);
    offer = popupRoot->AddComponent<SpecialOfferPopup>(LiveBootManagers()->shop);
    offer->background = bg;
    offer->popup = panel;
    offer->Awake();
    registry->specialOfferPopup = offer;
    AdManager::instance->adChance = 1.f;
    AdManager::instance->interstitialAd.reset();  // the interstitial is due but not ready
    gm->StartGame();
    gm->canRespawn = false;
    gm->Die();
  }
  void TearDown() override {
    PopupUI::WaitingPopups().clear();
    TweenManager::Main().KillAll();
    JumperSceneTest::TearDown();
  }
  // Leaves only packs whose lead packet the player does not own (or none at all).
  void SpecialPacks(bool any) {
    ShopManager* shop = ShopManager::instance;
    shop->specialOfferPacks.clear();
    if (!any) return;
    auto pack = std::make_shared<Pack>();
    for (auto& p : shop->allSkinPackets)
      if (p->id != 0 && !SaveManager::instance->IsSkinOwned(p->packetType, p->id)) {
        pack->packets.push_back(p);
        break;
      }
    shop->specialOfferPacks.push_back(pack);
  }
};

TEST_F(SpecialOfferRestartTest, TheSceneReloadsOnlyOnceTheOfferHasClosed) {
  SpecialPacks(true);
  Ref<GameManager> old(gm);
  gm->Restart();
  EXPECT_TRUE(offer->IsShowing());
  EXPECT_FALSE(gm->restarted);
  gm->Restart();  // a second continue while the offer shows
  Frames(120);
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->restarted);
  offer->Close();
  Frames(60);
  EXPECT_FALSE(offer->IsOpened());
  EXPECT_TRUE(!old || old->restarted);
  ASSERT_TRUE(engine->RunUntil([old] { return !old && GameManager::instance; }, 10));
  Frames(3);
  EXPECT_FALSE(GameManager::instance->restarted);
  EXPECT_FALSE(offer->IsOpened());
}

TEST_F(SpecialOfferRestartTest, WithNothingToOfferTheReloadIsAskedAtOnce) {
  SpecialPacks(false);
  Ref<GameManager> old(gm);
  gm->Restart();
  EXPECT_TRUE(gm->restarted);
  EXPECT_FALSE(offer->IsOpened());
  ASSERT_TRUE(engine->RunUntil([old] { return !old && GameManager::instance; }, 10));
}

}  // namespace

namespace {

using namespace qf;

// What was worn in the wardrobe dresses the next run: the reloaded scene's dog runs the skin's
// animation set and its level takes the environment.
TEST_F(JumperSceneTest, TheNextRunWearsWhatTheWardrobeChose) {
  ShopManager* shop = ShopManager::instance;
  SaveManager* save = SaveManager::instance;
  SkinPacket* skin = nullptr;
  EnvironmentPacket* environment = nullptr;
  for (auto& p : shop->allSkinPackets)
    if (p->id != 0 && p.get() != shop->RandomSkinPacket()) skin = p.get();
  for (auto& p : shop->allEnvironmentPackets)
    if (p->id != 0 && p.get() != shop->RandomEnvironmentPacket()) environment = p.get();
  ASSERT_NE(skin, nullptr);
  ASSERT_NE(environment, nullptr);
  save->UnlockSkin(PacketType::player, skin->id);
  save->UnlockSkin(PacketType::environment, environment->id);
  save->SetActiveSkin(PacketType::player, skin->id);
  save->SetActiveSkin(PacketType::environment, environment->id);
  gm->StartGame();
  gm->canRespawn = false;
  gm->Die();
  Ref<GameManager> old(gm);
  gm->Restart();
  ASSERT_TRUE(engine->RunUntil([old] { return !old && GameManager::instance; }, 10));
  Frames(3);
  ASSERT_NE(PlayerController::instance, nullptr);
  Animator* animator = PlayerController::instance->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->Controller(), skin->animatorController);
  EXPECT_EQ(GameManager::instance->environmentSkin, environment);
}

}  // namespace
