#include "Autoplay/DropperSimulation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Autoplay/DropperAutopilot.h"
#include "Autoplay/QuestTally.h"
#include "Camera/DropperCameraMovement.h"
#include "Environment/PickUp.h"
#include "Managers/Game Managers/DropperGameManager.h"
#include "Managers/VaultManager.h"
#include "Player/DropperPlayerController.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "UI/Game/DeathUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

using namespace qf;
using nlohmann::ordered_json;

namespace {
BootSceneOptions OfflineBoot() {
  BootSceneOptions options;
  options.timeSites = std::vector<std::string>{};
  return options;
}

float HeightOf(const Ref<GameObject>& g) {
  GameObject* o = g.Get();
  return o ? o->transform.Position().y : 0.f;
}
}  // namespace

DropperSimulation::Run DropperSimulation::PlayOne(uint64_t seed, const Options& options) {
  Run run;
  run.seed = seed;
  Log::SetEcho(false);
  Log::Sink previous = Log::SetSink([](const Log::Line& line) {
    if (line.error) fprintf(stderr, "%s\n", line.text.c_str());
  });
  {
    EngineOptions eo;
    eo.headless = true;
    eo.seed = seed;
    eo.persistPreferences = false;
    Engine engine(eo);
    RegisterGameScenes();
    QuestTally quests;
    quests.Begin(options.save);
    LoadModeSceneAlone("DropperScene", OfflineBoot());

    DropperAutopilot autopilot;
    autopilot.Install();

    ListenerId pickupListener = PickUp::OnPickUpConsumed.Add(
        [&run](PickUp& p) { ++run.pickups[PickUpTypeName(p.pickUpType)]; });
    int beeKills = 0, beeHits = 0, holesMax = 0;
    ListenerId killListener =
        PlayerController::OnBeeKilled.Add([&beeKills](PlayerController&) { ++beeKills; });
    ListenerId hitListener =
        PlayerController::OnBeeHit.Add([&beeHits](PlayerController&) { ++beeHits; });
    ListenerId holeListener = DropperPlayerController::OnHolePassed.Add(
        [&holesMax](int inRow) { holesMax = std::max(holesMax, inRow); });
    DropperGameManager* hooked = nullptr;
    ListenerId pieceListener = 0;
    int64_t frame = 0;
    int64_t startFrame = -1;
    double startTime = 0.0;
    std::ostream* trace = options.trace;

    for (;;) {
      engine.Frame();
      ++frame;
      quests.Frame();
      auto* gm = dynamic_cast<DropperGameManager*>(GameManager::instance);
      if (gm && gm != hooked) {
        hooked = gm;
        if (trace)
          pieceListener =
              gm->OnPieceGenerated.Add(gm, [&, trace](const DropperGameManager::GeneratedPiece& p) {
                ordered_json j;
                j["run"] = options.runIndex;
                j["frame"] = frame + 1;
                j["piece"] = DropperGameManager::PlatformTypeName(p.kind);
                j["frontierBefore"] = p.frontierBefore;
                j["gap"] = p.gap;
                j["sector"] = static_cast<int>(p.sector);
                j["x"] = p.x;
                j["hole"] = p.hole;
                j["bee"] = p.bee;
                j["blocker"] = p.blocker;
                if (p.hasPickUp)
                  j["pickup"] = PickUpTypeName(p.pickUp);
                else
                  j["pickup"] = nullptr;
                j["key"] = p.key;
                j["token"] = p.token;
                j["coins"] = p.coins;
                j["bigCoins"] = p.bigCoins;
                *trace << j.dump() << '\n';
              });
      }
      if (!gm) {
        if (frame > 600) break;
        continue;
      }
      if (gm->Started() && startFrame < 0) {
        startFrame = frame - 1;
        startTime = Time::GameTime() - Time::DeltaTime();
      }
      auto* player = dynamic_cast<DropperPlayerController*>(PlayerController::instance);
      if (trace) {
        ordered_json j;
        j["run"] = options.runIndex;
        j["frame"] = frame;
        j["t"] = Time::GameTime();
        j["score"] = gm->Score();
        Vector2 p = player ? player->transform().Position() : Vector2{};
        j["playerX"] = p.x;
        j["playerY"] = p.y;
        j["vy"] = player && player->rb ? player->rb->Velocity().y : 0.f;
        j["cameraY"] = gm->dropperCamera ? gm->dropperCamera->transform().Position().y : 0.f;
        j["lowerEdge"] = HeightOf(gm->lowerCameraBound);
        j["upperEdge"] = HeightOf(gm->upperCameraBound);
        j["speed"] = gm->speed;
        j["gameSpeedFactor"] = gm->gameSpeedFactor;
        j["lastPlatformHeight"] = gm->lastPlatformHeight;
        j["queue"] = gm->generatedObjects.size();
        j["invincible"] = player ? player->invincible : false;
        j["skippedInRow"] = player ? player->platformsSkippedInRow : 0;
        *trace << j.dump() << '\n';
      }
      if (startFrame < 0) {
        if (frame > 600) break;
        continue;
      }
      run.maxSector = std::max(run.maxSector, static_cast<int>(gm->GetCurrentSector()));
      run.liveObjectsPeak = std::max(run.liveObjectsPeak, static_cast<int>(Object::LiveCount()));
      double seconds = Time::GameTime() - startTime;
      bool over = gm->dead && gm->deathUI && gm->deathUI->Showing();
      if (over || seconds >= options.maxSeconds) {
        run.death = over ? "hazard" : "timeout";
        run.score = gm->Score();
        run.coins = VaultManager::instance ? VaultManager::instance->SessionCoins() : 0;
        run.seconds = seconds;
        run.frames = frame - startFrame;
        run.beeKills = beeKills;
        run.beeHits = beeHits;
        run.holesSkippedMax = holesMax;
        break;
      }
    }
    PickUp::OnPickUpConsumed.Remove(pickupListener);
    PlayerController::OnBeeKilled.Remove(killListener);
    PlayerController::OnBeeHit.Remove(hitListener);
    DropperPlayerController::OnHolePassed.Remove(holeListener);
    if (hooked && pieceListener && GameManager::instance == hooked)
      hooked->OnPieceGenerated.Remove(pieceListener);
    autopilot.Uninstall();
    if (run.death.empty()) run.death = "timeout";
    quests.Finish(GameMode::dropper);
    run.questsCompleted = quests.completed;
    run.questLevel = quests.level;
    run.save = quests.save;
  }
  Log::SetSink(previous);
  Log::SetEcho(true);
  return run;
}

struct DropperSimulation::Endless::Impl {
  std::unique_ptr<Engine> engine;
  DropperAutopilot autopilot{[] {
    DropperAutopilot::Policy p;
    p.acceptRespawn = true;
    p.respawnDelayFrames = 2;
    return p;
  }()};
  Log::Sink previous;
};

DropperSimulation::Endless::Endless(uint64_t seed) : impl(new Impl) {
  Log::SetEcho(false);
  impl->previous = Log::SetSink([](const Log::Line& line) {
    if (line.error) fprintf(stderr, "%s\n", line.text.c_str());
  });
  EngineOptions eo;
  eo.headless = true;
  eo.seed = seed;
  eo.persistPreferences = false;
  impl->engine = std::make_unique<Engine>(eo);
  RegisterGameScenes();
  LoadModeSceneAlone("DropperScene", OfflineBoot());
  impl->autopilot.Install();
}

DropperSimulation::Endless::~Endless() {
  impl->autopilot.Uninstall();
  impl->engine.reset();
  Log::SetSink(impl->previous);
  Log::SetEcho(true);
  delete impl;
}

bool DropperSimulation::Endless::Frames(int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    impl->engine->Frame();
    ++frames;
    if (GameManager* gm = GameManager::instance) gm->canRespawn = true;
  }
  return GameManager::instance != nullptr;
}

int DropperSimulation::Endless::Score() const {
  return GameManager::instance ? GameManager::instance->Score() : 0;
}
