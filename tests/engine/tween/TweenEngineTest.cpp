/*
 * Runs tweens through a headless engine's frame loop instead of stepping the manager by hand. The
 * tests build objects in the fixture's scene, start tweens on them, advance whole frames and then
 * read the components and the manager's count. The expected values put a frame at 1/60 s. The
 * tween manager and the time scale are reached statically, outside the fixture's engine, so the
 * fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace qf;

class TweenEngineTest : public ::testing::Test {
 protected:
  TweenEngineTest()
      : engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}) {}
  // This body runs before the members are destroyed, so the tweens are killed while the scene and
  // engine still exist.
  ~TweenEngineTest() override {
    Time::SetTimeScale(1.f);
    TweenManager::Main().KillAll();
  }
  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("Test");
};

TEST_F(TweenEngineTest, RunsInTheFrameLoopOnBothClocks) {
  GameObject* go = scene.CreateGameObject("Box");
  Tweens::Move(&go->transform, {6.f, 0.f}, 1.f)->SetEase(Ease::Linear);
  float real = 0.f;
  Tweens::Value(0.f, 1.f, 1.f, [&](float v) { real = v; })->SetRealTime().SetEase(Ease::Linear);
  // 30 frames are half of the one-second tween, so 3 of 6 units; the tolerance of 0.15 is one and
  // a half frames of 0.1 each.
  engine.RunFrames(30);
  EXPECT_NEAR(go->transform.Position().x, 3.f, 0.15f);
  Time::SetTimeScale(0.f);
  const float frozenX = go->transform.Position().x;
  // The real-time tween has 30 frames left; the 31st is a spare against rounding in the summed
  // steps.
  engine.RunFrames(31);
  EXPECT_FLOAT_EQ(go->transform.Position().x, frozenX);  // game time stopped
  EXPECT_FLOAT_EQ(real, 1.f);                            // real time ran on
  Time::SetTimeScale(1.f);
  engine.RunFrames(31);
  EXPECT_FLOAT_EQ(go->transform.Position().x, 6.f);
}

TEST_F(TweenEngineTest, DiesWithItsTargetWithoutTouchingIt) {
  GameObject* go = scene.CreateGameObject("Panel");
  go->AddComponent<RectTransform>();
  auto* img = go->AddComponent<Image>();
  auto* group = go->AddComponent<CanvasGroup>();
  bool completed = false;
  Tweens::Fade(img, 0.f, 1.f)->OnComplete([&] { completed = true; });
  Tweens::Fade(group, 0.f, 1.f);
  Tweens::Scale(&go->transform, {2.f, 2.f}, 1.f);
  engine.RunFrames(10);
  EXPECT_EQ(TweenManager::Main().Count(), 3u);
  // No tween is killed by hand here: all three have to go because their target did, and without
  // running OnComplete.
  Destroy(go);
  engine.RunFrames(2);
  EXPECT_EQ(TweenManager::Main().Count(), 0u);
  EXPECT_FALSE(completed);
}

TEST_F(TweenEngineTest, KillByTargetStopsEveryTweenOfThatGroup) {
  GameObject* go = scene.CreateGameObject("Marker");
  auto* group = go->AddComponent<CanvasGroup>();
  group->SetAlpha(0.f);
  Tweens::Fade(group, 1.f, 0.3f);
  Tweens::Fade(group, 0.5f, 0.3f);
  engine.RunFrames(3);
  // The count is 2 because the second fade on the same group runs beside the first instead of
  // replacing it.
  EXPECT_EQ(TweenManager::Main().Kill(group), 2);
  const float alpha = group->Alpha();
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(group->Alpha(), alpha);
}

TEST_F(TweenEngineTest, AnchorPosTweenMovesTheRectangle) {
  GameObject* parent = scene.CreateGameObject("Content");
  parent->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
  GameObject* child = parent->CreateChild("Row");
  auto* rt = child->AddComponent<RectTransform>();
  Tweens::AnchorPos(rt, {0.f, 250.f}, 0.5f);
  engine.RunFrames(31);
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0.f, 250.f}));
  EXPECT_FLOAT_EQ(child->transform.LocalPosition().y, 250.f);
}

}  // namespace
