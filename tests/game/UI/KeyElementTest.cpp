#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managers/GameManagers/JumperGameManager.h"
#include "Managers/Managers.h"
#include "Managers/SaveManager.h"
#include "Scenes/BootScene.h"
#include "UI/Game/KeyElement.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace qf;

// The run screen's keys counter: a label anchored at the panel's top left holding the icon.
// Made with the boot managers' save and a run manager that needs 3 keys (on an object that stays
// inactive, so it never wakes).
class KeyElementTest : public ::testing::Test {
 protected:
  LogCapture quiet;
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene* scene = &engine.Scenes().CreateScene("Boot");
  SaveManager* save = nullptr;
  KeyElement* keys = nullptr;
  GameObject* panel = nullptr;

  void SetUp() override {
    BootSceneOptions offline;
    offline.timeSites = std::vector<std::string>{};
    const BootManagers& managers = BuildBootManagers(*scene, offline);
    engine.RunFrames(1);
    save = &managers.save;
    GameObject* idle = scene->CreateGameObject("Run");
    idle->SetActive(false);
    auto* run = idle->AddComponent<JumperGameManager>(managers);
    ASSERT_EQ(run->RequiredKeys(), 3);
    panel = scene->CreateGameObject("Panel");
    panel->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920});
    GameObject* label = panel->CreateChild("KeysCounter");
    label->AddComponent<RectTransform>()->Place({0, 1}, {0, 1}, {0.5f, 0.5f}, {175, -265},
                                                {270, 100});
    GameObject* icon = label->CreateChild("KeysCounterIcon");
    auto* iconRect = icon->AddComponent<RectTransform>();
    iconRect->Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {60, 0}, {76, 76});
    keys = scene->CreateGameObject("Keys")->AddComponent<KeyElement>(*save, *run);
    keys->keysLabel = label->AddComponent<CanvasGroup>();
    keys->keysText = label->CreateChild("KeysCounterText")->AddComponent<Text>("");
    keys->keysIcon = iconRect;
    label->SetActive(false);
  }
  void TearDown() override { TweenManager::Main().KillAll(); }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }
  RectTransform* FlyingKey() const {
    for (const auto& c : panel->Children())
      if (c->name == "FlyingKey" && !c->IsDestroying()) return c->GetComponent<RectTransform>();
    return nullptr;
  }
};

// The count before the key at once, the count with it when the key lands on the icon, the label
// gone 1.8 s after the pickup.
TEST_F(KeyElementTest, AKeyFliesToTheCounterWhichCountsItOnLanding) {
  save->state.keys = 2;
  keys->AnimateKey({0, 0});
  save->state.keys = 3;  // the pickup raises the count right after
  EXPECT_TRUE(keys->keysLabel->gameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(keys->keysLabel->Alpha(), 0.f);
  EXPECT_EQ(keys->keysText->GetText(), "2/3");
  ASSERT_NE(FlyingKey(), nullptr);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(keys->keysLabel->Alpha(), 1.f);
  EXPECT_EQ(keys->keysText->GetText(), "2/3");
  Seconds(0.3f);
  EXPECT_EQ(keys->keysText->GetText(), "3/3");
  EXPECT_EQ(keys->FlyingKeys(), 0);
  engine.Frame();
  EXPECT_EQ(FlyingKey(), nullptr);
  Seconds(0.5f);
  EXPECT_TRUE(keys->keysLabel->gameObject()->ActiveSelf());
  Seconds(0.5f);
  EXPECT_FALSE(keys->keysLabel->gameObject()->ActiveSelf());
}

TEST_F(KeyElementTest, TheFlyingKeyLandsOnTheIconsCentre) {
  keys->AnimateKey({0, 0});
  RectTransform* key = FlyingKey();
  ASSERT_NE(key, nullptr);
  // The icon's centre: the label's left edge (175 - 135) + 60 + 38, at the label's height.
  EXPECT_NEAR(keys->IconPosition().x, 138.f, 1e-3f);
  EXPECT_NEAR(keys->IconPosition().y, -265.f, 1e-3f);
  // The pickup at the view's centre starts the key at the panel's centre.
  EXPECT_NEAR(key->AnchoredPosition().x, 540.f, 1.f);
  EXPECT_NEAR(key->AnchoredPosition().y, -960.f, 1.f);
  Seconds(0.75f);
  EXPECT_NEAR(key->AnchoredPosition().x, 138.f, 40.f);
  EXPECT_NEAR(key->AnchoredPosition().y, -265.f, 70.f);
}

}  // namespace
