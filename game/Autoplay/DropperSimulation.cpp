/*
 * Plays the dropper mode with the autopilot at the tilt and gathers the results. PlayOne starts an
 * engine for one seed, hooks listeners, hands two callbacks to the shared play loop, then unhooks
 * and copies the outcome into a Run. With a trace stream it also writes one JSON object per line
 * for generated pieces and frames. Endless wraps the shared endless core for callers that step the
 * frames themselves.
 */
#include "Autoplay/DropperSimulation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Autoplay/DropperAutopilot.h"
#include "Autoplay/QuestTally.h"
#include "Autoplay/SimulationKit.h"
#include "Camera/DropperCameraMovement.h"
#include "Environment/PickUp.h"
#include "Managers/GameManagers/DropperGameManager.h"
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
// An empty reference reads as height 0, so a trace line keeps its fields when a bound is missing.
float HeightOf(const Ref<GameObject>& g) {
  GameObject* o = g.Get();
  return o ? o->transform.Position().y : 0.f;
}
}  // namespace

DropperSimulation::Run DropperSimulation::PlayOne(uint64_t seed, const Options& options) {
  Run run;
  run.seed = seed;
  SimulationKit::QuietLog quiet;
  {
    // This block's locals are destroyed in reverse order, the autopilot before the engine and the
    // engine before the tally. The quiet log sits outside, so it still covers the engine's
    // teardown.
    QuestTally quests;
    std::unique_ptr<Engine> engine =
        SimulationKit::StartMode(seed, "DropperScene", options.save, options.date);
    DropperAutopilot autopilot;
    autopilot.Install();
    // Bees met before the run ends (the result is read when it ends, as the score is).
    SimulationKit::Tally tally;
    int holesMax = 0;
    // The event belongs to the class, not to one player, and the lambda refers to a local, so it
    // must be removed before this block ends. Counts of 1, 2, 3, 1 leave a maximum of 3.
    ListenerId holeListener = DropperPlayerController::OnHolePassed.Add(
        [&holesMax](int inRow) { holesMax = std::max(holesMax, inRow); });
    DropperGameManager* hooked = nullptr;
    ListenerId pieceListener = 0;
    int64_t frame = 0;
    std::ostream* trace = options.trace;
    auto onManager = [&](DropperGameManager& gm) {
      hooked = &gm;
      if (!trace) return;
      // Hooked only when tracing; otherwise the id stays 0, which the cleanup below tests.
      pieceListener =
          gm.OnPieceGenerated.Add(&gm, [&, trace](const DropperGameManager::GeneratedPiece& p) {
            ordered_json j = SimulationKit::BeginPieceLine(
                options.runIndex, frame + 1, p, DropperGameManager::PlatformTypeName(p.kind));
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
    };
    auto onFrame = [&](DropperGameManager& manager) {
      // Counted before the trace check, so quest progress doesn't depend on tracing.
      quests.Frame();
      if (!trace) return;
      DropperGameManager* gm = &manager;
      auto* player = dynamic_cast<DropperPlayerController*>(PlayerController::instance);
      // The JSON keeps insertion order, so the order of these statements is the order of the
      // fields in the output.
      ordered_json j = SimulationKit::BeginFrameLine(options.runIndex, frame, *gm, player);
      j["cameraY"] = gm->dropperCamera ? gm->dropperCamera->transform().Position().y : 0.f;
      j["lowerEdge"] = HeightOf(gm->lowerCameraBound);
      j["upperEdge"] = HeightOf(gm->upperCameraBound);
      j["speed"] = gm->speed;
      j["gameSpeedFactor"] = gm->gameSpeedFactor;
      j["lastPlatformHeight"] = gm->lastPlatformHeight;
      SimulationKit::EndFrameLine(j, *gm, player);
      j["skippedInRow"] = player ? player->platformsSkippedInRow : 0;
      *trace << j.dump() << '\n';
    };
    SimulationKit::RunMeter meter(true, options.timeline);
    const SimulationKit::Outcome out = SimulationKit::Play<DropperGameManager>(
        *engine, options.maxSeconds, frame, onManager, onFrame, &meter);
    SimulationKit::Fill(run, out, tally);
    meter.Fill(run, out);
    // A run that did not end leaves this field at its initial value.
    if (out.ended) run.holesSkippedMax = holesMax;
    DropperPlayerController::OnHolePassed.Remove(holeListener);
    // The manager may be gone by now, so the pointer is only compared with the current instance
    // and used if they match.
    if (hooked && pieceListener && GameManager::instance == hooked)
      hooked->OnPieceGenerated.Remove(pieceListener);
    autopilot.Uninstall();
    // Finish comes before the reads below, so they see the tally as it leaves it.
    quests.Finish(GameMode::dropper);
    run.questsCompleted = quests.completed;
    run.questLevel = quests.level;
    run.save = quests.save;
  }
  return run;
}

struct DropperSimulation::Endless::Impl {
  SimulationKit::Endless core;
};

// Unlike PlayOne, which uses the default policy, this hands the core an autopilot with the endless
// policy and gives up its ownership.
DropperSimulation::Endless::Endless(uint64_t seed)
    : impl(new Impl{SimulationKit::Endless(
          seed, "DropperScene",
          std::make_unique<DropperAutopilot>(SimulationKit::EndlessPolicy()))}) {}

// Defined here because Impl is complete only in this file, so delete can run the core's
// destructor.
DropperSimulation::Endless::~Endless() { delete impl; }

// The count grows by the number of frames asked for, before the core runs them.
bool DropperSimulation::Endless::Frames(int64_t n) {
  frames += n;
  return impl->core.Frames(n);
}

int DropperSimulation::Endless::Score() const { return impl->core.Score(); }
