#pragma once
#include <string>

// Registers the builders of every scene of the game with the scene manager (idempotent).
void RegisterGameScenes();
// The scene the app opens at launch.
std::string FirstSceneName();
