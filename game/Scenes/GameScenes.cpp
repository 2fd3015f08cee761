#include "Scenes/GameScenes.h"

#include "Scenes/DemoScene.h"
#include "Scenes/JumperScene.h"

void RegisterGameScenes() {
    RegisterDemoScene();
    RegisterJumperScene();
}

// The run opens directly until the boot scene exists.
std::string FirstSceneName() { return "JumperScene"; }
