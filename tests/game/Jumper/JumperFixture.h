#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/GameManagers/JumperGameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "Player/JumperPlayerController.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "Scenes/RunKit.h"
#include "Services/AdManager.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/RespawnUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"

// The whole JumperScene, headless, on the simulated clock, with a fresh in-memory save and no
// network clock. The scene is up (first frames run) when a test body starts.
class JumperSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quiet = std::make_unique<qf::LogCapture>();
    qf::EngineOptions o;
    o.persistPreferences = false;
    o.seed = seed;
    engine = std::make_unique<qf::Engine>(o);
    RegisterGameScenes();
    BeforeSceneLoad();
    BootSceneOptions offline;
    offline.timeSites = std::vector<std::string>{};
    LoadModeSceneAlone("JumperScene", offline);
    ASSERT_TRUE(
        engine->RunUntil([] { return GameManager::instance && PlayerController::instance; }, 10));
    engine->RunFrames(2);
    // The ad network answers on later frames: the respawn ad is loaded before a run starts.
    ASSERT_TRUE(engine->RunUntil([] { return AdManager::Initialized(); }, 30));
    gm = dynamic_cast<JumperGameManager*>(GameManager::instance);
    player = dynamic_cast<JumperPlayerController*>(PlayerController::instance);
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override {
    qf::Input::ClearScriptedTilt();
    engine.reset();
    qf::Time::SetTimeScale(1.f);
  }

  // Runs once the engine exists, before the scene loads (e.g. to store a save first).
  virtual void BeforeSceneLoad() {}

  qf::Rigidbody2D* Body() const { return player->rb.Get(); }
  // What the scene's templates hand the objects they make, for templates a test instantiates.
  RunKit Run() const { return RunKit{*LiveBootManagers(), *QuestManager::instance, *player}; }
  void Frames(int n) { engine->RunFrames(n); }

  uint64_t seed = 1;
  std::unique_ptr<qf::LogCapture> quiet;
  std::unique_ptr<qf::Engine> engine;
  JumperGameManager* gm = nullptr;
  JumperPlayerController* player = nullptr;
};
