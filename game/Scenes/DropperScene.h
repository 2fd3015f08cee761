#pragma once

// The "DropperScene" builder: camera rig with its four edge markers, the gas waiting above the
// view and the catcher below it, the starting platform and the cat on its little platform, the
// generator with every template, the character, the quest manager and the run screens. The boot
// managers must exist already (the boot scene, or LoadModeSceneAlone).
void RegisterDropperScene();
