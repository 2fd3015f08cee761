#include "Scenes/GameScenes.h"

#include "Scenes/BootScene.h"
#include "Scenes/DemoScene.h"
#include "Scenes/JumperScene.h"

void RegisterGameScenes() {
    RegisterDemoScene();
    RegisterBootScene();
    RegisterJumperScene();
}

std::string FirstSceneName() { return "BootScene"; }
