#include <cmath>

#include "DropperFixture.h"
#include "Environment/Dropper/DropperPlatformHole.h"
#include "Environment/PickUp.h"
#include "Managers/ComfortSettings.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/RespawnUI.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {

// A pickup of the given type lying nowhere near the character, to hand over directly.
PickUp* LoosePickUp(const Prefab& tpl) {
  GameObject* g = Instantiate(tpl, {50.f, 50.f});
  return g->GetComponent<PickUp>();
}

}  // namespace

class DropperRunTest : public DropperSceneTest {
 protected:
  void SetUp() override {
    DropperSceneTest::SetUp();
    if (HasFatalFailure()) return;
    gm->StartGame();
    Frames(1);
  }
  // Puts the character on a fresh platform in the upper part of the view and lets it settle.
  DropperPlatform* StandOnPlatform(float x = -1.5f) {
    float y = CameraY() + 1.f;
    DropperPlatform* p = MakePlatform(0.5f, y, 1.f);
    player->transform().SetPosition({x, y + 0.7f});
    Body()->SetVelocity({0.f, 0.f});
    Frames(30);
    return p;
  }
};

TEST_F(DropperRunTest, AfterALandingTheFirstHolePaysNothingThenTwoThenThree) {
  DropperPlatform* p = StandOnPlatform();
  ASSERT_FALSE(player->falling);
  ASSERT_EQ(player->platformsSkippedInRow, 0);
  GameObject* hole = p->gameObject()->GetComponentInChildren<DropperPlatformHole>()->gameObject();
  int coins = Coins();
  const int expected[] = {0, 2, 3, 4};
  for (int paid : expected) {
    player->OnPlatformSkip(hole);
    EXPECT_EQ(Coins() - coins, paid);
    coins = Coins();
  }
  EXPECT_EQ(hole->GetComponent<DropperPlatformHole>()->skippedRewardAmmount->GetText(), "+4");
}

TEST_F(DropperRunTest, TheFirstHoleAfterTheStartPaysTwo) {
  // No landing yet: the counter still holds its starting 1.
  player->falling = true;
  ASSERT_EQ(player->platformsSkippedInRow, 1);
  DropperPlatform* p = MakePlatform(0.f, CameraY() - 3.f, 1.f);
  int coins = Coins();
  player->OnPlatformSkip(
      p->gameObject()->GetComponentInChildren<DropperPlatformHole>()->gameObject());
  EXPECT_EQ(Coins() - coins, 2);
}

TEST_F(DropperRunTest, AHolePaysNothingToAStunnedOrRespawningCharacter) {
  DropperPlatform* p = MakePlatform(0.f, CameraY() - 3.f, 1.f);
  GameObject* hole = p->gameObject()->GetComponentInChildren<DropperPlatformHole>()->gameObject();
  player->platformsSkippedInRow = 3;
  int coins = Coins();
  struct {
    bool playing, canMove;
  } states[] = {{false, false}, {true, false}, {false, true}};
  for (auto s : states) {
    player->playing = s.playing;
    player->canMove = s.canMove;
    player->OnPlatformSkip(hole);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(player->platformsSkippedInRow, 3);
  }
}

TEST_F(DropperRunTest, ALandingRestartsTheCountAtZero) {
  StandOnPlatform();
  player->platformsSkippedInRow = 5;
  // Fall a little and land again.
  player->transform().SetPosition({player->transform().Position().x, CameraY() + 2.7f});
  Body()->SetVelocity({0.f, -3.f});
  Frames(1);
  ASSERT_TRUE(player->falling);
  Frames(40);
  EXPECT_FALSE(player->falling);
  EXPECT_EQ(player->platformsSkippedInRow, 0);
}

struct LavaCase {
  const char* name;
  bool hitDuringEffect;
  float endFactor;
};

class DropperLowerLavaTest : public DropperRunTest,
                             public ::testing::WithParamInterface<LavaCase> {};

TEST_P(DropperLowerLavaTest, TheEffectsEndGivesBackOnlyTheFactorItSet) {
  StandOnPlatform();
  ASSERT_LT(camera->PlayerScreenPosFactorY(), 0.6f);
  player->StartRoutine(player->ActivateLowerLavaBoost(0.5f, 0.8f));
  EXPECT_FLOAT_EQ(gm->gameSpeedFactor, -0.8f);
  if (GetParam().hitDuringEffect) player->StartRoutine(player->Hit());
  Frames(45);
  EXPECT_FLOAT_EQ(player->lavaHigherEffectDuration, 0.f);
  EXPECT_FLOAT_EQ(gm->gameSpeedFactor, GetParam().endFactor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropperLowerLavaTest,
    ::testing::Values(LavaCase{"runs_out", false, 1.f},
                      // The hit stopped the camera; the effect's end must not restart it.
                      LavaCase{"hit_during_the_effect", true, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropperRunTest, TheLowerLavaPickupInTheLowerFortyPercentDoesNothing) {
  player->transform().SetPosition({0.f, LowerEdge() + 1.5f});
  ASSERT_GE(camera->PlayerScreenPosFactorY(), 0.6f);
  PickUp* p = LoosePickUp(gm->lavaLowerPickupPrefab);
  player->CollectPickup(*p);
  EXPECT_TRUE(p->IsConsumed());
  EXPECT_FLOAT_EQ(gm->gameSpeedFactor, 1.f);
  EXPECT_FLOAT_EQ(player->lavaHigherEffectDuration, 0.f);
}

TEST_F(DropperRunTest, ACrusherPopsThePlatformUnderfootAtOnce) {
  DropperPlatform* p = StandOnPlatform();
  player->ActivateSessionEffect(SessionEffect::Booster);
  EXPECT_TRUE(p->popped);
  EXPECT_FLOAT_EQ(player->crusherEffectDuration, 7.f);
  Frames(1);
  EXPECT_TRUE(player->invincible);
}

TEST_F(DropperRunTest, ACrusherInTheAirPopsOnlyWhatItLandsOn) {
  float y = CameraY() - 1.f;
  DropperPlatform* below = MakePlatform(0.8f, y - 2.5f, 1.f);
  player->transform().SetPosition({-1.5f, y});
  Body()->SetVelocity({0.f, 0.f});
  PickUp* crusher = LoosePickUp(gm->crusherPickupPrefab);
  player->CollectPickup(*crusher);
  EXPECT_FALSE(below->popped);  // nothing within 1 unit below
  Frames(70);
  EXPECT_TRUE(below->popped);
  EXPECT_LT(player->transform().Position().y, y - 2.5f);  // and it kept falling
}

TEST_F(DropperRunTest, AHitStopsCameraAndScoreUntilTheRespawn) {
  Frames(60);
  ASSERT_GT(gm->score, 0);
  player->StartRoutine(player->Hit());
  float cam = CameraY();
  int score = gm->score;
  EXPECT_FLOAT_EQ(gm->gameSpeedFactor, 0.f);
  Frames(20);
  EXPECT_FLOAT_EQ(CameraY(), cam);
  EXPECT_EQ(gm->score, score);
  // Stunned and falling through everything, the character leaves the view at the bottom and is
  // caught there.
  ASSERT_TRUE(engine->RunUntil([&] { return gm->dead; }, 600));
  EXPECT_TRUE(gm->respawnUI->Showing());
  EXPECT_FLOAT_EQ(CameraY(), cam);
  gm->respawnUI->Respawn();
  Frames(2);
  EXPECT_FLOAT_EQ(gm->gameSpeedFactor, 1.f);
  EXPECT_TRUE(player->playing && player->canMove);
  // Put back at the camera's height, protected.
  EXPECT_NEAR(player->transform().Position().y, cam, 0.3f);
  EXPECT_TRUE(player->invincible);
  EXPECT_FALSE(player->feetCollider->IsTrigger());
  Frames(30);
  EXPECT_LT(CameraY(), cam);
}

TEST_F(DropperRunTest, TheCatcherBelowTheViewIsOutOfReachWhileTheCameraMoves) {
  // Left alone the character rides the camera's bottom clamp; only the gas may end the run.
  player->transform().SetPosition({0.f, LowerEdge() - 3.f});
  for (int i = 0; i < 120 && !gm->dead; ++i) {
    Frames(1);
    EXPECT_GE(player->transform().Position().y - LowerEdge(), camera->lowerBoundOffset - 0.35f);
  }
  EXPECT_FALSE(player->playing == false && gm->dead);
}

TEST_F(DropperSceneTest, MoveZeroWithTheCharacterHalfAUnitAboveTheBottomMovesDownHalfAUnit) {
  float cam = CameraY();
  player->transform().SetPosition({0.f, LowerEdge() + 0.5f});
  camera->Move(0.f);
  EXPECT_NEAR(CameraY(), cam - 0.5f, 1e-5f);
  // A negative move scrolls up, but never past the clamp.
  player->transform().SetPosition({0.f, LowerEdge() + 3.f});
  float before = CameraY();
  camera->Move(-1.f);
  EXPECT_NEAR(CameraY(), before + 1.f, 1e-5f);
  camera->Move(-100.f);
  EXPECT_NEAR(player->transform().Position().y - LowerEdge(), camera->lowerBoundOffset, 1e-4f);
}

TEST_F(DropperSceneTest, ScreenPositionFactorRunsFromTopToBottom) {
  float top = gm->upperCameraBound->transform.Position().y;
  player->transform().SetPosition({0.f, top});
  EXPECT_NEAR(camera->PlayerScreenPosFactorY(), 0.f, 1e-5f);
  player->transform().SetPosition({0.f, LowerEdge()});
  EXPECT_NEAR(camera->PlayerScreenPosFactorY(), 1.f, 1e-5f);
  EXPECT_NEAR(camera->cameraWorldHeight, 10.f, 1e-4f);
}

TEST_F(DropperRunTest, StandingStillOnAMovingPlatformShowsTheRunningAnimation) {
  float y = CameraY() + 1.f;
  MakePlatform(0.5f, y, 1.f, true);
  player->transform().SetPosition({-1.5f, y + 0.7f});
  Input::SetScriptedTilt(0.f);
  Frames(30);
  EXPECT_TRUE(player->moving);
  EXPECT_TRUE(player->animator->GetBool("running"));
  // On a still platform the same tilt is standing.
  DropperPlatform* still = MakePlatform(0.5f, y - 3.f, 1.f);
  (void)still;
  player->transform().SetPosition({-1.5f, y - 2.3f});
  Frames(30);
  EXPECT_FALSE(player->moving);
  EXPECT_FALSE(player->animator->GetBool("running"));
}

// The comfort settings steer the dropper as they steer the jumper: the sensitivity scales the
// speed for a held tilt, and a calibrated level is taken when the run starts.
TEST_F(DropperSceneTest, SteeringTakesTheComfortSensitivityAndTheCalibratedLevel) {
  auto speedFor = [this](float tilt) {
    Input::SetScriptedTilt(tilt);
    Frames(3);
    return Body()->Velocity().x;
  };
  ComfortSettings::SetCalibration(true);
  Input::SetScriptedTilt(0.1f);
  Frames(1);
  gm->StartGame();
  Frames(2);
  EXPECT_FLOAT_EQ(player->tiltLevel, 0.1f);
  struct Case {
    int percent;
    float tilt;
    float speedPerMoveSpeed;
  };
  const Case cases[] = {{100, 0.4f, 0.3f},
                        {50, 0.4f, 0.15f},
                        {200, 0.4f, 0.6f},
                        {200, 0.1f, 0.f},
                        {150, -0.2f, -0.45f}};
  for (const Case& c : cases) {
    ComfortSettings::SetTiltSensitivityPercent(c.percent);
    EXPECT_NEAR(speedFor(c.tilt), c.speedPerMoveSpeed * player->moveSpeed, 1e-4f)
        << c.percent << "% at " << c.tilt;
  }
  // Held at the level the character stands: no running, however sensitive the steering.
  ComfortSettings::SetTiltSensitivityPercent(200);
  speedFor(0.12f);
  EXPECT_FALSE(player->moving);
}

TEST_F(DropperSceneTest, TheRunStartsWithThePopTheCatAndTheGas) {
  float gasY = gm->gas->transform.LocalPosition().y;
  EXPECT_FLOAT_EQ(gasY, gm->gasStartOffset);
  gm->StartGame();
  EXPECT_TRUE(gm->startingPlatform->popped);
  Ref<GameObject> cat = gm->catPlatform->gameObject();
  Frames(60 * 3 - 5);
  ASSERT_TRUE(cat);
  EXPECT_GT(cat->transform.Position().x, 3.5f);
  EXPECT_FLOAT_EQ(gm->gas->transform.LocalPosition().y, gasY);  // not before 3 s
  Frames(10);
  EXPECT_FALSE(cat);
  Frames(60 * 2);
  EXPECT_NEAR(gm->gas->transform.LocalPosition().y, 0.f, 1e-4f);
}

// The shield blinks through its last 3 s, except for players who asked for no flashing; either
// way it is hidden once the time is up.
TEST_F(DropperSceneTest, TheShieldBlinksOutUnlessMotionIsReduced) {
  gm->StartGame();
  for (bool reduced : {false, true}) {
    ComfortSettings::SetReducedMotion(reduced);
    player->StartRoutine(player->ActivateShieldBoost(4.f, false));
    int hiddenEarly = 0, hiddenLate = 0;
    for (int f = 0; f < 60 * 4 - 6; ++f) {
      Frames(1);
      const bool hidden = !player->shieldObject->ActiveSelf();
      (player->shieldEffectDuration > 3.f ? hiddenEarly : hiddenLate) += hidden;
    }
    EXPECT_EQ(hiddenEarly, 0) << reduced;
    if (reduced)
      EXPECT_EQ(hiddenLate, 0);
    else
      EXPECT_GT(hiddenLate, 0);
    Frames(12);
    EXPECT_EQ(player->shieldEffectDuration, 0.f) << reduced;
    EXPECT_FALSE(player->shieldObject->ActiveSelf()) << reduced;
  }
  ComfortSettings::SetReducedMotion(false);
}
