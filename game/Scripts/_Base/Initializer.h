#pragma once
#include "engine/core/Scene.h"

// The scene flow as a run reaches it.
class Initializer {
public:
    // Replaces the mode scene by a fresh one of the same name (a restart).
    static void ReloadGameScene(qf::Scene* currentScene);
};
