#pragma once

// The "JumperScene" builder: camera rig with its four edge markers, the gas, the starting
// scenery with the hidden cat, the generator with every template, the character, the quest
// manager and the run screens. The boot managers must exist already (the boot scene, or
// LoadModeSceneAlone); without them the scene fails to build.
void RegisterJumperScene();
