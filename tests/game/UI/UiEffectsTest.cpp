#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Managers/ComfortSettings.h"
#include "UI/Misc/UiEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace qf;

struct Host : Component {};

// One effect: how it starts on its target and whether the target is in its final state.
struct Effect {
  const char* name;
  std::function<Routine(GameObject*)> start;
  std::function<bool(GameObject*)> done;
};

const Effect Effects[] = {
    {"Pop", [](GameObject* g) { return UiEffects::Pop(Ref<GameObject>(g)); },
     [](GameObject* g) {
       return g->transform.LocalScale() == Vector2{1.f, 1.f};
     }},
    {"Shake", [](GameObject* g) { return UiEffects::Shake(Ref<GameObject>(g)); },
     [](GameObject* g) {
       return g->GetComponent<RectTransform>()->AnchoredPosition() == Vector2{10.f, 20.f};
     }},
    {"RollUp",
     [](GameObject* g) {
       return UiEffects::RollUp(Ref<Text>(g->GetComponent<Text>()), 100, 600,
                                [](int v) { return std::to_string(v); });
     },
     [](GameObject* g) { return g->GetComponent<Text>()->GetText() == "600"; }},
};

class UiEffectsTest : public ::testing::TestWithParam<Effect> {
 protected:
  void SetUp() override {
    target = scene.CreateGameObject("Target");
    target->AddComponent<RectTransform>()->SetAnchoredPosition({10.f, 20.f});
    target->AddComponent<Text>();
    host = target->AddComponent<Host>();
  }
  void TearDown() override { ComfortSettings::SetReducedMotion(false); }

  void Start() { host->StartRoutine(GetParam().start(target)); }

  LogCapture quiet;
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Test");
  GameObject* target = nullptr;
  Host* host = nullptr;
};

// An effect moves for its length of real time and ends in its final state.
TEST_P(UiEffectsTest, PlaysThenRestsInItsFinalState) {
  ComfortSettings::SetReducedMotion(false);
  Start();
  engine.RunFrames(3);
  EXPECT_FALSE(GetParam().done(target)) << "moving three frames in";
  engine.RunFrames(120);
  EXPECT_TRUE(GetParam().done(target));
}

// Under reduced motion nothing moves: the final state shows from the first frame.
TEST_P(UiEffectsTest, ReducedMotionShowsTheFinalStateAtOnce) {
  ComfortSettings::SetReducedMotion(true);
  Start();
  engine.RunFrames(1);
  EXPECT_TRUE(GetParam().done(target));
}

// A tap anywhere ends the effect in the next frame.
TEST_P(UiEffectsTest, ATapSkipsToTheFinalState) {
  ComfortSettings::SetReducedMotion(false);
  Start();
  engine.RunFrames(3);
  ASSERT_FALSE(GetParam().done(target));
  EventSystem::Click({1.f, 1.f});
  engine.RunFrames(1);
  EXPECT_TRUE(GetParam().done(target));
}

INSTANTIATE_TEST_SUITE_P(Effects, UiEffectsTest, ::testing::ValuesIn(Effects),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
