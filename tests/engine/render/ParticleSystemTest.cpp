/*
 * Steps a ParticleSystem by hand through Emit, Play and Simulate and checks how many particles
 * live and how they look; one test lets engine frames do the stepping instead. The fixture
 * switches off self-starting and steady emission, so a test has just the particles it asks for.
 * Time steps stop short of a deadline or run past it rather than hit it, so float rounding decides
 * no result.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace qf;

namespace {

struct ParticleFixture : ::testing::Test {
  Engine engine{EngineOptions{.headless = true, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Test");
  GameObject* go = scene.CreateGameObject("Fx");
  ParticleSystem* ps = go->AddComponent<ParticleSystem>();
  void SetUp() override {
    // Set before a frame runs, since a system left at its defaults starts itself on its first
    // frame.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 0.f;
  }
  // The time scale is global, so a test that froze time would freeze the tests after it.
  void TearDown() override { Time::SetTimeScale(1.f); }
};

TEST_F(ParticleFixture, EveryParticleLivesExactlyItsLifetime) {
  ps->Emit(5);
  ps->Simulate(0.49f);
  EXPECT_EQ(ps->ParticleCount(), 5);
  ps->Simulate(0.02f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleFixture, RangedLifetimesStayInsideTheirRange) {
  ps->main.startLifetime = {0.2f, 0.6f};
  ps->Emit(100);
  for (const Particle& p : ps->Particles()) {
    EXPECT_GE(p.lifetime, 0.2f);
    EXPECT_LE(p.lifetime, 0.6f);
  }
  ps->Simulate(0.3f);
  int left = ps->ParticleCount();
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 100);
  ps->Simulate(0.31f);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleFixture, BurstsFireOnPlayAndAtTheirTimeEachCycle) {
  ps->main.duration = 1.f;
  ps->main.startLifetime = 10.f;
  // With a 10 s lifetime no particle dies here, so the count is the sum of the bursts fired: 4 on
  // Play, 4 + 3 by 0.6 s, and 7 + 4 at 1.1 s, past the 1 s cycle.
  ps->emission.bursts = {{0.f, 4}, {0.5f, 3}};
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 4);
  ps->Simulate(0.4f);
  EXPECT_EQ(ps->ParticleCount(), 4);
  ps->Simulate(0.2f);
  EXPECT_EQ(ps->ParticleCount(), 7);
  ps->Simulate(0.5f);  // the next cycle starts with its time-0 burst
  EXPECT_EQ(ps->ParticleCount(), 11);
}

TEST_F(ParticleFixture, RateEmitsEvenlyAndStopLetsLiveParticlesFinish) {
  ps->main.startLifetime = 10.f;
  ps->emission.rateOverTime = 20.f;
  ps->Play();
  for (int i = 0; i < 30; ++i) ps->Simulate(1.f / 60);  // 0.5 s
  EXPECT_NEAR(ps->ParticleCount(), 10, 1);
  ps->Stop();
  int n = ps->ParticleCount();
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->ParticleCount(), n);
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleFixture, AOneShotSystemStopsAfterItsDurationAndTheCapHolds) {
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->main.startLifetime = 10.f;
  ps->main.maxParticles = 12;
  ps->emission.rateOverTime = 100.f;
  ps->Play();
  // A rate of 100 would give about 30 particles in 0.3 s; the cap holds the count at 12.
  ps->Simulate(0.3f);
  EXPECT_EQ(ps->ParticleCount(), 12);
  ps->Simulate(0.3f);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleFixture, GravityColourAndSizeFollowTheLife) {
  ps->main.startSpeed = 0.f;
  ps->main.gravityModifier = 1.f;
  ps->main.startSize = 0.2f;
  ps->main.startLifetime = 1.f;
  ps->overLifetime.endColor = {1, 1, 1, 0};
  ps->overLifetime.endSize = 3.f;
  ps->Emit(1);
  // Half of the 1 s life: alpha runs from 1 to 0 and stands at 0.5, the size factor runs from 1 to
  // 3 and stands at 2.
  ps->Simulate(0.5f);
  const Particle& p = ps->Particles().front();
  EXPECT_LT(p.position.y, 0.f);
  EXPECT_NEAR(ps->ColourOf(p).a, 0.5f, 1e-4f);
  EXPECT_NEAR(ps->SizeOf(p), 0.2f * 2.f, 1e-4f);
}

TEST_F(ParticleFixture, PlaysOnItsFirstFrameAndFreezesWhenTimeStops) {
  GameObject* other = scene.CreateGameObject("Auto");
  auto* a = other->AddComponent<ParticleSystem>();
  a->main.startLifetime = 10.f;
  a->emission.rateOverTime = 60.f;
  EXPECT_FALSE(a->IsPlaying());
  engine.RunFrames(30);
  EXPECT_TRUE(a->IsPlaying());
  int n = a->ParticleCount();
  EXPECT_GT(n, 20);
  Time::SetTimeScale(0.f);
  engine.RunFrames(30);
  EXPECT_EQ(a->ParticleCount(), n);
}

TEST_F(ParticleFixture, LocalSpaceParticlesMoveWithTheEmitter) {
  ps->main.worldSpace = false;
  ps->main.startSpeed = 0.f;
  ps->Emit(1);
  // Moved after the emission, so (3, 4) shows that the emitter's present position is added.
  go->transform.SetPosition({3.f, 4.f});
  Vector2 w = ps->WorldPosition(ps->Particles().front());
  EXPECT_FLOAT_EQ(w.x, 3.f);
  EXPECT_FLOAT_EQ(w.y, 4.f);
}

}  // namespace
