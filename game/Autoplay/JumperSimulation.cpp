/*
 * Plays the jumper scene without a screen by putting the autopilot on a headless engine and
 * letting SimulationKit::Play drive the frames. Listeners and tallies gather what happens while
 * the engine lives, and the results are copied out before it goes. With a trace stream set, pieces
 * and frames are also written as JSON lines. The endless variant hands seed and pilot to
 * SimulationKit::Endless and itself keeps only a frame count.
 */
#include "Autoplay/JumperSimulation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

#include "Autoplay/JumperAutopilot.h"
#include "Autoplay/QuestTally.h"
#include "Autoplay/SimulationKit.h"
#include "Environment/PickUp.h"
#include "Managers/GameManagers/JumperGameManager.h"
#include "Managers/VaultManager.h"
#include "Player/JumperPlayerController.h"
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

JumperSimulation::Run JumperSimulation::PlayOne(uint64_t seed, const Options& options) {
  Run run;
  run.seed = seed;
  SimulationKit::QuietLog quiet;
  {
    // Declared before the engine, so it is destroyed after it; its destructor checks
    // QuestManager::instance before touching the manager it had hooked.
    QuestTally quests;
    std::unique_ptr<Engine> engine =
        SimulationKit::StartMode(seed, "JumperScene", options.save, options.date);
    JumperAutopilot autopilot;
    autopilot.Install();
    // Bees met before the run ends (the result is read when it ends, as the score is).
    SimulationKit::Tally tally;
    JumperGameManager* hooked = nullptr;
    ListenerId pieceListener = 0;
    int64_t frame = 0;
    std::ostream* trace = options.trace;
    auto onManager = [&](JumperGameManager& gm) {
      hooked = &gm;
      if (!trace) return;
      // Pieces are made inside engine.Frame(), before Play raises the counter. During the tenth
      // call frame is still 9, so frame + 1 writes 10, the number that frame's own line carries.
      pieceListener =
          gm.OnPieceGenerated.Add(&gm, [&, trace](const JumperGameManager::GeneratedPiece& p) {
            ordered_json j = SimulationKit::BeginPieceLine(
                options.runIndex, frame + 1, p, JumperGameManager::PieceKindName(p.kind));
            if (p.hasPickUp)
              j["pickup"] = PickUpTypeName(p.pickUp);
            else
              j["pickup"] = nullptr;
            *trace << j.dump() << '\n';
          });
    };
    auto onFrame = [&](JumperGameManager& manager) {
      quests.Frame();
      if (!trace) return;
      JumperGameManager* gm = &manager;
      auto* player = dynamic_cast<JumperPlayerController*>(PlayerController::instance);
      ordered_json j = SimulationKit::BeginFrameLine(options.runIndex, frame, *gm, player);
      j["gasY"] = gm->gas ? gm->gas->transform.Position().y : 0.f;
      j["gasSpeed"] = gm->gasSpeed;
      j["lowerEdge"] = gm->lowerCameraBound ? gm->lowerCameraBound->transform.Position().y : 0.f;
      j["upperEdge"] = gm->upperCameraBound ? gm->upperCameraBound->transform.Position().y : 0.f;
      j["frontier"] = gm->lastPlatformHeight;
      SimulationKit::EndFrameLine(j, *gm, player);
      *trace << j.dump() << '\n';
    };
    SimulationKit::RunMeter meter(false, options.timeline);
    const SimulationKit::Outcome out = SimulationKit::Play<JumperGameManager>(
        *engine, options.maxSeconds, frame, onManager, onFrame, &meter);
    SimulationKit::Fill(run, out, tally);
    meter.Fill(run, out);
    // The listener refers to locals of this function, so it has to go before they do; a manager
    // that is no longer the current one is not touched.
    if (hooked && pieceListener && GameManager::instance == hooked)
      hooked->OnPieceGenerated.Remove(pieceListener);
    autopilot.Uninstall();
    // Reads through SaveManager::instance, so it comes before the engine is destroyed at the end
    // of this block.
    quests.Finish(GameMode::jumper);
    run.questsCompleted = quests.completed;
    run.questLevel = quests.level;
    run.save = quests.save;
  }
  return run;
}

struct JumperSimulation::Endless::Impl {
  SimulationKit::Endless core;
};

// The core can be neither copied nor moved, so it is built in place inside Impl, which relies on
// C++17 copy elision.
JumperSimulation::Endless::Endless(uint64_t seed)
    : impl(new Impl{SimulationKit::Endless(
          seed, "JumperScene",
          std::make_unique<JumperAutopilot>(SimulationKit::EndlessPolicy()))}) {}

JumperSimulation::Endless::~Endless() { delete impl; }

bool JumperSimulation::Endless::Frames(int64_t n) {
  frames += n;
  return impl->core.Frames(n);
}

int JumperSimulation::Endless::Score() const { return impl->core.Score(); }
