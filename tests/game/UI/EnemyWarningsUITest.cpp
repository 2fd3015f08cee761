#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera/CameraMovement.h"
#include "Environment/Enemy.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/GameManagers/JumperGameManager.h"
#include "Player/JumperPlayerController.h"
#include "Scenes/BootScene.h"
#include "Scenes/IndicatorScreens.h"
#include "UI/Game/EnemyWarningsUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace qf;

// A camera of half-height 5 at y = 0 (edges at ±5) with its rig, and the warnings of one edge,
// built with the boot managers and a run manager, quest manager and player of the scene (on an
// object that stays inactive, so they never wake).
class EnemyWarningsTest : public ::testing::TestWithParam<CameraBound> {
 protected:
  EnemyWarningsTest() {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5.f;
    rig = cam->AddComponent<CameraMovement>();
    rig->upperCameraBound = cam->CreateChild("UpperCameraBound");
    rig->lowerCameraBound = cam->CreateChild("LowerCameraBound");
    BootSceneOptions offline;
    offline.timeSites = std::vector<std::string>{};
    const BootManagers& managers = BuildBootManagers(scene, offline);
    GameObject* idle = scene.CreateGameObject("Run");
    idle->SetActive(false);
    auto* run = idle->AddComponent<JumperGameManager>(managers);
    auto* quests = idle->AddComponent<QuestManager>(managers.save, managers.vault);
    auto* player = idle->AddComponent<JumperPlayerController>(managers, *quests);
    warnings = BuildInRunIndicators(scene, rig, GetParam(), managers, *run, *player);
    engine.RunFrames(1);
  }
  ~EnemyWarningsTest() override { TweenManager::Main().KillAll(); }

  // `beyond` units past the watched edge (negative: inside the view).
  float Y(float beyond) const {
    return GetParam() == CameraBound::Upper ? 5.f + beyond : -5.f - beyond;
  }

  Enemy* Bee(float beyond, float x = 0.f) {
    GameObject* g = scene.CreateGameObject("Bee");
    g->transform.SetPosition({x, Y(beyond)});
    auto* e = g->AddComponent<Enemy>();
    e->canMove = false;
    return e;
  }
  void Place(Enemy* e, float beyond) {
    e->transform().SetPosition({e->transform().Position().x, Y(beyond)});
  }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }
  GameObject* Marker(int k) const {
    for (const auto& c : warnings->gameObject()->Children())
      if (c->name == EnemyWarningsUI::MarkerName + std::to_string(k) && !c->IsDestroying())
        return c.get();
    return nullptr;
  }
  float Alpha(int k) const { return Marker(k)->GetComponent<CanvasGroup>()->Alpha(); }

  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Test");
  CameraMovement* rig = nullptr;
  EnemyWarningsUI* warnings = nullptr;
};

TEST_P(EnemyWarningsTest, AMarkerFadesInStaysWhileBeyondAndFadesOutWhenTheBeeEntersTheView) {
  Enemy* bee = Bee(1.f);
  engine.RunFrames(2);
  ASSERT_NE(Marker(0), nullptr);
  EXPECT_LT(Alpha(0), 1.f);
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(Alpha(0), 1.f);
  Place(bee, 5.f);  // farther than the show distance: the marker stays
  Seconds(1.f);
  ASSERT_NE(Marker(0), nullptr);
  EXPECT_FLOAT_EQ(Alpha(0), 1.f);
  Place(bee, -0.5f);
  engine.RunFrames(2);
  ASSERT_NE(Marker(0), nullptr);
  EXPECT_LT(Alpha(0), 1.f);
  Seconds(0.35f);
  EXPECT_EQ(Marker(0), nullptr);
  EXPECT_TRUE(warnings->Warnings().empty());
}

TEST_P(EnemyWarningsTest, OnlyLiveBeesWithinTheShowDistanceBeyondTheEdgeGetAMarker) {
  struct Case {
    float beyond;
    bool dead;
    bool marked;
  };
  const Case cases[] = {{1.f, false, true},   {2.9f, false, true}, {3.1f, false, false},
                        {-1.f, false, false}, {0.f, false, false}, {1.f, true, false}};
  for (const Case& c : cases) {
    Enemy* bee = Bee(c.beyond);
    engine.RunFrames(1);
    if (c.dead) bee->Die(Direction::Left);
    engine.RunFrames(2);
    EXPECT_EQ(Marker(0) != nullptr, c.marked) << c.beyond << (c.dead ? " dead" : "");
    Destroy(bee->gameObject());
    Seconds(0.5f);
    ASSERT_EQ(Marker(0), nullptr);
  }
}

// The marker holds only a handle to its bee: a bee destroyed while marked (trashed with its
// structure) takes its marker with it, and a new bee in the reused slot is not mistaken for it.
TEST_P(EnemyWarningsTest, ABeeDestroyedWhileMarkedTakesItsMarkerAlong) {
  Enemy* bee = Bee(1.f);
  Seconds(0.5f);
  ASSERT_NE(Marker(0), nullptr);
  Destroy(bee->gameObject());
  engine.RunFrames(1);
  Bee(-2.f);  // inside the view: never marked
  Seconds(0.5f);
  EXPECT_EQ(Marker(0), nullptr);
  EXPECT_TRUE(warnings->Warnings().empty());
}

TEST_P(EnemyWarningsTest, MarkersTakeTheLowestFreeIndexAndFollowTheirBeesScreenX) {
  Enemy* left = Bee(1.f, -2.f);
  Enemy* right = Bee(2.f, 2.f);
  Seconds(0.5f);
  // Which bee is seen first is not fixed; each marker's index and x belong to its own bee.
  auto warningOf = [this](Enemy* e) -> const EnemyWarningsUI::Warning* {
    for (const auto& w : warnings->Warnings())
      if (w.enemy.Get() == e) return &w;
    return nullptr;
  };
  auto x = [](const EnemyWarningsUI::Warning* w) {
    return w->marker->GetComponent<RectTransform>()->AnchorMin().x;
  };
  ASSERT_NE(warningOf(left), nullptr);
  ASSERT_NE(warningOf(right), nullptr);
  const int leftIndex = warningOf(left)->index;
  EXPECT_EQ(leftIndex + warningOf(right)->index, 1);  // 0 and 1
  EXPECT_EQ(Marker(leftIndex), warningOf(left)->marker.Get());
  EXPECT_LT(x(warningOf(left)), 0.5f);
  EXPECT_GT(x(warningOf(right)), 0.5f);
  left->transform().SetPosition({1.f, left->transform().Position().y});
  engine.RunFrames(1);
  EXPECT_GT(x(warningOf(left)), 0.5f);
  Place(left, -1.f);
  Seconds(0.5f);
  EXPECT_EQ(Marker(leftIndex), nullptr);
  EXPECT_EQ(warningOf(left), nullptr);
  Enemy* third = Bee(1.f, 0.f);
  Seconds(0.5f);
  ASSERT_NE(warningOf(third), nullptr);
  EXPECT_EQ(warningOf(third)->index, leftIndex);  // the freed index is taken again
  EXPECT_NE(warningOf(right), nullptr);
}

// A marker that is fading out is asked to go every frame; it goes once, and a bee that comes
// back beyond the edge after that gets a fresh marker.
TEST_P(EnemyWarningsTest, RepeatedRemovalDuringTheFadeRemovesOnce) {
  Enemy* bee = Bee(1.f);
  Seconds(0.5f);
  Place(bee, -1.f);
  engine.RunFrames(1);
  for (int i = 0; i < 5; ++i) warnings->RemoveEnemyFromWarningList(bee);
  ASSERT_EQ(warnings->Warnings().size(), 1u);
  Seconds(0.5f);
  EXPECT_TRUE(warnings->Warnings().empty());
  Place(bee, 1.f);
  Seconds(0.5f);
  EXPECT_EQ(warnings->Warnings().size(), 1u);
  EXPECT_NE(Marker(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Edges, EnemyWarningsTest,
                         ::testing::Values(CameraBound::Upper, CameraBound::Lower),
                         [](const auto& info) {
                           return info.param == CameraBound::Upper ? "Upper" : "Lower";
                         });

}  // namespace
