#include "Scenes/GameScenes.h"

#include "Scenes/DemoScene.h"

void RegisterGameScenes() { RegisterDemoScene(); }

std::string FirstSceneName() { return "DemoScene"; }
