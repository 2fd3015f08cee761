#pragma once

// Registers "BootScene": the scene that lives as long as the process. It holds the save, vault,
// time, services, ads, shop and audio managers, the shared popups, the ad view, the loading
// screen with its Initializer, and the fader over everything.
void RegisterBootScene();

#include <optional>
#include <string>
#include <vector>

// What tests and benchmarks change about the boot scene. The game itself never sets these.
struct BootSceneOptions {
    // The sites the network clock asks (nullopt: its built-in list). An empty list leaves the
    // date unknown without any request.
    std::optional<std::vector<std::string>> timeSites;
    static BootSceneOptions& Current();
};
