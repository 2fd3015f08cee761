#pragma once
#include <string>

// Registers the builders of every scene of the game with the scene manager (idempotent).
void RegisterGameScenes();
// The scene the app opens at launch.
std::string FirstSceneName();
// Opens `name` as the app's only scene. A mode scene ("JumperScene", "DropperScene") opened
// this way gets the boot managers beside it first (LoadModeSceneAlone), with the boot options.
void OpenFirstScene(const std::string& name);
