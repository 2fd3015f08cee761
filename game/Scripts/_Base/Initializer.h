#pragma once
#include <memory>
#include <string>
#include <utility>

#include "Managers/Managers.h"
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace qf {
class CanvasGroup;
class Image;
class Scene;
class Text;
}  // namespace qf
class SimplePopupUI;
class SaveManager;
class TimeManager;
class ServicesManager;
class AdManager;

// Starts the app and owns every later scene change. Lives in the boot scene, which stays loaded
// for the whole process beside exactly one mode scene ("JumperScene" or "DropperScene").
//
// At creation: 60 frames per second, no vertical sync, the screen never sleeps; then the loading
// screen runs until the network clock, game services, ads and localisation report ready (at most
// maxLoadingTime seconds of frame time), the last opened mode's scene loads additively (taps
// reach it from then on), the loading screen fades out and, when the player sits on the menu, the
// daily fortune wheel is offered once per boot.
class Initializer : public qf::Component {
 public:
  // The managers the boot works through, made before it and outliving it. The boot scene hands
  // over its whole context (Of); a boot built in part names only what it has: the loading then
  // counts only the services given as ready, and without a save the mode is jumper and the
  // language the first locale. `links` tells the fortune wheel when the mode scene's run manager
  // is there.
  struct Managers {
    SaveManager* save = nullptr;
    TimeManager* time = nullptr;
    ServicesManager* services = nullptr;
    AdManager* ads = nullptr;
    std::shared_ptr<const BootLinks> links = std::make_shared<const BootLinks>();  // never null
    static Managers Of(const BootManagers& managers);
  };
  explicit Initializer(Managers managers) : managers(std::move(managers)) {}

  static Initializer* instance;

  float maxLoadingTime = 10.f;
  std::string jumperSceneName = "JumperScene";
  qf::SpritePtr jumperLoadingScreen;
  std::string dropperSceneName = "DropperScene";
  qf::SpritePtr dropperLoadingScreen;
  qf::Ref<qf::CanvasGroup> initializationUI;  // the whole loading screen
  qf::Ref<qf::Image> loadingScreenImage;
  qf::Ref<qf::Text> loadingText;
  qf::Ref<qf::Image> loadingBarFill;
  qf::Ref<SimplePopupUI> fortuneWheel;
  qf::Ref<qf::Image> fader;  // covers both scenes; alpha 0 at rest
  bool localizationInitialized = false;

  // The first mode scene has finished loading. Never cleared while the process lives.
  static bool Initialized() { return initialized; }

  // The scene of `mode`; empty for a value that is neither mode.
  static std::string GetSceneName(GameMode mode);
  // Behind the fader: unloads currentScene, then loads newSceneName additively. currentScene is
  // always the mode scene, never the boot scene. One change at a time: a request made while
  // another change is under way (from the request until the new scene has loaded) is ignored
  // with a line in the log. The fade counts real time, so a change asked for while the game time
  // is frozen still happens; once the old scene is gone the time scale is set back to 1.
  static void ReplaceGameScene(qf::Scene* currentScene, const std::string& newSceneName);
  static bool SceneChangeUnderWay() { return sceneChangeUnderWay; }
  // A restart: the mode scene is replaced by a fresh one of the same name.
  static void ReloadGameScene(qf::Scene* currentScene);
  // A mode switch; the new mode is recorded in `save` at once, so the next boot opens it even if
  // the app closes during the fade. Ignored, and not recorded, while another scene change or a
  // reload is under way.
  static void LoadDifferentGameMode(GameMode mode, qf::Scene* currentScene, SaveManager& save);
  // Loads the boot scene again in single mode: every scene goes and the app boots afresh. From
  // the request on, nothing the old boot has queued or is about to queue runs: its loading ends
  // without loading a mode scene and the steps of a scene change under way are dropped, so the
  // new boot holds exactly one mode scene, its own. A second request before the first one is
  // carried out is ignored with a line in the log.
  static void ReloadApp();
  // A ReloadApp was asked for and has not been carried out yet.
  static bool ReloadUnderWay();

  // The routines of the boot, public for tests. Load starts at creation.
  qf::Routine Load();
  qf::Routine InitLocalization();
  qf::Routine ShowFortuneWheel();

  // Readiness of the four start-up services plus the fixed first share (0.2 .. 1.0).
  float Readiness(bool localizationReady) const;
  // On a simulated clock (headless runs) frames outrun a network answer: while the network
  // clock's first pass still asks, or the game services' start-up on a services server
  // (`remote=`) has not finished, each loading frame also lasts its frame time on the wall, so
  // the loading's limit means what it means on a device. Nothing on a real clock.
  void PaceWhileTheClockAsks() const;
  // The bar's progress after `timer` seconds at `readiness`, clamped to 0..1.
  static float Progress(float readiness, float timer, float maxLoadingTime);
  // The percentage label of a progress value: truncated, followed by "%".
  static std::string ProgressLabel(float progress);

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowProgress(float progress);
  static void SetFaderCover(bool covering);
  static bool BeginSceneChange();
  const Managers managers;
  static inline bool initialized = false;
  static inline bool sceneChangeUnderWay = false;
  // Accepted ReloadApp requests of the process. A step queued by a boot carries the count of its
  // time and does nothing once the count has moved on.
  static inline unsigned reloads = 0;
  static inline std::weak_ptr<qf::AsyncOperation> reload;  // the pending reload, if any
};
