/*
 * Puts the character of the running jumper scene through screen wrapping, bee and gas contact,
 * landings, boosts, coin pushes, timed effects and the camera. Tests often call the controller's
 * methods or set its fields directly and then step frames, at 60 to the second, so that routines
 * and physics can act. Pushes are not applied at once: they wait in forceWaitingToBeAdded for a
 * physics step. Timed effects run as routines whose time left is a field on the player, so
 * activating one again changes the running countdown instead of starting another.
 */
#include "Camera/JumperCameraMovement.h"
#include "Environment/Enemy.h"
#include "Environment/PickUp.h"
#include "JumperFixture.h"
#include "Managers/AudioManager.h"
#include "Scenes/JumperTemplates.h"
#include "Scenes/JumperTuning.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

namespace {

struct WrapCase {
  const char* name;
  float offsetFromEdge;  // x relative to the left (negative) or right (positive) edge marker
  bool fromLeft;
  float expectedOffset;  // result relative to the opposite edge (NAN: unchanged)
};

class WrapTest : public JumperSceneTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, ThresholdsForASpriteOneUnitWide) {
  // The sprite's size is fixed so that the wrap thresholds in the table are known numbers.
  player->spriteRenderer->SetSize({1.f, 1.f});
  float L = gm->leftCameraBound->transform.Position().x,
        R = gm->rightCameraBound->transform.Position().x;
  const WrapCase& c = GetParam();
  float x = (c.fromLeft ? L : R) + c.offsetFromEdge;
  player->transform().SetPosition({x, 1.f});
  player->HandleOffScreen();
  float got = player->transform().Position().x;
  // NAN marks a case without a wrap. It compares unequal even to itself, so it has to be tested
  // with isnan.
  if (std::isnan(c.expectedOffset))
    EXPECT_FLOAT_EQ(got, x) << c.name;
  else
    EXPECT_NEAR(got, (c.fromLeft ? R : L) + c.expectedOffset, 1e-5f) << c.name;
  EXPECT_FLOAT_EQ(player->transform().Position().y, 1.f);
}

// The wrap begins at exactly 0.4 past an edge and lands 0.3 past the opposite one. Since 0.3 is
// less than 0.4, the character does not wrap straight back on the next call.
INSTANTIATE_TEST_SUITE_P(Edges, WrapTest,
                         ::testing::Values(WrapCase{"leftNotYet", -0.39f, true, NAN},
                                           WrapCase{"leftThrough", -0.4f, true, 0.3f},
                                           WrapCase{"rightNotYet", 0.39f, false, NAN},
                                           WrapCase{"rightThrough", 0.4f, false, -0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bee placed on the character.
Enemy* BeeAt(Scene& scene, Vector2 at) {
  GameObject* bee = scene.CreateGameObject("Bee");
  bee->tag = "Enemy";
  bee->transform.SetPosition(at);
  auto* rb = bee->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  auto* c = bee->AddComponent<CircleCollider2D>();
  c->SetRadius(0.3f);
  c->SetIsTrigger(true);
  auto* e = bee->AddComponent<Enemy>();
  // This bee has no patrol points and no gravity, so it stays where the test puts it.
  e->canMove = false;
  return e;
}

TEST_F(JumperSceneTest, AnInvincibleTouchKillsTheBeeForExactlyFiveCoinsEvenWithDoubleCoins) {
  gm->StartGame();
  player->ActivateSessionEffect(SessionEffect::DoubleCoins);
  // The boost is what makes the character invincible here, as the assertion below confirms.
  player->ActivateBoost(8.f, 3.f, {});
  Frames(2);
  ASSERT_TRUE(player->invincible);
  int coins = VaultManager::instance->GetCurrency(Currency::coins);
  int kills = 0;
  ListenerId killed =
      PlayerController::OnBeeKilled.Add([&](PlayerController& p) { kills += &p == player; });
  // Slightly to the right of the character, which is why the launch at the end must go to the
  // right.
  Enemy* bee =
      BeeAt(*gm->gameObject()->Scene(), player->transform().Position() + Vector2{0.2f, 0.f});
  // Tells whether the bee still exists before the raw pointer is used again.
  Ref<Enemy> beeRef(bee);
  Frames(3);
  ASSERT_TRUE(beeRef);
  EXPECT_TRUE(bee->Dead());
  EXPECT_EQ(VaultManager::instance->GetCurrency(Currency::coins), coins + 5);
  // The event is static and the listener refers to locals of this test, so it has to be removed
  // before they go out of scope.
  PlayerController::OnBeeKilled.Remove(killed);
  EXPECT_EQ(kills, 1);
  EXPECT_GT(bee->GetComponent<Rigidbody2D>()->Velocity().x, 0.f);  // launched away, to the right
}

TEST_F(JumperSceneTest, ABeeHitStunsThenTheCharacterFallsThroughEverything) {
  gm->StartGame();
  Frames(20);
  int hits = 0;
  ListenerId hit =
      PlayerController::OnBeeHit.Add([&](PlayerController& p) { hits += &p == player; });
  BeeAt(*gm->gameObject()->Scene(), player->transform().Position());
  Frames(2);
  PlayerController::OnBeeHit.Remove(hit);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(player->playing);
  EXPECT_FALSE(player->canMove);
  // As a trigger the feet collider no longer lands on anything, so the character drops past the
  // platforms.
  EXPECT_TRUE(player->feetCollider->IsTrigger());
  // 40 frames are about 0.67 s, just past the stun. The character is playing again by then, but
  // control does not come back.
  Frames(40);  // 0.6 s stun
  EXPECT_TRUE(player->playing);
  EXPECT_FALSE(player->canMove);
  // No steering and no pickups any more.
  Input::SetScriptedTilt(1.f);
  // A full tilt is now held; an unchanged x speed after two more frames shows that steering is
  // ignored.
  float vx = Body()->Velocity().x;
  Frames(2);
  EXPECT_FLOAT_EQ(Body()->Velocity().x, vx);
  JumperTuning tuning;
  tuning.pickups[PickUpType::shield] = {0.f, 5.f};
  GameObject* shield =
      Instantiate(JumperTemplates::PickUpTemplate(PickUpType::shield, tuning, Run()),
                  player->transform().Position());
  Frames(2);
  EXPECT_FALSE(shield->GetComponent<PickUp>()->IsConsumed());
}

TEST_F(JumperSceneTest, TheGasSparesTheCharacterForOneSecondAfterARespawnThenKills) {
  gm->StartGame();
  Frames(10);
  // Park the gas over the character and let it die.
  auto park = [&] {
    // Three units above the character, so it is inside the gas wherever it has moved to.
    gm->gas->transform.SetPosition({0.f, player->transform().Position().y + 3.f});
  };
  park();
  Frames(2);
  ASSERT_FALSE(player->playing);
  // The first death offers a respawn; the second, at the end of this test, goes to the death
  // screen.
  ASSERT_TRUE(engine->RunUntil([&] { return gm->respawnUI->Showing(); }, 60));
  gm->respawnUI->Respawn();
  EXPECT_TRUE(player->gasInvincible);
  // The lift is 6 units/s for 1.8 s: keep the gas around the character the whole time.
  for (int i = 0; i < 55; ++i) {
    park();
    Frames(1);
    ASSERT_TRUE(player->playing) << i;
  }
  // The 55 frames above are 0.92 s, still inside the spared second. Ten more reach 1.08 s, so the
  // gas must kill within them.
  for (int i = 0; i < 10 && player->playing; ++i) {
    park();
    Frames(1);
  }
  EXPECT_FALSE(player->playing);
  ASSERT_TRUE(engine->RunUntil([&] { return gm->deathUI->Showing(); }, 60));
}

TEST_F(JumperSceneTest, ASecondGasContactDuringTheDeathRoutineDoesNotRestartIt) {
  gm->StartGame();
  Frames(10);
  int deaths = 0;
  gm->OnDeath.Add([&] { ++deaths; });
  player->StartRoutine(player->Die());
  // Started while the first death is still running, so this one has to end without raising OnDeath
  // again.
  player->StartRoutine(player->Die());
  Frames(40);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(player->spriteRenderer->Enabled());
}

TEST_F(JumperSceneTest, ASmallTiltMovesWithoutTheRunningAnimation) {
  Input::SetScriptedTilt(0.05f);
  Frames(3);
  // 0.6 units/s at a tilt of 0.05 means 12 at full tilt. The character already moves, but the
  // running animation starts only somewhere between 0.05 and 0.2.
  EXPECT_NEAR(Body()->Velocity().x, 0.6f, 1e-5f);
  EXPECT_FALSE(player->animator->GetBool("running"));
  Input::SetScriptedTilt(0.2f);
  Frames(2);
  EXPECT_TRUE(player->animator->GetBool("running"));
  EXPECT_TRUE(player->moving);
}

TEST_F(JumperSceneTest, ACornerLandingDoesNotBounceAFlatOneDoes) {
  gm->StartGame();
  Frames(30);
  // Only a falling character bounces, so both landings below are given a downward speed.
  Body()->SetVelocity({0.f, -3.f});
  Collision2D corner;
  // Two contacts at heights 1 and 1.05: the uneven pair is what marks a corner. The flat landing
  // further down has both at 1.
  corner.contacts = {{{0.f, 1.f}, {0.f, 1.f}, 0.f}, {{0.2f, 1.05f}, {0.f, 1.f}, 0.f}};
  player->canJump = true;
  player->OnFeetCollisionEnter(corner);
  EXPECT_TRUE(player->canJump);
  EXPECT_EQ(player->forceWaitingToBeAdded, 0.f);
  Collision2D flat;
  flat.contacts = {{{0.f, 1.f}, {0.f, 1.f}, 0.f}, {{0.2f, 1.f}, {0.f, 1.f}, 0.f}};
  player->OnFeetCollisionEnter(flat);
  EXPECT_FALSE(player->canJump);
  // The bounce is queued for the next physics step and not yet in the velocity, so the waiting
  // force is what can be checked here.
  EXPECT_EQ(player->forceWaitingToBeAdded, player->jumpForce);
  // Still rising: no bounce.
  player->canJump = true;
  player->forceWaitingToBeAdded = 0.f;
  Body()->SetVelocity({0.f, 0.5f});
  player->OnFeetCollisionEnter(flat);
  EXPECT_TRUE(player->canJump);
}

// A first boost, whether it has already reached its end phase, a second boost, and the strength
// and time left expected after both.
struct BoostCase {
  const char* name;
  float firstStrength, firstDuration;
  bool firstInEndPhase;
  float secondStrength, secondDuration;
  float expectStrength, expectDuration;
};

class BoostTest : public JumperSceneTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(BoostTest, ExtensionAndReplacement) {
  const BoostCase& c = GetParam();
  gm->StartGame();
  player->ActivateBoost(c.firstStrength, c.firstDuration, {});
  if (c.firstInEndPhase) {
    // Puts the first boost into its end phase by hand, as if its time had just run out.
    player->currentBoostDuration = 0.f;
    player->currentBoostInEndPhase = true;
  }
  player->ActivateBoost(c.secondStrength, c.secondDuration, {});
  EXPECT_FLOAT_EQ(player->currentBoostStrength, c.expectStrength) << c.name;
  EXPECT_FLOAT_EQ(player->currentBoostDuration, c.expectDuration) << c.name;
  EXPECT_FALSE(player->currentBoostInEndPhase);
  EXPECT_EQ(Body()->GravityScale(), 0.f);
}

// A weaker boost is converted to time at the running strength: 8 * 3 / 12 = 2 s on top of the 1 s
// left gives 3 s. A stronger boost replaces both values even when it is shorter, and in the end
// phase a weaker one does so too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoostTest,
    ::testing::Values(
        BoostCase{"weakerWithEnoughLeftChangesNothing", 12.f, 3.f, false, 8.f, 3.f, 12.f, 3.f},
        BoostCase{"weakerWithLessLeftExtends", 12.f, 1.f, false, 8.f, 3.f, 12.f,
                  1.f + 8.f * 3.f / 12.f},
        BoostCase{"equalStrengthLongerExtends", 8.f, 1.f, false, 8.f, 2.f, 8.f, 1.f + 2.f},
        BoostCase{"strongerReplaces", 8.f, 3.f, false, 12.f, 1.f, 12.f, 1.f},
        BoostCase{"weakerDuringEndPhaseReplaces", 12.f, 3.f, true, 6.f, 1.8f, 6.f, 1.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumperSceneTest, TheBoostEndsIntoACoastThatStaysInvincibleUntilFalling) {
  gm->StartGame();
  Frames(30);
  player->ActivateBoost(8.f, 0.5f, {});
  Frames(5);
  // While the boost runs, the upward speed is held at its strength.
  EXPECT_NEAR(Body()->Velocity().y, 8.f, 1e-3f);
  ASSERT_TRUE(engine->RunUntil([&] { return player->currentBoostInEndPhase; }, 60));
  // The coast brings gravity back but keeps the invincibility, so the character is not exposed
  // while still rising.
  EXPECT_EQ(Body()->GravityScale(), 1.f);
  EXPECT_TRUE(player->invincible);
  ASSERT_TRUE(engine->RunUntil([&] { return !player->currentBoostInEndPhase; }, 120));
  // The coast ends once the character falls faster than 0.05 units/s, and not after a fixed time.
  EXPECT_LT(Body()->Velocity().y, -0.05f);
  EXPECT_EQ(player->currentBoostStrength, 0.f);
  // Invincibility is dropped one frame after the coast ends, hence the extra frame.
  Frames(1);
  EXPECT_FALSE(player->invincible);
}

TEST_F(JumperSceneTest, TwoCoinsInOnePhysicsStepPushNoMoreThanTheLarger) {
  gm->StartGame();
  Frames(30);
  Body()->SetVelocity({0.f, -2.f});
  int coins = VaultManager::instance->GetCurrency(Currency::coins);
  player->forceWaitingToBeAdded = 0.f;
  // The waiting force keeps the largest push, not the sum: 200, then 300, and 250 changes nothing.
  // The coins themselves still add up to 3.
  player->PickupCoin(1, 200.f);
  player->PickupCoin(1, 300.f);
  player->PickupCoin(1, 250.f);
  EXPECT_EQ(player->forceWaitingToBeAdded, 300.f);
  EXPECT_EQ(VaultManager::instance->GetCurrency(Currency::coins), coins + 3);
  // One physics step applies it: speed = force × step / mass.
  ASSERT_TRUE(engine->RunUntil([&] { return Body()->Velocity().y > 1.f; }, 3));
  // The fall of 2 units/s set above is not part of this sum: the push starts from zero vertical
  // speed instead of first having to cancel the fall.
  float expected = 300.f * Time::FixedDeltaTime() / Body()->Mass() +
                   Physics2D::Gravity().y * Time::FixedDeltaTime();
  EXPECT_NEAR(Body()->Velocity().y, expected, 0.05f);
}

TEST_F(JumperSceneTest, ACoinPushIsSkippedWhenAlreadyRisingFasterButTheCoinCounts) {
  gm->StartGame();
  Frames(30);
  player->ActivateSessionEffect(SessionEffect::DoubleCoins);
  // 20 units/s upward is already faster than the push would make it, so nothing is queued and the
  // speed stays. The two coins still count double, as 4.
  Body()->SetVelocity({0.f, 20.f});
  player->forceWaitingToBeAdded = 0.f;
  int coins = VaultManager::instance->GetCurrency(Currency::coins);
  player->PickupCoin(2, 300.f);
  EXPECT_EQ(player->forceWaitingToBeAdded, 0.f);
  EXPECT_FLOAT_EQ(Body()->Velocity().y, 20.f);
  EXPECT_EQ(VaultManager::instance->GetCurrency(Currency::coins), coins + 4);
}

TEST_F(JumperSceneTest, ShieldsAndJumpBoostsResetOnlyTheirTimeLeft) {
  gm->StartGame();
  player->StartRoutine(player->ActivateShieldBoost(3.f));
  Frames(60);  // 2 s left: blinking
  RoutineHandle second = player->StartRoutine(player->ActivateShieldBoost(5.f));
  EXPECT_FALSE(second.IsRunning());  // the running countdown carries on; no second one
  // The time left becomes 5 s, not 2 + 5 = 7: a new shield resets the countdown and does not add
  // to it.
  EXPECT_FLOAT_EQ(player->shieldEffectDuration, 5.f);
  EXPECT_TRUE(player->shieldObject->ActiveSelf());
  // 294 frames are just short of 5 s and the 8 below go just past it, so the end is pinned to
  // within a few frames.
  Frames(60 * 5 - 6);
  EXPECT_GT(player->shieldEffectDuration, 0.f);
  EXPECT_TRUE(player->invincible);
  Frames(8);
  EXPECT_EQ(player->shieldEffectDuration, 0.f);
  EXPECT_FALSE(player->shieldObject->ActiveSelf());

  player->StartRoutine(player->ActivateJumpBoost(1.f, 1.5f));
  EXPECT_FLOAT_EQ(player->jumpFactor, 1.5f);
  Frames(30);
  player->StartRoutine(player->ActivateJumpBoost(1.f, 3.f));
  EXPECT_FLOAT_EQ(player->jumpFactor, 1.5f);  // the strength of the running one stays
  // Half a second was left; the second boost sets it back to its full 1 s but does not bring its
  // own factor of 3.
  EXPECT_FLOAT_EQ(player->jumpEffectDuration, 1.f);
  Frames(62);
  EXPECT_FLOAT_EQ(player->jumpFactor, 1.f);
}

TEST_F(JumperSceneTest, LowerLavaSinksTheGasThenRestoresTheFactor) {
  gm->StartGame();
  player->StartRoutine(player->ActivateLowerLavaBoost(0.5f, 1.5f));
  // The strength is applied as a negative game speed factor, which makes the gas sink instead of
  // rise.
  EXPECT_FLOAT_EQ(gm->gameSpeedFactor, -1.5f);
  player->StartRoutine(player->ActivateLowerLavaBoost(0.5f, 3.f));
  EXPECT_FLOAT_EQ(gm->gameSpeedFactor, -1.5f);
  // 0.5 s is 30 frames. Had the second call started its own countdown or strength, the factor
  // would not be back at 1 here.
  Frames(32);
  EXPECT_FLOAT_EQ(gm->gameSpeedFactor, 1.f);
}

TEST_F(JumperSceneTest, APickupTouchedTwiceAppliesOnce) {
  gm->StartGame();
  JumperTuning tuning;
  tuning.pickups[PickUpType::smallBoost] = {7.f, 1.f};
  GameObject* boost = Instantiate(
      JumperTemplates::PickUpTemplate(PickUpType::smallBoost, tuning, Run()), {5.f, 50.f});
  auto* p = boost->GetComponent<PickUp>();
  int consumed = 0;
  // The listener is tied to this one pickup, so others consumed in the scene do not count.
  PickUp::OnPickUpConsumed.Add(boost, [&](PickUp&) { ++consumed; });
  player->CollectPickup(*p);
  player->currentBoostStrength = 0.f;  // would a second apply start a boost again?
  player->CollectPickup(*p);
  EXPECT_EQ(consumed, 1);
  EXPECT_EQ(player->currentBoostStrength, 0.f);
  // Consuming turns off the collider and the sprite at once, while the object itself is still
  // there to be asked.
  EXPECT_FALSE(boost->GetComponent<Collider2D>()->Enabled());
  EXPECT_FALSE(boost->GetComponent<SpriteRenderer>()->Enabled());
}

TEST_F(JumperSceneTest, CameraWaitsForHeightOneBeforeShrinkingItsOffset) {
  auto* rig = dynamic_cast<JumperCameraMovement*>(player->cameraScript.Get());
  ASSERT_NE(rig, nullptr);
  // Without gravity the character stays at the height the test gives it.
  Body()->SetGravityScale(0.f);
  player->transform().SetPosition({0.f, 0.5f});
  Body()->SetVelocity({0.f, 0.f});
  Frames(30);
  // At 0.5, below height one, the camera has not moved and its offset is still the full 1 after
  // half a second.
  EXPECT_FLOAT_EQ(rig->transform().Position().y, 0.f);
  EXPECT_FLOAT_EQ(rig->cameraOffsetY, 1.f);
  player->transform().SetPosition({0.f, 3.f});
  Frames(30);
  EXPECT_LT(rig->cameraOffsetY, 1.f);
  // Above that height the camera sits at the character's height less the shrinking offset.
  EXPECT_NEAR(rig->transform().Position().y, 3.f - rig->cameraOffsetY, 1e-4f);
}

TEST_F(JumperSceneTest, AShakeLeavesTheCameraWhereItBegan) {
  auto* rig = player->cameraScript.Get();
  Vector2 before = rig->transform().Position();
  rig->StartRoutine(rig->Shake());
  Frames(3);
  EXPECT_NE(rig->transform().Position(), before);
  Frames(30);
  // An exact comparison: the shake must put the starting position back, not leave a small
  // remainder of its offsets.
  EXPECT_EQ(rig->transform().Position(), before);
}

TEST_F(JumperSceneTest, TheStartLaunchesTheFirstBounceAndTheCatRisesAndFarts) {
  ASSERT_TRUE(gm->cat);
  // Read before the run starts, while the cat is still hidden, as the base for measuring its rise.
  float hidden = gm->cat->transform.Position().y;
  gm->StartGame();
  Frames(40);
  // A launch at 5 units/s slowed by 18 units/s² would be at 5 - 12 = -7 after 40 frames, so a
  // speed above that is expected.
  EXPECT_GT(Body()->Velocity().y, 5.f - 40 / 60.f * 18.f);
  EXPECT_GE(gm->cat->transform.Position().y, hidden + JumperGameManager::catHideDepth - 1e-3f);
  const auto& played = AudioManager::instance->Played();
  EXPECT_NE(std::find(played.begin(), played.end(), "fart"), played.end());
  EXPECT_NE(std::find(played.begin(), played.end(), "jump"), played.end());
}

}  // namespace
