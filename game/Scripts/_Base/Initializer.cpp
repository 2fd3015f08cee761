#include "_Base/Initializer.h"

#include "engine/core/SceneManager.h"

void Initializer::ReloadGameScene(qf::Scene* currentScene) {
    if (!currentScene) return;
    qf::SceneManager::ReloadSceneAsync(currentScene->Name());
}
