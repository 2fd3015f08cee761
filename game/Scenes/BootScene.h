#pragma once
#include <vector>

#include "Managers/Managers.h"
#include "Scenes/ScreenFiles.h"

// Registers "BootScene": the scene that lives as long as the process. It holds the boot managers
// (BuildBootManagers), the shared popups, the ad view, the loading screen with its Initializer,
// and the fader over everything.
void RegisterBootScene();

// The boot scene's own screen files (alerts, level and promotion popups, leaderboard, consent
// form, ad view, loading screen, fader) with their tables' names.
std::vector<ScreenFiles::Screen> BootScreenFiles();

#include <optional>
#include <string>
#include <vector>

// What tests and benchmarks change about the boot scene. The game itself never sets these.
struct BootSceneOptions {
  // The sites the network clock asks (nullopt: its built-in list). An empty list leaves the
  // date unknown without any request.
  std::optional<std::vector<std::string>> timeSites;
  // The seasonal events manager knows no event, so no run is tied to the calendar (the
  // simulators stay the same whatever day they run on).
  bool withoutSeasonalEvents = false;
  // "yyyy-mm-dd": the seasonal events take this day as today and decide at once, without waiting
  // for the boot, and the network clock knows it (the simulators' --date). Empty: the network
  // clock's day, after the boot.
  std::string seasonalEventsDay;
  static BootSceneOptions& Current();
};

namespace qf {
class Scene;
}

// Adds to `scene` every manager that outlives a run, one of each: save, vault, time, services,
// ads, shop with its catalogue, audio, cards and seasonal events, and answers their context,
// which lives as long as `scene`. The boot scene calls it once per app life; a mode scene makes
// none of these and requires them (BootManagersExist). The managers wake with the scene, after
// the builder. No other boot managers may live meanwhile (a manager that finds one published
// removes itself, and the context would name it).
BootManagers& BuildBootManagers(qf::Scene& scene, const BootSceneOptions& options);

// The context of the boot managers BuildBootManagers made and that still live; nullptr before
// and after. Only scene builders look it up, to hand it to what they make.
BootManagers* LiveBootManagers();

// True when every boot manager is published; otherwise `missing` (if given) names the absent ones.
bool BootManagersExist(std::string* missing = nullptr);

// The scene that LoadModeSceneAlone builds the boot managers in.
inline constexpr const char* BootManagersSceneName = "BootManagers";

// Opens a mode scene without the boot component, for tools and tests: a scene holding only the
// boot managers (made active, as the boot scene is in the app), then `modeScene` additively. Both
// are built in the same end-of-frame flush, the managers first.
void LoadModeSceneAlone(const std::string& modeScene, const BootSceneOptions& options = {});
