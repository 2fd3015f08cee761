#include "Scenes/GameScenes.h"

#include "Scenes/BootScene.h"
#include "Scenes/DemoScene.h"

void RegisterGameScenes() {
    RegisterDemoScene();
    RegisterBootScene();
}

std::string FirstSceneName() { return "BootScene"; }
