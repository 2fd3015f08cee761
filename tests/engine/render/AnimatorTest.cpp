#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

namespace {

SpritePtr Frame(const char* name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->rect = {0, 0, 10, 10};
  return s;
}

// A small character machine: Idle <-> Run on "running", Jump on "jump" from anywhere but Die,
// Jump (once, 0.2 s) moves on to Fall, Die on "die" from anywhere.
AnimatorControllerPtr Character(const char* prefix) {
  auto c = std::make_shared<AnimatorController>(prefix);
  auto f = [prefix](const char* n) { return Frame((std::string(prefix) + n).c_str()); };
  c->AddState({"Idle", {f("idle")}, 1.f, true});
  c->AddState({"Run", {f("run0"), f("run1")}, 10.f, true});
  AnimationPose squash;
  squash.scaleY = 0.5f;
  c->AddState({"Jump",
               {f("jump0"), f("jump1")},
               10.f,
               false,
               {{0.f, squash}, {0.2f, AnimationPose{}}},
               "Fall"});
  c->AddState({"Fall", {f("fall")}, 1.f, true});
  c->AddState({"Die", {f("die")}, 1.f, false});
  c->OnBool("Idle", "Run", "running", true);
  c->OnBool("Run", "Idle", "running", false);
  c->OnTrigger("", "Jump", "jump", {"Die"});
  c->OnTrigger("", "Die", "die");
  return c;
}

struct AnimatorFixture : ::testing::Test {
  Engine engine{EngineOptions{.headless = true, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Test");
  GameObject* go = scene.CreateGameObject("Dog");
  SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
  Animator* anim = go->AddComponent<Animator>();
  void SetUp() override { anim->SetController(Character("a/")); }
  std::string Shown() const { return sr->sprite ? sr->sprite->name : ""; }
};

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndShowsItsFrameAtOnce) {
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(Shown(), "a/idle");
}

TEST_F(AnimatorFixture, BoolsSwitchStatesBothWaysAndFramesAdvance) {
  anim->SetBool("running", true);
  anim->Step(0.f);
  EXPECT_EQ(anim->CurrentState(), "Run");
  EXPECT_EQ(Shown(), "a/run0");
  anim->Step(0.15f);  // 10 fps: second frame
  EXPECT_EQ(Shown(), "a/run1");
  anim->Step(0.1f);  // loops
  EXPECT_EQ(Shown(), "a/run0");
  anim->SetBool("running", false);
  anim->Step(0.f);
  EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorFixture, ATriggerFiresOnceAndIsConsumed) {
  anim->SetTrigger("jump");
  anim->Step(0.f);
  EXPECT_EQ(anim->CurrentState(), "Jump");
  EXPECT_FALSE(anim->IsTriggerSet("jump"));
  EXPECT_FLOAT_EQ(sr->pose.scaleY, 0.5f);  // procedural pose applied to the renderer
  anim->Step(0.1f);
  EXPECT_EQ(anim->CurrentState(), "Jump");  // not re-entered by a stale trigger
  EXPECT_NEAR(sr->pose.scaleY, 0.75f, 1e-4f);
  anim->Step(0.11f);  // the one-shot state ends and moves on
  EXPECT_EQ(anim->CurrentState(), "Fall");
  EXPECT_EQ(Shown(), "a/fall");
}

TEST_F(AnimatorFixture, AnUnusedTriggerWaitsUntilResetOrUsable) {
  anim->SetTrigger("die");
  anim->Step(0.f);
  ASSERT_EQ(anim->CurrentState(), "Die");
  anim->SetTrigger("jump");  // Die ignores jumps, so the trigger stays set
  anim->Step(0.5f);
  EXPECT_EQ(anim->CurrentState(), "Die");
  EXPECT_TRUE(anim->IsTriggerSet("jump"));
  anim->ResetTrigger("jump");
  anim->Play("Idle");
  anim->Step(0.f);
  EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAndUnknownStatesAreLogged) {
  anim->Play("Fall");
  EXPECT_EQ(anim->CurrentState(), "Fall");
  LogCapture cap;
  anim->Play("Nope");
  EXPECT_EQ(anim->CurrentState(), "Fall");
  EXPECT_TRUE(cap.Contains("no state named Nope"));
}

TEST_F(AnimatorFixture, SwappingTheControllerRestartsWithTheNewLookAndKeepsBools) {
  anim->SetBool("running", true);
  anim->SetTrigger("jump");
  anim->Step(0.f);
  ASSERT_EQ(anim->CurrentState(), "Jump");
  anim->SetTrigger("jump");
  anim->SetController(Character("b/"));  // a skin change
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(Shown(), "b/idle");
  EXPECT_FALSE(anim->IsTriggerSet("jump"));
  EXPECT_TRUE(anim->GetBool("running"));
  anim->Step(0.f);
  EXPECT_EQ(anim->CurrentState(), "Run");
  EXPECT_EQ(Shown(), "b/run0");
}

TEST_F(AnimatorFixture, StepsOnGameTimeInTheFrameLoop) {
  anim->SetBool("running", true);
  engine.RunFrames(2);  // the components join the loop, then step
  EXPECT_EQ(anim->CurrentState(), "Run");
  engine.RunFrames(7);  // just over 0.1 s at 60 fps
  EXPECT_EQ(Shown(), "a/run1");
}

// The same machine laid out differently: other state order, an extra state, other parameter
// names first; a stale index from the first controller would pick the wrong state or parameter.
AnimatorControllerPtr Reordered() {
  auto c = std::make_shared<AnimatorController>("reordered");
  c->AddState({"Sleep", {Frame("r/sleep")}, 1.f, true});
  c->AddState({"Fall", {Frame("r/fall")}, 1.f, true});
  c->AddState({"Run", {Frame("r/run")}, 1.f, true});
  c->AddState({"Jump", {Frame("r/jump")}, 10.f, false, {}, "Fall"});
  c->AddState({"Idle", {Frame("r/idle")}, 1.f, true});
  c->SetDefaultState("Idle");
  c->OnBool("Sleep", "Idle", "awake", true);
  c->OnTrigger("", "Jump", "jump", {"Sleep"});
  c->OnBool("Idle", "Run", "running", true);
  c->OnBool("Run", "Idle", "running", false);
  return c;
}

TEST_F(AnimatorFixture, ASwappedControllerIsResolvedAgainByItsOwnNamesAndOrder) {
  anim->SetBool("running", true);
  anim->Step(0.f);
  ASSERT_EQ(anim->CurrentState(), "Run");
  for (int swap = 0; swap < 2; ++swap) {
    SCOPED_TRACE(swap);
    anim->SetController(Reordered());
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(Shown(), "r/idle");
    anim->Step(0.f);  // "running" carried over: Idle -> Run of this controller
    EXPECT_EQ(anim->CurrentState(), "Run");
    EXPECT_EQ(Shown(), "r/run");
    anim->SetTrigger("jump");
    anim->Step(0.f);
    EXPECT_EQ(anim->CurrentState(), "Jump");
    anim->Step(0.2f);  // one frame at 10 fps: done, on to this controller's Fall
    EXPECT_EQ(anim->CurrentState(), "Fall");
    EXPECT_EQ(Shown(), "r/fall");
    anim->Play("Sleep");
    anim->SetTrigger("jump");  // Sleep ignores jumps
    anim->Step(0.f);
    EXPECT_EQ(anim->CurrentState(), "Sleep");
    anim->ResetTrigger("jump");
    anim->SetBool("awake", true);
    anim->Step(0.f);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetBool("awake", false);
    // Back to the first controller: its own order and parameters again.
    anim->SetController(Character("a/"));
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->Step(0.f);
    EXPECT_EQ(anim->CurrentState(), "Run");
    EXPECT_EQ(Shown(), "a/run0");
    anim->SetTrigger("die");
    anim->Step(0.f);
    EXPECT_EQ(anim->CurrentState(), "Die");
    anim->SetTrigger("jump");  // Die ignores jumps here
    anim->Step(0.f);
    EXPECT_EQ(anim->CurrentState(), "Die");
    anim->ResetTrigger("jump");
  }
}

}  // namespace
