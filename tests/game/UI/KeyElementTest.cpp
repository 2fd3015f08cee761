#include <gtest/gtest.h>

#include "UI/Game/KeyElement.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SaveTestSupport.h"

namespace {

using namespace qf;

// The run screen's keys counter: a label anchored at the panel's top left holding the icon.
class KeyElementTest : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  KeyElement* keys = nullptr;
  GameObject* panel = nullptr;

  void SetUp() override {
    save = CreateManager();
    panel = scene->CreateGameObject("Panel");
    panel->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920});
    GameObject* label = panel->CreateChild("KeysCounter");
    label->AddComponent<RectTransform>()->Place({0, 1}, {0, 1}, {0.5f, 0.5f}, {175, -265},
                                                {270, 100});
    GameObject* icon = label->CreateChild("KeysCounterIcon");
    auto* iconRect = icon->AddComponent<RectTransform>();
    iconRect->Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {60, 0}, {76, 76});
    keys = scene->CreateGameObject("Keys")->AddComponent<KeyElement>();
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
  EXPECT_EQ(keys->keysText->GetText(), "2/0");
  ASSERT_NE(FlyingKey(), nullptr);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(keys->keysLabel->Alpha(), 1.f);
  EXPECT_EQ(keys->keysText->GetText(), "2/0");
  Seconds(0.3f);
  EXPECT_EQ(keys->keysText->GetText(), "3/0");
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
