/*
 * Tries out platforms, coins, bees, the magnet and the sound list inside the running jumper scene,
 * placing objects by hand and stepping frames between checks. Results are often read from shared
 * lists, namely the switching platforms, the living enemies and the names of the sounds played,
 * because these have to stay right as objects come and go. The last fixture stores a save before
 * the scene loads and checks what the scene makes of worn ids that the shop does not have.
 */
#include "Environment/BrokenPlatform.h"
#include "Environment/CoinSpriteSwapper.h"
#include "Environment/Enemy.h"
#include "Environment/PickUp.h"
#include "Environment/SwitchingPlatform.h"
#include "JumperFixture.h"
#include "Managers/AudioManager.h"
#include "Managers/Save/Serializer.h"
#include "Managers/ShopManager.h"
#include "Player/Magnet.h"
#include "Scenes/JumperTemplates.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

namespace {

using PT = JumperGameManager::PlatformType;

TEST_F(JumperSceneTest, ABrokenPlatformGivesExactlyOneBounce) {
  gm->StartGame();
  Frames(5);
  gm->SetEnabled(false);  // no generator, no gas: the platform alone in the sky
  // Two units above the platform and already falling, so the first contact is a landing on its
  // top.
  player->transform().SetPosition({0.f, 60.f});
  Body()->SetVelocity({0.f, -1.f});
  GameObject* broken =
      Instantiate(JumperTemplates::Platform(static_cast<int>(PT::Broken)), {0.f, 58.f});
  int bounces = 0;
  float lastVy = -1.f;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    float vy = Body()->Velocity().y;
    // A bounce is a change from not rising to more than 5 units/s within one frame, so small
    // upward corrections at contact are not counted.
    if (lastVy <= 0.f && vy > 5.f) ++bounces;
    lastVy = vy;
  }
  EXPECT_EQ(bounces, 1);
  // After its one bounce the platform no longer blocks, so the character falls through and ends
  // below it.
  EXPECT_TRUE(broken->GetComponent<Collider2D>()->IsTrigger());
  EXPECT_LT(player->transform().Position().y, broken->transform.Position().y);
}

TEST_F(JumperSceneTest, BouncingOnAnySwitchingPlatformMovesEveryOneWithinThePaddedView) {
  std::vector<GameObject*> platforms;
  for (int i = 0; i < 3; ++i) {
    GameObject* g = Instantiate(JumperTemplates::Platform(static_cast<int>(PT::Shifting)),
                                {0.f, 40.f + 3.f * i});
    // Gives the platform the x range it may move in, the same bounds the test checks at the end.
    g->GetComponent<SwitchingPlatform>()->Init(gm->MaxLeftX(), gm->MaxRightX());
    platforms.push_back(g);
  }
  std::vector<float> before;
  for (auto* g : platforms) before.push_back(g->transform.Position().x);
  // Stands in for a bounce on the middle platform; the other two must move although nothing
  // touched them.
  platforms[1]->GetComponent<SwitchingPlatform>()->SwitchAll();
  Frames(200);
  int moved = 0;
  for (size_t i = 0; i < platforms.size(); ++i) {
    Vector2 p = platforms[i]->transform.Position();
    EXPECT_FLOAT_EQ(p.y, 40.f + 3.f * i);
    EXPECT_GE(p.x, gm->MaxLeftX());
    EXPECT_LE(p.x, gm->MaxRightX());
    // The comparison adds 1 for each platform whose x changed. Only x may change, so y is compared
    // with its starting value.
    moved += p.x != before[i];
  }
  EXPECT_EQ(moved, 3);
}

TEST_F(JumperSceneTest, ATrashedSwitchingPlatformStopsTheOthersGoOnUnlessItRanThem) {
  // Refs instead of raw pointers, since two of these objects are destroyed during the test.
  std::vector<Ref<GameObject>> platforms;
  for (int i = 0; i < 3; ++i) {
    GameObject* g = Instantiate(JumperTemplates::Platform(static_cast<int>(PT::Shifting)),
                                {0.f, 40.f + 3.f * i});
    g->GetComponent<SwitchingPlatform>()->Init(gm->MaxLeftX(), gm->MaxRightX());
    platforms.push_back(g);
  }
  // Platform 0 starts the moves, so the routines that shift all three belong to it. That decides
  // what each Destroy below stops.
  platforms[0]->GetComponent<SwitchingPlatform>()->SwitchAll();
  Frames(5);
  Destroy(platforms[2].Get());  // moved by platform 0's routines: only it stops
  // One frame lets the destruction take effect before positions are compared.
  Frames(1);
  float x1 = platforms[1]->transform.Position().x;
  Frames(5);
  EXPECT_NE(platforms[1]->transform.Position().x, x1);
  EXPECT_EQ(SwitchingPlatform::platforms.size(), 2u);
  Destroy(platforms[0].Get());  // the one that ran the moves
  Frames(1);
  x1 = platforms[1]->transform.Position().x;
  Frames(20);
  // Exact equality over 20 frames: with platform 0 gone nothing writes this position any more, so
  // it may not drift at all.
  EXPECT_EQ(platforms[1]->transform.Position().x, x1);
}

TEST_F(JumperSceneTest, CoinsMadeAfterDoubleCoinsStartedShowTheDoubleLookAtOnce) {
  JumperTuning tuning;
  GameObject* before =
      Instantiate(JumperTemplates::PickUpTemplate(PickUpType::coin, tuning, Run()), {0.f, 30.f});
  Frames(2);
  SpritePtr plain = before->GetComponent<SpriteRenderer>()->sprite;
  player->ActivateSessionEffect(SessionEffect::DoubleCoins);
  // Checked with no frame in between: a coin that already exists changes its look as the effect is
  // activated. The coin made later has to pick it up while it is set up, hence the two frames
  // below.
  EXPECT_NE(before->GetComponent<SpriteRenderer>()->sprite, plain);
  GameObject* after =
      Instantiate(JumperTemplates::PickUpTemplate(PickUpType::coin, tuning, Run()), {0.f, 31.f});
  Frames(2);
  EXPECT_EQ(after->GetComponent<SpriteRenderer>()->sprite,
            before->GetComponent<SpriteRenderer>()->sprite);
}

TEST_F(JumperSceneTest, ABeeWithBothPointsAtOneXTurnsEveryFrame) {
  GameObject* root = engine->Scenes().Scenes().front()->CreateGameObject("Patrol");
  GameObject* l = root->CreateChild("L");
  GameObject* r = root->CreateChild("R");
  l->transform.SetPosition({1.f, 50.f});
  // With both points and the bee at x = 1, the bee has reached its target as soon as it turns, so
  // the direction flips on each frame instead of sticking.
  r->transform.SetPosition({1.f, 50.f});
  GameObject* bee = root->CreateChild("Bee");
  bee->transform.SetPosition({1.f, 50.f});
  bee->AddComponent<SpriteRenderer>();
  auto* e = bee->AddComponent<Enemy>();
  e->leftPatrolPoint = l;
  e->rightPatrolPoint = r;
  Frames(1);
  Direction d = e->direction;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_NE(e->direction, d);
    // The sprite has to follow the direction on the same frame: flipped exactly when the bee heads
    // right.
    EXPECT_EQ(bee->GetComponent<SpriteRenderer>()->flipX, e->direction == Direction::Right);
    d = e->direction;
  }
  EXPECT_EQ(Enemy::AllEnemies.count(e), 1u);
}

TEST_F(JumperSceneTest, KillingADeadBeeNeitherReplaysTheSoundNorLaunchesItAgain) {
  GameObject* bee = engine->Scenes().Scenes().front()->CreateGameObject("Bee");
  bee->transform.SetPosition({0.f, 60.f});
  auto* rb = bee->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  bee->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  bee->AddComponent<SpriteRenderer>();
  auto* e = bee->AddComponent<Enemy>();
  Frames(1);
  // Counts the kill entries in the list of sounds played, so a repeated sound shows up as 2.
  auto kills = [] {
    const auto& p = AudioManager::instance->Played();
    return std::count(p.begin(), p.end(), std::string("kill"));
  };
  e->Die(Direction::Left);
  // Taken after the first death, which launches the bee to the left. The second call asks for the
  // right, so a repeated launch would change the sign of x.
  Vector2 v = rb->Velocity();
  e->Die(Direction::Right);
  EXPECT_EQ(kills(), 1);
  EXPECT_EQ(rb->Velocity(), v);
  EXPECT_LT(v.x, 0.f);
  Ref<GameObject> ref(bee);
  // Three seconds at 60 frames each, plus 5 frames of slack for the fade and the removal.
  Frames(60 * 3 + 5);
  EXPECT_FALSE(ref);  // faded out and gone
  EXPECT_EQ(Enemy::AllEnemies.count(e), 0u);
}

TEST_F(JumperSceneTest, TheMagnetPullsCoinsOnlyWhileItsEffectRuns) {
  auto* magnet = player->GetComponentInChildren<Magnet>();
  ASSERT_NE(magnet, nullptr);
  // Without gravity or speed the character, and the magnet on it, stay put, so a change in the
  // coin's distance comes from the pull alone.
  Body()->SetGravityScale(0.f);
  Body()->SetVelocity({});
  JumperTuning tuning;
  Vector2 centre = magnet->transform().Position();
  GameObject* coin = Instantiate(JumperTemplates::PickUpTemplate(PickUpType::coin, tuning, Run()),
                                 centre + Vector2{1.f, 0.f});
  // Three units away is beyond the magnet's reach, so this coin must stay where it is even while
  // the effect runs.
  GameObject* far = Instantiate(JumperTemplates::PickUpTemplate(PickUpType::coin, tuning, Run()),
                                centre + Vector2{-3.f, 0.f});
  Frames(3);
  EXPECT_FLOAT_EQ(coin->transform.Position().x, centre.x + 1.f);
  EXPECT_EQ(magnet->wavesTime, 0.f);
  player->magnet = true;
  Frames(1);
  // 7 × 0.02 = 14 % of the distance each frame.
  EXPECT_NEAR(coin->transform.Position().x - magnet->transform().Position().x, 0.86f, 1e-3f);
  EXPECT_GT(magnet->wavesTime, 0.f);
  EXPECT_TRUE(magnet->particles->IsPlaying());
  EXPECT_FLOAT_EQ(far->transform.Position().x, centre.x - 3.f);
}

TEST_F(JumperSceneTest, EveryNamedSoundIsThereAndUnknownNamesPlayNothing) {
  AudioManager* am = AudioManager::instance;
  for (const std::string& n : AudioManager::SoundNames()) {
    // The list of played names must grow by exactly one for a known sound. An unknown name leaves
    // its length unchanged.
    size_t before = am->Played().size();
    am->Play(n);
    EXPECT_EQ(am->Played().size(), before + 1) << n;
  }
  size_t before = am->Played().size();
  am->Play("nope");
  EXPECT_EQ(am->Played().size(), before);
}

}  // namespace

namespace {

// A save whose worn ids the catalogue does not have (a newer catalogue's, or damaged bits).
class UnknownWornIdsTest : public JumperSceneTest {
 protected:
  // The save has to be in the preferences before the scene loads, because the managers read it
  // while they start up.
  void BeforeSceneLoad() override {
    SaveState s = SaveManager::CreateNewSave("English");
    s.environmentActive = 31;
    s.skinActive = 60;
    qf::PreferenceStore::Main().SetString(SaveManager::SaveKey, Serializer::Serialize(s));
  }
};

TEST_F(UnknownWornIdsTest, PacketZeroIsWornTheMenuHasGroundAndTheStoredIdsStay) {
  ShopManager* shop = ShopManager::instance;
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(gm->environmentSkin, nullptr);
  EXPECT_EQ(gm->environmentSkin->id, 0);
  EXPECT_GT(gm->startingSceneryParent.Get()->transform.ChildCount(), 0);
  // Looked up by id, so the test does not depend on the order of the shop's list.
  SkinPacket* skinZero = nullptr;
  for (auto& p : shop->allSkinPackets)
    if (p->id == 0) skinZero = p.get();
  ASSERT_NE(skinZero, nullptr);
  ASSERT_TRUE(player->animator.Get());
  EXPECT_EQ(player->animator.Get()->Controller(), skinZero->animatorController);
  // The fallback has to be logged with the id it could not find, one message for each kind of
  // packet.
  EXPECT_TRUE(quiet->Contains("no environment with the saved id 31"));
  EXPECT_TRUE(quiet->Contains("no skin with the saved id 60"));
  // The dog waits on the starting ground in the menu instead of falling through it.
  const float startY = player->transform().Position().y;
  // Three seconds in the menu. A character without ground would drop far more than the 1 unit
  // allowed below.
  Frames(180);
  EXPECT_GT(player->transform().Position().y, startY - 1.f);
  EXPECT_FALSE(gm->dead);
  // Only the look falls back; the stored choice is kept for a catalogue that has it.
  EXPECT_EQ(SaveManager::instance->GetActiveSkin(PacketType::environment), 31);
  EXPECT_EQ(SaveManager::instance->GetActiveSkin(PacketType::player), 60);
}

}  // namespace
