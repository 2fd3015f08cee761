#include <gtest/gtest.h>

#include "Scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/LocalizationSettings.h"
#include "samples/DemoScene.h"

using namespace qf;

// The engine's determinism, watched on the demo scene (a sample dressed with the game's art).
namespace {
std::vector<Vector2> RunDemo(uint64_t seed, int frames) {
  // The demo opens in Polish; the game tests after this one in the same process expect the
  // language selected before it.
  const int locale = LocalizationSettings::SelectedLocaleIndex();
  EngineOptions o;
  o.seed = seed;
  o.persistPreferences = false;
  Engine engine(o);
  RegisterGameScenes();
  RegisterDemoScene();
  SceneManager::LoadSceneAsync("DemoScene");
  engine.RunFrames(frames);
  std::vector<Vector2> out;
  for (GameObject* g : GameObject::FindGameObjectsWithTag("Crate"))
    out.push_back(g->transform.Position());
  LocalizationSettings::SetSelectedLocale(locale);
  return out;
}
}  // namespace

TEST(Determinism, SameSeedSamePositionsAfterNFrames) {
  auto a = RunDemo(5, 400);
  auto b = RunDemo(5, 400);
  auto c = RunDemo(6, 400);
  ASSERT_GT(a.size(), 3u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}
