/*
 * Checks that loading, reloading and unloading a scene are requests carried out by later frames,
 * and what each does to the objects and the scene count. SetUp registers two named builders;
 * builds and Marker::destroyed then tally how often Level is built and its marked object
 * destroyed. Both tallies outlive a test, so SetUp zeroes them before a test makes its requests.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace qf;

namespace {

int builds = 0;

class Marker : public Component {
 public:
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

class SceneLoader : public Component {
 public:
  bool loaded = false;
  Routine Load() {
    auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    co_await Await(op);
    // Looking the scene up after the wait shows that it can already be found when the awaiting
    // routine resumes.
    loaded = SceneManager::GetSceneByName("Level") != nullptr;
  }
};

class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    builds = 0;
    Marker::destroyed = 0;
    SceneManager::RegisterScene("Level", [](Scene& s) {
      ++builds;
      s.CreateGameObject("LevelThing")->AddComponent<Marker>();
    });
    SceneManager::RegisterScene("Other", [](Scene& s) { s.CreateGameObject("OtherThing"); });
  }
};

TEST_F(Scenes, AdditiveLoadCompletesOnALaterFrameAndCanBeAwaited) {
  auto* loader = Make("Loader")->AddComponent<SceneLoader>();
  loader->StartRoutine(loader->Load());
  EXPECT_EQ(builds, 0);  // never at once
  engine->Frame();       // built at this frame's flush
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(loader->loaded);
  engine->Frame();  // the awaiting routine resumes on the next frame
  EXPECT_TRUE(loader->loaded);
  // A request made during a frame is carried out no earlier than the next one.
  struct Requester : Component {
    int frame = 0;
    void Update() override {
      // Update first runs on the frame after the component joins, and the counter keeps later
      // updates from queueing the load again.
      if (++frame == 1) SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
    }
  };
  Make("Req")->AddComponent<Requester>();
  engine->Frame();  // joins
  engine->Frame();  // requests
  EXPECT_EQ(GameObject::Find("OtherThing"), nullptr);
  engine->Frame();
  EXPECT_NE(GameObject::Find("OtherThing"), nullptr);
  // The three are Test from the fixture, Level and Other.
  EXPECT_EQ(SceneManager::SceneCount(), 3);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Test");  // additive keeps the active scene
}

TEST_F(Scenes, UnloadReloadAndSingleModeDiscardEveryOtherScene) {
  SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
  engine->RunFrames(2);
  ASSERT_NE(GameObject::Find("LevelThing"), nullptr);
  // The Ref follows this one object, so its turning false while Find still succeeds proves that
  // the reload built a new one.
  Ref<GameObject> first(GameObject::Find("LevelThing"));

  SceneManager::ReloadSceneAsync("Level");
  engine->RunFrames(2);
  EXPECT_FALSE(first);
  EXPECT_EQ(Marker::destroyed, 1);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(GameObject::Find("LevelThing"), nullptr);

  SceneManager::UnloadSceneAsync("Level");
  engine->RunFrames(2);
  EXPECT_EQ(GameObject::Find("LevelThing"), nullptr);
  EXPECT_EQ(Marker::destroyed, 2);

  SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
  engine->RunFrames(2);
  auto op = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Single);
  engine->RunFrames(2);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Other");
  EXPECT_EQ(GameObject::Find("LevelThing"), nullptr);
  // One marker each went with the reload, the unload and the single-mode load, which discards Test
  // as well.
  EXPECT_EQ(Marker::destroyed, 3);
}

TEST_F(Scenes, UnknownSceneIsRefusedWithAnError) {
  LogCapture cap;
  // An unregistered name yields null at once, so there is no operation to await.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
  EXPECT_TRUE(cap.HasErrors());
}

}  // namespace
