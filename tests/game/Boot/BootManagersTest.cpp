#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/AudioManager.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "Services/AdManager.h"
#include "Services/ServicesAlert.h"
#include "Services/ServicesManager.h"
#include "_Base/Initializer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace qf;

// Every boot manager: its name, where its instance is, and how to make one more of it with what
// it takes from a context.
struct ManagerKind {
  const char* name;
  std::function<Component*()> instance;
  std::function<Component*(GameObject*, const BootManagers&)> add;
};

template <class T, class Make>
ManagerKind Kind(const char* name, Make make) {
  return {name, [] { return static_cast<Component*>(T::instance); },
          [make](GameObject* g, const BootManagers& m) {
            return static_cast<Component*>(make(*g, m));
          }};
}

std::vector<ManagerKind> BootKinds() {
  return {Kind<SaveManager>(
              "SaveManager",
              [](GameObject& g, const BootManagers&) { return g.AddComponent<SaveManager>(); }),
          Kind<VaultManager>("VaultManager",
                             [](GameObject& g, const BootManagers& m) {
                               return g.AddComponent<VaultManager>(m.save);
                             }),
          Kind<TimeManager>("TimeManager",
                            [](GameObject& g, const BootManagers&) {
                              return g.AddComponent<TimeManager>(std::vector<std::string>{});
                            }),
          Kind<ServicesManager>("ServicesManager",
                                [](GameObject& g, const BootManagers& m) {
                                  return g.AddComponent<ServicesManager>(m.save, m.links);
                                }),
          Kind<AdManager>("AdManager",
                          [](GameObject& g, const BootManagers& m) {
                            return g.AddComponent<AdManager>(m.save, m.vault);
                          }),
          Kind<ShopManager>("ShopManager",
                            [](GameObject& g, const BootManagers& m) {
                              return g.AddComponent<ShopManager>(m.save, m.vault, m.time, m.ads);
                            }),
          Kind<AudioManager>("AudioManager",
                             [](GameObject& g, const BootManagers& m) {
                               return g.AddComponent<AudioManager>(m.save);
                             }),
          Kind<CardsManager>(
              "CardsManager",
              [](GameObject& g, const BootManagers&) { return g.AddComponent<CardsManager>(); }),
          Kind<SeasonalEventsManager>(
              "SeasonalEventsManager", [](GameObject& g, const BootManagers& m) {
                return g.AddComponent<SeasonalEventsManager>(m.save, m.vault, m.time);
              })};
}

// A manager that works through others is made with them: none of these can exist without what
// it takes (the shop once answered "too poor" and opened the coins shop when it had no vault).
static_assert(!std::is_default_constructible_v<VaultManager>);
static_assert(!std::is_default_constructible_v<AdManager>);
static_assert(!std::is_default_constructible_v<ShopManager>);
static_assert(!std::is_default_constructible_v<AudioManager>);
static_assert(!std::is_default_constructible_v<SeasonalEventsManager>);
static_assert(!std::is_default_constructible_v<QuestManager>);

BootSceneOptions Offline() {
  BootSceneOptions o;
  o.timeSites = std::vector<std::string>{};
  return o;
}

class BootManagersTest : public ::testing::Test {
 protected:
  BootManagersTest() {
    Application::SetSystemLanguageOverride("English");
    RegisterGameScenes();
  }
  ~BootManagersTest() override {
    TweenManager::Main().KillAll();
    Time::SetTimeScale(1.f);
    BootSceneOptions::Current().timeSites.reset();
    Application::SetSystemLanguageOverride(nullptr);
  }
  // Each boot manager's component, in BootKinds order.
  static std::vector<Ref<Component>> Instances() {
    std::vector<Ref<Component>> out;
    for (const ManagerKind& k : BootKinds()) out.emplace_back(k.instance());
    return out;
  }

  LogCapture log;
  Engine engine{EngineOptions{.headless = true, .seed = 3, .persistPreferences = false}};
};

class SecondManagerTest : public BootManagersTest,
                          public ::testing::WithParamInterface<ManagerKind> {};

// A second manager of a kind, made while the first lives, removes its own object; the first
// keeps its instance, also after the second's destruction step.
TEST_P(SecondManagerTest, DestroysItsOwnObjectAndLeavesTheFirstPublished) {
  const ManagerKind& kind = GetParam();
  Scene& scene = engine.Scenes().CreateScene("Managers");
  const BootManagers& managers = BuildBootManagers(scene, Offline());
  engine.RunFrames(1);
  Component* first = kind.instance();
  if (!first) {
    first = kind.add(scene.CreateGameObject("First"), managers);
    engine.RunFrames(1);
  }
  ASSERT_EQ(kind.instance(), first) << kind.name;
  Ref<GameObject> secondObject(scene.CreateGameObject("Second"));
  Ref<Component> second(kind.add(secondObject.Get(), managers));
  EXPECT_EQ(kind.instance(), first) << kind.name;
  engine.RunFrames(2);
  EXPECT_FALSE(secondObject) << kind.name;
  EXPECT_FALSE(second) << kind.name;
  EXPECT_EQ(kind.instance(), first) << kind.name;
  EXPECT_TRUE(Ref<Component>(first).Alive()) << kind.name;
}

INSTANTIATE_TEST_SUITE_P(Every, SecondManagerTest, ::testing::ValuesIn([] {
                           std::vector<ManagerKind> kinds = BootKinds();
                           kinds.push_back(Kind<QuestManager>(
                               "QuestManager", [](GameObject& g, const BootManagers& m) {
                                 return g.AddComponent<QuestManager>(m.save, m.vault);
                               }));
                           return kinds;
                         }()),
                         [](const ::testing::TestParamInfo<ManagerKind>& info) {
                           return std::string(info.param.name);
                         });

// A duplicate save manager never loads, so it has no record of its own: a quit that reaches it
// before its destruction must not write its blank record over the stored one.
TEST_F(BootManagersTest, AQuitBeforeADuplicateSaveManagerIsGoneKeepsTheLiveRecord) {
  Scene& scene = engine.Scenes().CreateScene("Managers");
  scene.CreateGameObject("Save")->AddComponent<SaveManager>();
  engine.RunFrames(1);
  SaveManager::instance->AddCurrency(Currency::coins, 1234);
  scene.CreateGameObject("Again")->AddComponent<SaveManager>();
  engine.NotifyQuit();
  engine.RunFrames(1);
  ASSERT_NE(SaveManager::instance, nullptr);
  SaveManager::instance->Load();
  EXPECT_EQ(SaveManager::instance->GetCurrency(Currency::coins), 1234);
}

// The context names the very managers that publish themselves, and is gone with their scene.
TEST_F(BootManagersTest, TheContextNamesThePublishedManagersWhileTheirSceneLives) {
  Scene& scene = engine.Scenes().CreateScene("Managers");
  const BootManagers& m = BuildBootManagers(scene, Offline());
  EXPECT_EQ(LiveBootManagers(), &m);
  engine.RunFrames(1);
  const std::vector<Component*> named = {&m.save, &m.vault, &m.time,  &m.services,      &m.ads,
                                         &m.shop, &m.audio, &m.cards, &m.seasonalEvents};
  const std::vector<ManagerKind> kinds = BootKinds();
  ASSERT_EQ(named.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(kinds[i].instance(), named[i]) << kinds[i].name;
    EXPECT_EQ(named[i]->gameObject()->Scene(), &scene) << kinds[i].name;
  }
  // Made in wake order: the save first, the others after what they take.
  std::vector<std::string> order;
  for (GameObject* root : scene.GetRootGameObjects()) order.push_back(root->name);
  EXPECT_EQ(order, (std::vector<std::string>{"SaveManager", "VaultManager", "TimeManager",
                                             "ServicesManager", "AdManager", "NotificationsManager",
                                             "ShopManager", "AudioManager", "CardsManager",
                                             "SeasonalEventsManager", "BootManagers"}));
  SceneManager::UnloadSceneAsync("Managers");
  engine.RunFrames(2);
  EXPECT_EQ(LiveBootManagers(), nullptr);
  for (const ManagerKind& k : kinds) EXPECT_EQ(k.instance(), nullptr) << k.name;
}

TEST_F(BootManagersTest, AModeSceneOpenedAloneHasEveryBootManagerInASceneOfItsOwn) {
  LoadModeSceneAlone("JumperScene", Offline());
  ASSERT_TRUE(engine.RunUntil([] { return GameManager::instance != nullptr; }, 10));
  // Lets the localisation set-up that the screens started finish within this engine's life.
  engine.RunFrames(3);
  Scene* boot = SceneManager::GetSceneByName(BootManagersSceneName);
  Scene* mode = SceneManager::GetSceneByName("JumperScene");
  ASSERT_NE(boot, nullptr);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene(), boot);
  std::string missing;
  EXPECT_TRUE(BootManagersExist(&missing)) << missing;
  for (const ManagerKind& k : BootKinds()) {
    ASSERT_NE(k.instance(), nullptr) << k.name;
    EXPECT_EQ(k.instance()->gameObject()->Scene(), boot) << k.name;
  }
  // What belongs to one run is the mode scene's.
  EXPECT_EQ(QuestManager::instance->gameObject()->Scene(), mode);
  EXPECT_EQ(GameManager::instance->gameObject()->Scene(), mode);
  EXPECT_FALSE(ShopManager::instance->allSkinPackets.empty());
  EXPECT_FALSE(log.HasErrors());
}

TEST_F(BootManagersTest, AModeSceneWithoutTheBootManagersFailsToBuildNamingThem) {
  SceneManager::LoadSceneAsync("JumperScene", LoadSceneMode::Single);
  engine.RunFrames(3);
  EXPECT_EQ(GameManager::instance, nullptr);
  EXPECT_TRUE(
      log.Contains("the boot managers are missing: SaveManager, VaultManager, TimeManager"));
}

// Cards and seasonal events live with the app, not with the run: a restart keeps the very objects.
TEST_F(BootManagersTest, ARestartOfTheModeSceneKeepsEveryBootManager) {
  LoadModeSceneAlone("JumperScene", Offline());
  ASSERT_TRUE(engine.RunUntil([] { return GameManager::instance != nullptr; }, 10));
  std::vector<Ref<Component>> before = Instances();
  Ref<GameManager> oldRun(GameManager::instance);
  SceneManager::ReloadSceneAsync("JumperScene");
  ASSERT_TRUE(engine.RunUntil([&] { return !oldRun && GameManager::instance; }, 10));
  std::vector<Ref<Component>> after = Instances();
  std::vector<ManagerKind> kinds = BootKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_TRUE(before[i].Alive()) << kinds[i].name;
    EXPECT_TRUE(after[i] == before[i]) << kinds[i].name;
  }
}

// ReloadApp discards both scenes and boots again: every instance then names a live manager of
// the new boot, none a destroyed one of the old.
TEST_F(BootManagersTest, ReloadAppLeavesEveryInstanceOnALiveManager) {
  BootSceneOptions::Current().timeSites = std::vector<std::string>{};
  SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
  ASSERT_TRUE(
      engine.RunUntil([] { return GameManager::instance && Initializer::Initialized(); }, 900));
  std::vector<Ref<Component>> before = Instances();
  Ref<Initializer> oldBoot(Initializer::instance);
  Ref<GameManager> oldRun(GameManager::instance);
  Initializer::ReloadApp();
  ASSERT_TRUE(engine.RunUntil([&] { return !oldBoot && !oldRun && GameManager::instance; }, 900));
  std::vector<Ref<Component>> after = Instances();
  std::vector<ManagerKind> kinds = BootKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_FALSE(before[i]) << kinds[i].name;
    ASSERT_TRUE(after[i].Alive()) << kinds[i].name;
    EXPECT_EQ(after[i]->gameObject()->Scene(), SceneManager::GetSceneByName("BootScene"))
        << kinds[i].name;
  }
  ASSERT_NE(Initializer::instance, nullptr);
  EXPECT_TRUE(Ref<Initializer>(Initializer::instance).Alive());
}

// The context's links name the mode scene's run manager only while it lives (none between two
// mode scenes) and the boot scene's services alert.
TEST_F(BootManagersTest, TheLinksNameTheLiveRunManagerAndTheBootScenesAlert) {
  BootSceneOptions::Current().timeSites = std::vector<std::string>{};
  SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
  ASSERT_TRUE(
      engine.RunUntil([] { return GameManager::instance && Initializer::Initialized(); }, 900));
  ASSERT_NE(LiveBootManagers(), nullptr);
  const BootLinks& links = *LiveBootManagers()->links;
  EXPECT_EQ(links.run, GameManager::instance);
  ASSERT_NE(ServicesAlert::instance, nullptr);
  EXPECT_TRUE(links.servicesAlert == ServicesAlert::instance);
  Ref<GameManager> oldRun(GameManager::instance);
  SceneManager::UnloadSceneAsync("JumperScene");
  ASSERT_TRUE(engine.RunUntil([&] { return !oldRun; }, 10));
  EXPECT_EQ(links.run, nullptr);
  SceneManager::LoadSceneAsync("JumperScene", LoadSceneMode::Additive);
  ASSERT_TRUE(engine.RunUntil([] { return GameManager::instance != nullptr; }, 10));
  EXPECT_EQ(links.run, GameManager::instance);
}

// Resetting the boot's save deletes the record; the boot answers with a reload of the whole app,
// whose save manager starts a new record.
TEST_F(BootManagersTest, ResettingTheSaveReloadsTheAppIntoANewRecord) {
  LoadModeSceneAlone("JumperScene", Offline());
  ASSERT_TRUE(engine.RunUntil([] { return GameManager::instance != nullptr; }, 10));
  SaveManager::instance->AddCurrency(Currency::gems, 40);
  Ref<SaveManager> oldSave(SaveManager::instance);
  Ref<GameManager> oldRun(GameManager::instance);
  SaveManager::instance->ResetSave();
  ASSERT_TRUE(engine.RunUntil([&] { return !oldSave && !oldRun && GameManager::instance; }, 10));
  ASSERT_NE(SaveManager::instance, nullptr);
  EXPECT_EQ(SaveManager::instance->GetCurrency(Currency::gems), 0);
  EXPECT_EQ(SceneManager::SceneCount(), 2);
}

// The same for a mode scene opened alone: its reload of the active scene brings the managers and
// the mode scene back.
TEST_F(BootManagersTest, ReloadAppOfAModeSceneOpenedAloneBringsBothScenesBack) {
  LoadModeSceneAlone("JumperScene", Offline());
  ASSERT_TRUE(engine.RunUntil([] { return GameManager::instance != nullptr; }, 10));
  std::vector<Ref<Component>> before = Instances();
  Ref<GameManager> oldRun(GameManager::instance);
  Initializer::ReloadApp();
  ASSERT_TRUE(engine.RunUntil([&] { return !oldRun && GameManager::instance; }, 10));
  std::vector<Ref<Component>> after = Instances();
  std::vector<ManagerKind> kinds = BootKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_FALSE(before[i]) << kinds[i].name;
    EXPECT_TRUE(after[i].Alive()) << kinds[i].name;
  }
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_FALSE(log.HasErrors());
}

}  // namespace
