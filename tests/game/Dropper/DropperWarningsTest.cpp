/*
 * Runs the dropper scene's enemy warnings against bees placed by hand just outside the view. One
 * bee goes above the view, where no marker may appear, then another below it, where one must, and
 * that second bee is finally moved inside so that its marker goes.
 */
#include <string>

#include "DropperFixture.h"
#include "Environment/Enemy.h"
#include "UI/Game/EnemyWarningsUI.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

using namespace qf;

namespace {

// Null when the scene isn't loaded or no canvas of that name holds the warnings; the test asserts
// on it before use.
EnemyWarningsUI* SceneWarnings() {
  Scene* scene = SceneManager::GetSceneByName("DropperScene");
  if (!scene) return nullptr;
  for (GameObject* root : scene->GetRootGameObjects())
    if (root->name == "IndicatorsCanvas")
      if (auto* w = root->GetComponentInChildren<EnemyWarningsUI>(true)) return w;
  return nullptr;
}

// Children already being destroyed are passed over, so a marker on its way out counts as gone.
GameObject* Marker(EnemyWarningsUI* warnings, int k) {
  for (const auto& c : warnings->gameObject()->Children())
    if (c->name == EnemyWarningsUI::MarkerName + std::to_string(k) && !c->IsDestroying())
      return c.get();
  return nullptr;
}

}  // namespace

// The view scrolls down: bees come from below, so the scene's warnings watch the lower edge and
// its markers stand on the bottom of the screen.
TEST_F(DropperSceneTest, ABeeBelowTheLowerEdgeShowsAMarkerThatGoesWhenItEntersTheView) {
  EnemyWarningsUI* warnings = SceneWarnings();
  ASSERT_NE(warnings, nullptr);
  EXPECT_EQ(warnings->warningsCameraBound, CameraBound::Lower);
  Scene* scene = SceneManager::GetSceneByName("DropperScene");
  const float top = gm->upperCameraBound->transform.Position().y;

  GameObject* above = scene->CreateGameObject("Bee");
  above->transform.SetPosition({0.f, top + 1.f});
  // Held still, so the bee stays on its side of the edge through the frames that follow.
  above->AddComponent<Enemy>()->canMove = false;
  Frames(30);
  EXPECT_EQ(Marker(warnings, 0), nullptr) << "a bee above the view is no warning here";
  // Removed first, so that marker 0 can only belong to the next bee.
  Destroy(above);

  GameObject* below = scene->CreateGameObject("Bee");
  below->transform.SetPosition({-1.f, LowerEdge() - 1.5f});
  below->AddComponent<Enemy>()->canMove = false;
  Frames(30);
  GameObject* marker = Marker(warnings, 0);
  ASSERT_NE(marker, nullptr);
  EXPECT_FLOAT_EQ(marker->GetComponent<RectTransform>()->AnchorMin().y, 0.f);

  below->transform.SetPosition({-1.f, LowerEdge() + 1.f});
  Frames(30);
  EXPECT_EQ(Marker(warnings, 0), nullptr);
  EXPECT_TRUE(warnings->Warnings().empty());
}
