#include "_Base/Initializer.h"
#include "_Base/SingleInstance.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/Managers.h"
#include "Managers/SaveManager.h"
#include "Managers/TimeManager.h"
#include "Services/AdManager.h"
#include "Services/ServicesManager.h"
#include "UI/Misc/SimplePopupUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

Initializer* Initializer::instance = nullptr;

Initializer::Managers Initializer::Managers::Of(const BootManagers& m) {
  return {&m.save, &m.time, &m.services, &m.ads, m.links};
}

void Initializer::Awake() {
  if (!ClaimInstance(instance, this)) return;
  // A boot discards every scene: no change of the one before it is still under way.
  sceneChangeUnderWay = false;
  Application::SetTargetFrameRate(60);
  Application::SetVSyncCount(0);
  Application::SetNeverSleep(true);
  StartRoutine(Load());
}

void Initializer::OnDestroy() { ReleaseInstance(instance, this); }

std::string Initializer::GetSceneName(GameMode mode) {
  Initializer* self = instance;
  switch (mode) {
    case GameMode::jumper:
      return self ? self->jumperSceneName : "JumperScene";
    case GameMode::dropper:
      return self ? self->dropperSceneName : "DropperScene";
  }
  return "";
}

float Initializer::Readiness(bool localizationReady) const {
  float readiness = 0.2f;
  if (managers.time && managers.time->initilized) readiness += 0.2f;
  if (managers.services && managers.services->initilized) readiness += 0.2f;
  if (managers.ads && managers.ads->initializedFactor == 1.f) readiness += 0.2f;
  if (localizationReady) readiness += 0.2f;
  return readiness;
}

float Initializer::Progress(float readiness, float timer, float maxTime) {
  const float p = maxTime > 0.f ? readiness + (1.f - readiness) * timer / maxTime : 1.f;
  return std::clamp(p, 0.f, 1.f);
}

std::string Initializer::ProgressLabel(float progress) {
  return std::to_string(static_cast<int>(progress * 100.f)) + "%";
}

void Initializer::ShowProgress(float progress) {
  if (Image* fill = loadingBarFill.Get()) fill->SetFillAmount(progress);
  if (Text* label = loadingText.Get()) label->SetText(ProgressLabel(progress));
}

void Initializer::PaceWhileTheClockAsks() const {
  const Engine* engine = Engine::Get();
  if (!engine || !engine->Options().simulatedClock) return;
  const TimeManager* time = managers.time;
  const bool clockAsks = time && time->isUpdateingTime && !time->initilized;
  const bool serverAsks =
      !Services::Config().remote.empty() && managers.services && !managers.services->initilized;
  if (!clockAsks && !serverAsks) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(Time::DeltaTime()));
}

Routine Initializer::Load() {
  const unsigned boot = reloads;
  StartRoutine(InitLocalization());
  const GameMode mode = managers.save ? managers.save->LastOpenedGameMode() : GameMode::jumper;
  if (Image* picture = loadingScreenImage.Get())
    picture->SetSprite(mode == GameMode::jumper ? jumperLoadingScreen : dropperLoadingScreen);

  float timer = 0.f;
  while (timer < maxLoadingTime) {
    const float progress = Progress(Readiness(localizationInitialized), timer, maxLoadingTime);
    ShowProgress(progress);
    if (progress == 1.f) break;
    timer += Time::DeltaTime();
    PaceWhileTheClockAsks();
    co_await NextFrame();
  }
  if (Image* fill = loadingBarFill.Get()) fill->SetFillAmount(1.f);
  if (Text* label = loadingText.Get()) label->SetText("100%");
  // The services that end the loading may have asked for a reload in this very frame (a restored
  // cloud save): the mode scene belongs to the new boot then, not to this one.
  if (reloads != boot) co_return;

  std::string sceneName = GetSceneName(mode);
  if (!SceneManager::HasScene(sceneName)) {
    // A save from a build with more modes (or a damaged value) must not leave the player on
    // the loading screen for good.
    Log::Error("No scene for the last opened mode; opening " + jumperSceneName);
    sceneName = jumperSceneName;
  }
  // The menu beneath takes taps from the frame it exists: the scene's load completes before this
  // routine resumes, and a tap in between must not land on the loading screen.
  if (CanvasGroup* screen = initializationUI.Get()) screen->SetBlocksRaycasts(false);
  AsyncOperationPtr load = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
  if (load) co_await Await(load);

  if (CanvasGroup* screen = initializationUI.Get()) {
    // Real time: a run started and paused within the fade stops the game time, and the loading
    // screen must not stay over the pause screen.
    Ref<GameObject> screenObject(screen->gameObject());
    Tweens::Fade(screen, 0.f, 0.5f)->SetRealTime().OnComplete([screenObject] {
      if (GameObject* g = screenObject.Get()) g->SetActive(false);
    });
  }
  initialized = true;
  StartRoutine(ShowFortuneWheel());
}

Routine Initializer::InitLocalization() {
  co_await Await(LocalizationSettings::InitializationOperation());
  co_await NextFrame();
  const bool english = managers.save && managers.save->IsLanguageEnglish();
  LocalizationSettings::SetSelectedLocale(english ? 1 : 0);
  localizationInitialized = true;
}

Routine Initializer::ShowFortuneWheel() {
  TimeManager* time = managers.time;
  if (time) co_await time->UpdateCurrentDateTime();
  // With a pass already running (the time manager's own when the network is slower than the
  // loading bar, or a screen's) the update above ends at once with the date still unknown: the
  // day is only known once that pass has answered.
  WaitUntil passDone([time] { return !time || !time->isUpdateingTime; });
  co_await passDone;
  if (time && time->loadedDateTime != DateTimeMinValue) co_await time->UpdateCurrentDateTime();
  const BootLinks& links = *managers.links;
  WaitUntil runManager([&links] { return links.run != nullptr; });
  co_await runManager;
  if (!links.run || links.run->Started()) co_return;
  SaveManager* save = managers.save;
  if (!time || !save) co_return;
  const int day = time->GetCurrentYearDay();
  if (day != -1 && day != save->DailyRewardClaimDay() && save->TutorialDone())
    if (SimplePopupUI* wheel = fortuneWheel.Get()) wheel->Show();
}

void Initializer::SetFaderCover(bool covering) {
  // A transparent fader must not catch taps meant for the screens beneath.
  if (instance)
    if (Image* f = instance->fader.Get()) f->SetRaycastTarget(covering);
}

bool Initializer::BeginSceneChange() {
  if (ReloadUnderWay()) {
    Log::Info("The app is reloading; the request to change the scene is ignored");
    return false;
  }
  if (sceneChangeUnderWay) {
    Log::Info(
        "A scene change is already under way; the request to change the scene again is ignored");
    return false;
  }
  sceneChangeUnderWay = true;
  return true;
}

void Initializer::ReplaceGameScene(Scene* currentScene, const std::string& newSceneName) {
  Initializer* self = instance;
  if (!currentScene) return;
  if (!BeginSceneChange()) return;
  const std::string currentName = currentScene->Name();
  const unsigned boot = reloads;
  auto unloadAndLoad = [currentName, newSceneName, boot] {
    if (reloads != boot) return;
    AsyncOperationPtr unload = SceneManager::UnloadSceneAsync(currentName);
    unload->completed.Add([newSceneName, boot] {
      if (reloads != boot) return;
      // The run that may have been paused is gone; the new scene starts at normal speed.
      Time::SetTimeScale(1.f);
      AsyncOperationPtr load = SceneManager::LoadSceneAsync(newSceneName, LoadSceneMode::Additive);
      if (load) {
        load->completed.Add([boot] {
          if (reloads == boot) sceneChangeUnderWay = false;
        });
      } else {
        sceneChangeUnderWay = false;
      }
      if (instance)
        if (Image* f = instance->fader.Get()) f->SetAlpha(0.f);
      SetFaderCover(false);
    });
  };
  Image* f = self ? self->fader.Get() : nullptr;
  if (!f) {
    // Without the boot scene (a mode scene opened on its own) the change happens uncovered.
    unloadAndLoad();
    return;
  }
  SetFaderCover(true);
  // Real time: a restart asked for from the pause screen runs while the game time stands still.
  Tweens::Fade(f, 1.f, 0.5f)->SetRealTime().OnComplete(unloadAndLoad);
}

void Initializer::ReloadGameScene(Scene* currentScene) {
  if (!currentScene) return;
  ReplaceGameScene(currentScene, currentScene->Name());
}

void Initializer::LoadDifferentGameMode(GameMode mode, Scene* currentScene, SaveManager& save) {
  // An ignored switch is not recorded: the next boot must open the scene that stays loaded.
  const bool ignored = sceneChangeUnderWay || ReloadUnderWay();
  ReplaceGameScene(currentScene, GetSceneName(mode));
  if (ignored) return;
  save.SetLastOpenedGameMode(mode);
}

bool Initializer::ReloadUnderWay() {
  const AsyncOperationPtr pending = reload.lock();
  return pending && !pending->IsDone();
}

void Initializer::ReloadApp() {
  if (ReloadUnderWay()) {
    Log::Info("The app is already reloading; the request to reload it again is ignored");
    return;
  }
  Scene* active = SceneManager::GetActiveScene();
  if (!active) return;
  AsyncOperationPtr load = SceneManager::LoadSceneAsync(active->Name(), LoadSceneMode::Single);
  if (!load) return;
  ++reloads;
  reload = load;
  // Every scene went with the reload, so no change of the old boot is under way any more (also
  // where the boot scene has no Initializer to say so when it wakes).
  load->completed.Add([] { sceneChangeUnderWay = false; });
}
