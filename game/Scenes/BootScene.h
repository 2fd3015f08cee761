#pragma once

// Registers "BootScene": the scene that lives as long as the process. It holds the save, vault,
// time, services, ads, shop and audio managers, the shared popups, the ad view, the loading
// screen with its Initializer, and the fader over everything.
void RegisterBootScene();
