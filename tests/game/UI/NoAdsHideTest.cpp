#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managers/SaveManager.h"
#include "Scenes/BootScene.h"
#include "UI/Misc/NoAdsHide.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

using namespace qf;

class NoAdsHideTest : public ::testing::TestWithParam<bool> {
 protected:
  LogCapture quiet;
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Boot");
};

// An ad control is gone from its first frame for a player without ads, and stays otherwise.
TEST_P(NoAdsHideTest, AnAdControlIsHiddenFromItsFirstFrameOnlyWithoutAds) {
  BootSceneOptions offline;
  offline.timeSites = std::vector<std::string>{};
  const BootManagers& managers = BuildBootManagers(scene, offline);
  engine.RunFrames(1);
  SaveManager::instance->state.noAds = GetParam();
  GameObject* control = scene.CreateGameObject("WatchAdButton");
  GameObject* label = control->CreateChild("Label");
  control->AddComponent<NoAdsHide>(managers.save);
  engine.RunFrames(2);  // joins at the end of the frame, starts in the next
  EXPECT_EQ(control->ActiveSelf(), !GetParam());
  EXPECT_EQ(label->ActiveInHierarchy(), !GetParam());
  SaveManager::instance->state.noAds = !GetParam();
  engine.RunFrames(2);  // decided once, on the first frame
  EXPECT_EQ(control->ActiveSelf(), !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Saves, NoAdsHideTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NoAds" : "WithAds"; });

}  // namespace
