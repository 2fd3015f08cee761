#include <gtest/gtest.h>

#include <string>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/Save/CloudSaveBytes.h"
#include "Managers/Save/Serializer.h"
#include "Managers/SaveManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Scenes/BootScene.h"
#include "Services/AdManager.h"
#include "Services/ServicesManager.h"
#include "UI/Misc/SimplePopupUI.h"
#include "_Base/Initializer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/FakeHttpTransport.h"

namespace {

using namespace qf;

struct ProgressCase {
  float readiness, timer, maxTime;
  float progress;
  const char* label;
};

class ProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTest, BarAndLabel) {
  const ProgressCase c = GetParam();
  const float p = Initializer::Progress(c.readiness, c.timer, c.maxTime);
  EXPECT_NEAR(p, c.progress, 1e-6f);
  EXPECT_EQ(Initializer::ProgressLabel(p), c.label);
}

INSTANTIATE_TEST_SUITE_P(Loading, ProgressTest,
                         ::testing::Values(ProgressCase{0.2f, 0.f, 10.f, 0.2f, "20%"},
                                           ProgressCase{0.2f, 5.f, 10.f, 0.6f, "60%"},
                                           ProgressCase{0.2f, 10.f, 10.f, 1.f, "100%"},
                                           ProgressCase{0.6f, 15.f, 10.f, 1.f, "100%"},  // clamped
                                           ProgressCase{1.f, 0.f, 10.f, 1.f, "100%"},
                                           ProgressCase{0.999f, 0.f, 10.f, 0.999f, "99%"}));

TEST(ReadinessTest, SharesAddUpToExactlyOne) { EXPECT_EQ(0.2f + 0.2f + 0.2f + 0.2f + 0.2f, 1.f); }

// Marks the mode scenes that the boot loads.
class ModeMarker : public Component {};

class BootTest : public ::testing::Test {
 protected:
  BootTest() {
    Application::SetSystemLanguageOverride("English");
    SceneManager::RegisterScene(
        "JumperScene", [](Scene& s) { s.CreateGameObject("Mode")->AddComponent<ModeMarker>(); });
    SceneManager::RegisterScene(
        "DropperScene", [](Scene& s) { s.CreateGameObject("Mode")->AddComponent<ModeMarker>(); });
  }
  ~BootTest() override {
    TweenManager::Main().KillAll();
    Application::SetSystemLanguageOverride(nullptr);
  }

  // The boot scene of the tests: save manager, the services asked for, and the Initializer
  // with its loading screen and fader.
  Initializer* Boot(bool services, float maxLoadingTime = 10.f) {
    boot = &engine.Scenes().CreateScene("BootScene");
    return Build(*boot, services, maxLoadingTime, true);
  }
  // The same boot as a scene that ReloadApp builds again. Its game services answer for
  // themselves: signed in, they read the cloud (and may restore it) before they report ready.
  void RegisterBoot() {
    SceneManager::RegisterScene("BootScene", [this](Scene& s) {
      ++boots;
      Build(s, true, 10.f, false);
    });
    SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
  }
  static Initializer* Build(Scene& scene, bool services, float maxLoadingTime, bool servicesReady) {
    // Only the managers made here: the loading counts only the services that exist.
    Initializer::Managers managers;
    auto* save = scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    managers.save = save;
    if (services) {
      // No sites to ask: the first update ends at once, unsuccessfully but initialised.
      managers.time = scene.CreateGameObject("TimeManager")
                          ->AddComponent<TimeManager>(std::vector<std::string>{});
      auto* s = scene.CreateGameObject("ServicesManager")
                    ->AddComponent<ServicesManager>(*save, std::make_shared<BootLinks>());
      s->initilized = servicesReady;
      managers.services = s;
      auto* vault = scene.CreateGameObject("VaultManager")->AddComponent<VaultManager>(*save);
      auto* a = scene.CreateGameObject("AdManager")->AddComponent<AdManager>(*save, *vault);
      // Not ready at once: ready when its four first loads have answered.
      if (servicesReady) a->initializedFactor = 1.f;
      managers.ads = a;
    }
    GameObject* ui = scene.CreateGameObject("LoadingScreen");
    GameObject* go = scene.CreateGameObject("Initializer");
    go->SetActive(false);  // fields first, then the creation step
    auto* init = go->AddComponent<Initializer>(managers);
    init->maxLoadingTime = maxLoadingTime;
    init->initializationUI = ui->AddComponent<CanvasGroup>();
    init->loadingText = ui->CreateChild("LoadingText")->AddComponent<Text>();
    init->loadingBarFill = ui->CreateChild("Bar")->AddComponent<Image>();
    init->fader = scene.CreateGameObject("Fader")->AddComponent<Image>();
    init->fader->SetAlpha(0.f);
    go->SetActive(true);
    return init;
  }
  std::string Label() const { return Initializer::instance->loadingText->GetText(); }
  Scene* Mode() const { return SceneManager::GetSceneByName("JumperScene"); }
  static int ModeScenes() {
    int n = 0;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
      const std::string& name = SceneManager::GetSceneAt(i)->Name();
      n += name == "JumperScene" || name == "DropperScene";
    }
    return n;
  }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }

  LogCapture log;
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene* boot = nullptr;
  int boots = 0;
};

TEST_F(BootTest, WithoutServicesTheBarRunsOnFrameTimeToItsEnd) {
  Boot(false, 10.f);
  Seconds(5.1f);
  // Localisation reported ready after two frames: 0.4 + 0.6 × 5.08/10.
  EXPECT_EQ(Label(), "70%");
  EXPECT_EQ(Mode(), nullptr);
  Seconds(5.f);
  EXPECT_EQ(Label(), "100%");
  engine.RunFrames(3);
  ASSERT_NE(Mode(), nullptr);
  EXPECT_TRUE(Initializer::Initialized());
}

TEST_F(BootTest, ReadyServicesEndTheLoadingAsSoonAsLocalisationIsSelected) {
  Boot(true);
  EXPECT_EQ(Label(), "80%");  // everything but localisation in the first step
  engine.RunFrames(3);
  EXPECT_EQ(Label(), "100%");
  engine.RunFrames(2);
  ASSERT_NE(Mode(), nullptr);
  // The loading screen fades out over 0.5 s and is then switched off.
  Seconds(0.6f);
  EXPECT_FALSE(Initializer::instance->initializationUI->gameObject()->ActiveSelf());
}

TEST_F(BootTest, LoadsTheSceneOfTheLastOpenedMode) {
  Application::SetSystemLanguageOverride("English");
  Initializer* init = nullptr;
  {
    boot = &engine.Scenes().CreateScene("BootScene");
    auto* save = boot->CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    save->SetLastOpenedGameMode(GameMode::dropper);
    GameObject* go = boot->CreateGameObject("Initializer");
    go->SetActive(false);
    init = go->AddComponent<Initializer>(Initializer::Managers{.save = save});
    init->maxLoadingTime = 0.1f;
    go->SetActive(true);
  }
  Seconds(0.3f);
  EXPECT_NE(SceneManager::GetSceneByName("DropperScene"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("JumperScene"), nullptr);
  (void)init;
}

TEST_F(BootTest, SelectsTheSavedLanguage) {
  Boot(true);
  engine.RunFrames(3);
  EXPECT_TRUE(Initializer::instance->localizationInitialized);
  EXPECT_EQ(LocalizationSettings::SelectedLocaleIndex(),
            SaveManager::instance->IsLanguageEnglish() ? 1 : 0);
}

TEST_F(BootTest, ReloadGameSceneReplacesOnlyTheModeSceneBehindTheFader) {
  Boot(true);
  Seconds(0.5f);
  ASSERT_NE(Mode(), nullptr);
  ModeMarker* before = Mode()->GetRootGameObjects()[0]->GetComponent<ModeMarker>();
  SaveManager* save = SaveManager::instance;
  Ref<ModeMarker> old(before);

  Initializer::ReloadGameScene(Mode());
  Seconds(0.25f);
  EXPECT_GT(Initializer::instance->fader->Alpha(), 0.2f);
  EXPECT_TRUE(Initializer::instance->fader->RaycastTarget());  // taps are held while covered
  Seconds(0.4f);
  ASSERT_NE(Mode(), nullptr);
  EXPECT_FALSE(old);
  EXPECT_FLOAT_EQ(Initializer::instance->fader->Alpha(), 0.f);
  EXPECT_FALSE(Initializer::instance->fader->RaycastTarget());
  EXPECT_EQ(SaveManager::instance, save);  // the boot scene's managers survive
}

TEST_F(BootTest, ModeSwitchRecordsTheModeAtOnce) {
  Boot(true);
  Seconds(0.5f);
  Initializer::LoadDifferentGameMode(GameMode::dropper, Mode(), *SaveManager::instance);
  EXPECT_EQ(SaveManager::instance->LastOpenedGameMode(), GameMode::dropper);
  Seconds(1.f);
  EXPECT_EQ(Mode(), nullptr);
  EXPECT_NE(SceneManager::GetSceneByName("DropperScene"), nullptr);
}

TEST_F(BootTest, ReloadAppBootsAgainWhileInitializedStaysTrue) {
  SceneManager::RegisterScene("BootScene", [](Scene& s) {
    auto* save = s.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    auto* init = s.CreateGameObject("Initializer")
                     ->AddComponent<Initializer>(Initializer::Managers{.save = save});
    init->maxLoadingTime = 5.f;
  });
  SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
  Seconds(6.f);
  ASSERT_TRUE(Initializer::Initialized());
  Initializer* first = Initializer::instance;
  Ref<Initializer> firstRef(first);
  Initializer::ReloadApp();
  engine.RunFrames(3);
  EXPECT_FALSE(firstRef);
  ASSERT_NE(Initializer::instance, nullptr);
  EXPECT_TRUE(Initializer::Initialized());
  EXPECT_EQ(Mode(), nullptr);  // every scene went; the new boot loads its mode scene again
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "BootScene");
}

// Another phone's progress in the cloud, as a fresh installation finds it.
void CloudHolds(Engine& engine, const SaveState& record) {
  GameServices& games = Services::Games();
  games.Authenticate([](SignInStatus) {});
  engine.RunFrames(1);
  SavedGameMetadata opened;
  games.OpenWithAutomaticConflictResolution(
      ServicesManager::saveFileName, DataSource::ReadCacheOrNetwork,
      ConflictResolutionStrategy::UseLongestPlaytime,
      [&](SavedGameRequestStatus, const SavedGameMetadata& m) { opened = m; });
  engine.RunFrames(1);
  games.CommitUpdate(opened, {}, CloudSaveBytes::FromText(Serializer::Serialize(record)),
                     [](SavedGameRequestStatus, const SavedGameMetadata&) {});
  engine.RunFrames(1);
}

TEST_F(BootTest, ARestoredCloudSaveRestartsIntoExactlyOneModeScene) {
  // The restore marks the services ready and reloads the app in one step: the old boot's
  // loading sees them ready in that very frame.
  ServicesManager::ForgetRestoreForTests();
  // The restored record selects its own language; later tests in this process expect the one
  // selected now.
  const int locale = LocalizationSettings::SelectedLocaleIndex();
  SaveState record;
  record.tutorialDone = true;
  record.keys = 2;
  CloudHolds(engine, record);
  RegisterBoot();
  engine.RunUntil([] { return ServicesManager::RestoredThisProcess(); }, 600);
  Seconds(3.f);
  ServicesManager::ForgetRestoreForTests();
  EXPECT_EQ(boots, 2);
  EXPECT_EQ(SaveManager::instance->Keys(), 2);
  EXPECT_EQ(ModeScenes(), 1);
  EXPECT_TRUE(Initializer::Initialized());
  // Scene changes work as before.
  Initializer::ReloadGameScene(Mode());
  Seconds(1.5f);
  EXPECT_EQ(ModeScenes(), 1);
  EXPECT_FALSE(Initializer::SceneChangeUnderWay());
  LocalizationSettings::SetSelectedLocale(locale);
}

// A reload asked for while a restart is on its way (a manual sign-in that restores the cloud
// copy as the player restarts a run): the restart's remaining steps belong to the old boot.
struct ReloadDuringChangeCase {
  const char* name;
  bool fadeDone;  // the fader covers the screen and the old mode scene's unload is queued
  bool twice;     // ReloadApp is asked for a second time in the same frame
};

class ReloadDuringChangeTest : public BootTest,
                               public ::testing::WithParamInterface<ReloadDuringChangeCase> {};

TEST_P(ReloadDuringChangeTest, TheNewBootHoldsOnlyItsOwnModeScene) {
  const ReloadDuringChangeCase c = GetParam();
  ServicesManager::ForgetRestoreForTests();
  RegisterBoot();
  Seconds(3.f);  // signed in, nothing in the cloud, the mode scene loaded
  ASSERT_EQ(boots, 1);
  ASSERT_EQ(ModeScenes(), 1);
  Initializer::ReloadGameScene(Mode());
  if (c.fadeDone)
    ASSERT_TRUE(engine.RunUntil([] { return Initializer::instance->fader->Alpha() == 1.f; }, 60));
  else
    engine.RunFrames(2);
  ASSERT_EQ(ModeScenes(), 1);
  Initializer::ReloadApp();
  if (c.twice) Initializer::ReloadApp();
  Seconds(3.f);
  EXPECT_EQ(boots, 2);
  EXPECT_EQ(ModeScenes(), 1);
  EXPECT_FALSE(Initializer::SceneChangeUnderWay());
  EXPECT_FALSE(Initializer::ReloadUnderWay());
  Initializer::ReloadGameScene(Mode());
  Seconds(1.5f);
  EXPECT_EQ(ModeScenes(), 1);
  EXPECT_EQ(log.Count("is ignored"), c.twice ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Boot, ReloadDuringChangeTest,
                         ::testing::Values(ReloadDuringChangeCase{"while_fading", false, false},
                                           ReloadDuringChangeCase{"unload_queued", true, false},
                                           ReloadDuringChangeCase{"asked_twice", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scene-change requests as they reach the Initializer: a second request while one is under way
// (a double tap on restart, a mode switch during a restart's fade), and requests made while the
// game time is frozen (a restart from the pause screen).
struct SceneChangeCase {
  const char* name;
  float timeScale;    // when the first request is made
  int framesBetween;  // before the second request; -1: no second request
  bool secondIsModeSwitch;
  const char* loaded;  // the only mode scene afterwards
};

class SceneChangeTest : public BootTest, public ::testing::WithParamInterface<SceneChangeCase> {};

TEST_P(SceneChangeTest, OneChangeAtATimeOnRealTime) {
  const SceneChangeCase c = GetParam();
  Boot(true);
  Seconds(0.5f);
  ASSERT_NE(Mode(), nullptr);
  Ref<ModeMarker> old(Mode()->GetRootGameObjects()[0]->GetComponent<ModeMarker>());
  Time::SetTimeScale(c.timeScale);
  Initializer::ReloadGameScene(Mode());
  if (c.framesBetween >= 0) {
    engine.RunFrames(c.framesBetween);
    if (c.secondIsModeSwitch) {
      Initializer::LoadDifferentGameMode(GameMode::dropper, Mode(), *SaveManager::instance);
    } else {
      Initializer::ReloadGameScene(Mode());
    }
  }
  Seconds(1.5f);
  int modeScenes = 0;
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (SceneManager::GetSceneAt(i)->Name() != "BootScene") ++modeScenes;
  EXPECT_EQ(modeScenes, 1) << c.name;
  EXPECT_NE(SceneManager::GetSceneByName(c.loaded), nullptr) << c.name;
  EXPECT_FALSE(old) << c.name;
  // The fader is at rest again and lets taps through to the new scene.
  EXPECT_FLOAT_EQ(Initializer::instance->fader->Alpha(), 0.f) << c.name;
  EXPECT_FALSE(Initializer::instance->fader->RaycastTarget()) << c.name;
  EXPECT_EQ(Time::TimeScale(), 1.f) << c.name;
  // An ignored mode switch is not recorded either: the next boot opens the scene that is loaded.
  EXPECT_EQ(SaveManager::instance->LastOpenedGameMode(), GameMode::jumper) << c.name;
  bool warned = false;
  for (const Log::Line& line : log.Lines())
    if (line.text.find("scene change is already under way") != std::string::npos) warned = true;
  EXPECT_EQ(warned, c.framesBetween >= 0) << c.name;
  // Once the change is over, the next request is carried out.
  ASSERT_NE(Mode(), nullptr) << c.name;
  Ref<ModeMarker> second(Mode()->GetRootGameObjects()[0]->GetComponent<ModeMarker>());
  Initializer::ReloadGameScene(Mode());
  Seconds(1.5f);
  EXPECT_FALSE(second) << c.name;
  EXPECT_NE(Mode(), nullptr) << c.name;
  Time::SetTimeScale(1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneChangeTest,
    ::testing::Values(SceneChangeCase{"reload_twice_one_frame_apart", 1.f, 1, false, "JumperScene"},
                      SceneChangeCase{"reload_twice_in_one_frame", 1.f, 0, false, "JumperScene"},
                      SceneChangeCase{"reload_again_as_the_fade_ends", 1.f, 30, false,
                                      "JumperScene"},
                      SceneChangeCase{"mode_switch_during_a_reload", 1.f, 10, true, "JumperScene"},
                      SceneChangeCase{"reload_while_paused", 0.f, -1, false, "JumperScene"},
                      SceneChangeCase{"reload_twice_while_paused", 0.f, 1, false, "JumperScene"}),
    [](const ::testing::TestParamInfo<SceneChangeCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace

namespace {

using namespace qf;

// Counts the offers of the wheel.
class WheelSpy : public SimplePopupUI {
 public:
  int shows = 0;
  void Show() override { ++shows; }
};

// A run manager without a level; `startAtOnce` starts the run on its creation.
class StillRun : public GameManager {
 public:
  using GameManager::GameManager;
  static inline bool startAtOnce = false;
  GameMode _CurrentGameMode() const override { return GameMode::jumper; }
  void GenerateInitialScenery() override {}
  void Generate() override {}
  void Trash() override {}
  void Awake() override {
    GameManager::Awake();
    started = startAtOnce;
  }
};

struct WheelCase {
  const char* name;
  bool tutorialDone;
  bool claimedToday;
  bool dateKnown;
  bool startedFirst;
  bool offered;
  // A network slower than the loading bar: the time manager's own request is still on its way
  // when the menu is up, and answers (day 69) a second later.
  bool slowNetwork = false;
};

class WheelTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelTest, OfferedOnlyOnTheMenuOfANewDayAfterTheTutorial) {
  const WheelCase c = GetParam();
  LogCapture log;
  Application::SetSystemLanguageOverride("English");
  Engine engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false});
  StillRun::startAtOnce = c.startedFirst;
  SceneManager::RegisterScene("JumperScene", [](Scene& s) {
    s.CreateGameObject("Run")->AddComponent<StillRun>(*LiveBootManagers());
  });
  Scene& boot = engine.Scenes().CreateScene("BootScene");
  BootSceneOptions offline;
  offline.timeSites = std::vector<std::string>{};
  offline.withoutSeasonalEvents = true;
  const BootManagers& managers = BuildBootManagers(boot, offline);
  SaveManager* save = &managers.save;
  TimeManager* time = &managers.time;
  const DateTime day69{date::local_days{date::year{2025} / 3 / 10}};
  if (c.dateKnown && !c.slowNetwork) time->loadedDateTime = day69;
  if (c.slowNetwork) time->isUpdateingTime = true;
  save->state.tutorialDone = c.tutorialDone;
  save->SetDailyRewardClaimDay(c.claimedToday ? 69 : 12);
  GameObject* go = boot.CreateGameObject("Initializer");
  go->SetActive(false);
  auto* init = go->AddComponent<Initializer>(Initializer::Managers::Of(managers));
  init->maxLoadingTime = 0.2f;
  auto* wheel = boot.CreateGameObject("Wheel")->AddComponent<WheelSpy>();
  init->fortuneWheel = wheel;
  go->SetActive(true);
  engine.RunFrames(60);
  if (c.slowNetwork) {
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(wheel->shows, 0) << "offered before the date is known";
    time->loadedDateTime = day69;
    time->realTimeFromStartupToLoad = static_cast<float>(Time::RealtimeSinceStartup());
    time->isUpdateingTime = false;
    engine.RunFrames(5);
  }
  EXPECT_EQ(wheel->shows, c.offered ? 1 : 0) << c.name;
  // Restarts do not offer it again.
  Initializer::ReloadGameScene(SceneManager::GetSceneByName("JumperScene"));
  engine.RunFrames(90);
  EXPECT_EQ(wheel->shows, c.offered ? 1 : 0) << c.name;
  StillRun::startAtOnce = false;
  TweenManager::Main().KillAll();
  Application::SetSystemLanguageOverride(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Boot, WheelTest,
    ::testing::Values(WheelCase{"new day", true, false, true, false, true},
                      WheelCase{"tutorial not done", false, false, true, false, false},
                      WheelCase{"claimed today", true, true, true, false, false},
                      WheelCase{"date unknown", true, false, false, false, false},
                      WheelCase{"run started first", true, false, true, true, false},
                      WheelCase{"network slower than loading", true, false, true, false, true,
                                true}),
    [](const ::testing::TestParamInfo<WheelCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

}  // namespace

// A tap in the frame the menu first exists reaches it: the loading screen lets taps through from
// the frame the mode scene is loaded, before its fade starts.
TEST_F(BootTest, TheMenuTakesTapsFromTheFrameItsSceneExists) {
  Boot(true);
  for (int frame = 0; frame < 120 && !Mode(); ++frame) engine.RunFrames(1);
  ASSERT_NE(Mode(), nullptr);
  EXPECT_FALSE(Initializer::instance->initializationUI->BlocksRaycasts());
}
