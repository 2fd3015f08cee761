/*
 * Registers the boot, jumper and dropper scenes and opens a scene by name, sending the two mode
 * names through LoadModeSceneAlone and any other name through a plain single load.
 */
#include "Scenes/GameScenes.h"

#include "Scenes/BootScene.h"
#include "Scenes/DropperScene.h"
#include "Scenes/JumperScene.h"
#include "engine/core/SceneManager.h"

void RegisterGameScenes() {
  RegisterBootScene();
  RegisterJumperScene();
  RegisterDropperScene();
}

std::string FirstSceneName() { return "BootScene"; }

void OpenFirstScene(const std::string& name) {
  if (name == "JumperScene" || name == "DropperScene")
    LoadModeSceneAlone(name, BootSceneOptions::Current());
  else
    qf::SceneManager::LoadSceneAsync(name, qf::LoadSceneMode::Single);
}
