#include "Scenes/GameScenes.h"

#include "Scenes/BootScene.h"
#include "Scenes/JumperScene.h"

void RegisterGameScenes() {
    RegisterBootScene();
    RegisterJumperScene();
}

std::string FirstSceneName() { return "BootScene"; }
