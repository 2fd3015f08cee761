#pragma once

// The "JumperScene" builder: camera rig with its four edge markers, the gas, the starting
// scenery with the hidden cat, the generator with every template, the character, the run screens
// and, until a boot scene holds them, the app's managers (save, vault, shop, audio, ads, time…),
// made only when none exists yet.
struct JumperSceneSettings {
    // Ask the network clock for the date (off for offline runs: no keys are placed then).
    bool networkTime = true;
};

void RegisterJumperScene();
JumperSceneSettings& JumperSettings();
