/*
 * Boots the dropper mode for the tests built on it and hands them plain pointers to its manager,
 * player and camera, which belong to the scene and die with the engine. SetUp creates the engine
 * first, then registers and loads the scene and runs frames until both singletons exist. TearDown
 * also puts back the tilt and time scale, which are static and would leak into the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "Camera/DropperCameraMovement.h"
#include "Environment/Dropper/DropperPlatform.h"
#include "Managers/GameManagers/DropperGameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "Player/DropperPlayerController.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"

// The whole DropperScene, headless, on the simulated clock, with a fresh in-memory save and no
// network clock. The scene is up (first frames run) when a test body starts.
class DropperSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quiet = std::make_unique<qf::LogCapture>();
    qf::EngineOptions o;
    o.persistPreferences = false;
    // Read here, so a derived test has to change seed before SetUp runs.
    o.seed = seed;
    engine = std::make_unique<qf::Engine>(o);
    RegisterGameScenes();
    BootSceneOptions offline;
    offline.timeSites = std::vector<std::string>{};
    LoadModeSceneAlone("DropperScene", offline);
    ASSERT_TRUE(
        engine->RunUntil([] { return GameManager::instance && PlayerController::instance; }, 10));
    engine->RunFrames(2);
    // The singletons are held by their base types; the cast gives null if another mode's class is
    // up, and the asserts below stop the test.
    gm = dynamic_cast<DropperGameManager*>(GameManager::instance);
    player = dynamic_cast<DropperPlayerController*>(PlayerController::instance);
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(player, nullptr);
    camera = gm->dropperCamera.Get();
    ASSERT_NE(camera, nullptr);
  }
  void TearDown() override {
    qf::Input::ClearScriptedTilt();
    // Reset by hand while quiet still exists, so the log capture outlives the engine's shutdown.
    engine.reset();
    qf::Time::SetTimeScale(1.f);
  }

  qf::Rigidbody2D* Body() const { return player->rb.Get(); }
  void Frames(int n) { engine->RunFrames(n); }
  // A missing vault reads as 0 coins, so tests compare differences.
  int Coins() const {
    return VaultManager::instance ? VaultManager::instance->GetCurrency(Currency::coins) : 0;
  }
  float CameraY() const { return camera->transform().Position().y; }
  float LowerEdge() const { return gm->lowerCameraBound->transform.Position().y; }

  // A platform of the generator's templates at (x, y), Init-ed with `hole`.
  DropperPlatform* MakePlatform(float x, float y, float hole, bool moving = false) {
    qf::GameObject* g =
        qf::Instantiate(moving ? gm->movingPlatformPrefab : gm->staticPlatformPrefab, {x, y}, 0.f,
                        &gm->generationParent->transform);
    auto* p = g->GetComponent<DropperPlatform>();
    p->Init(nullptr, hole);
    return p;
  }

  uint64_t seed = 1;
  std::unique_ptr<qf::LogCapture> quiet;
  std::unique_ptr<qf::Engine> engine;
  DropperGameManager* gm = nullptr;
  DropperPlayerController* player = nullptr;
  DropperCameraMovement* camera = nullptr;
};
