#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Autoplay/RunAutopilot.h"
#include "Autoplay/SimulationRun.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/VaultManager.h"
#include "UI/Game/DeathUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

class PlayerController;

// What the two modes' simulators share: the quiet log, the headless engine on a mode scene, the
// tally of what a run meets, the frame loop that watches a run from the play control to its end,
// and the endless run of the leak and cost checks.
namespace SimulationKit {

// Ordinary log lines (one per coin push, for one) would swamp the output; errors still show on
// stderr. Restores the log when it goes.
class QuietLog {
 public:
  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  qf::Log::Sink previous;
};

// A headless engine seeded with `seed`, a fresh in-memory save and `scene` loading alone. No
// network clock: the date stays unknown, so no keys are placed.
// `save`, when not empty, is the record the mode starts from (a run's quest line carries over).
// `date` ("yyyy-mm-dd", checked by the caller) is the day the seasonal events believe it is;
// empty: they know no event.
std::unique_ptr<qf::Engine> StartMode(uint64_t seed, const char* scene,
                                      const std::string& save = "", const std::string& date = "");

// Pickups consumed (by type name), bees killed and bees hit while it lives.
class Tally {
 public:
  Tally();
  ~Tally();
  Tally(const Tally&) = delete;
  Tally& operator=(const Tally&) = delete;

  std::map<std::string, int> pickups;
  int beeKills = 0, beeHits = 0;
  int tokens = 0;  // seasonal tokens counted by the event

 private:
  qf::ListenerId pickupListener = 0, killListener = 0, hitListener = 0, tokenListener = 0;
};

struct Outcome {
  bool ended = false;  // the death screen showed or the time ran out
  std::string death;   // "hazard" or "timeout"
  int score = 0;
  int coins = 0;
  double seconds = 0.0;  // game time from the play control to the end
  int64_t frames = 0;    // frames from the play control to the end
  int maxSector = 0;
  int liveObjectsPeak = 0;
};

// What the balance report measures of a run from the play control to its end: the cause of each
// death, the game seconds spent in each sector and, when asked for, the timeline of the player's
// and the hazard's positions every 0.5 s. It only reads the run, so a measured run plays as an
// unmeasured one. Listens for bee hits while it lives. `depth`: the run's axis points down
// (dropper).
class RunMeter {
 public:
  RunMeter(bool depth, bool timeline);
  ~RunMeter();
  RunMeter(const RunMeter&) = delete;
  RunMeter& operator=(const RunMeter&) = delete;

  // At the end of every frame from the one the run starts in; `seconds` is game time from the
  // play control.
  void Frame(const GameManager& gm, double seconds);
  // Copies what it measured into `run`.
  void Fill(SimulationRun& run, const Outcome& out) const;

  static constexpr double SampleSeconds = 0.5;

 private:
  bool depth, recordTimeline;
  bool hitThisLife = false, wasDead = false;
  const char* lastCause = "gas";
  double lastSeconds = 0.0;
  std::vector<double> sectorSeconds;
  std::vector<int> sectorStartScores;
  std::vector<SimulationSample> timeline;
  qf::ListenerId hitListener = 0;
};

// Runs frames until the run of the mode's manager `Manager` ends: its death screen shows or
// `maxSeconds` of game time pass after the play control; gives up when no manager (or no start)
// comes within 600 frames. `frame` counts the frames run. `onManager(Manager&)` is called when a
// manager first appears, `onFrame(Manager&)` at the end of every frame a manager is up; `meter`,
// when given, watches every frame from the start.
template <class Manager, class OnManager, class OnFrame>
Outcome Play(qf::Engine& engine, double maxSeconds, int64_t& frame, OnManager onManager,
             OnFrame onFrame, RunMeter* meter = nullptr) {
  Outcome out;
  Manager* hooked = nullptr;
  int64_t startFrame = -1;
  double startTime = 0.0;
  for (;;) {
    engine.Frame();
    ++frame;
    auto* gm = dynamic_cast<Manager*>(GameManager::instance);
    if (gm && gm != hooked) {
      hooked = gm;
      onManager(*gm);
    }
    if (!gm) {
      if (frame > 600) break;  // the scene never came up
      continue;
    }
    if (gm->Started() && startFrame < 0) {
      startFrame = frame - 1;
      startTime = qf::Time::GameTime() - qf::Time::DeltaTime();
    }
    onFrame(*gm);
    if (startFrame < 0) {
      if (frame > 600) break;
      continue;
    }
    out.maxSector = std::max(out.maxSector, static_cast<int>(gm->GetCurrentSector()));
    out.liveObjectsPeak = std::max(out.liveObjectsPeak, static_cast<int>(qf::Object::LiveCount()));
    const double seconds = qf::Time::GameTime() - startTime;
    if (meter) meter->Frame(*gm, seconds);
    const bool over = gm->dead && gm->deathUI && gm->deathUI->Showing();
    if (over || seconds >= maxSeconds) {
      out.ended = true;
      out.death = over ? "hazard" : "timeout";
      out.score = gm->Score();
      out.coins = VaultManager::instance ? VaultManager::instance->SessionCoins() : 0;
      out.seconds = seconds;
      out.frames = frame - startFrame;
      break;
    }
  }
  if (out.death.empty()) out.death = "timeout";
  return out;
}

// A trace's frame line: BeginFrameLine gives the fields every mode's line starts with ("run",
// "frame", "t", "score", "playerX", "playerY", "vy"); the mode adds its own; EndFrameLine adds
// "queue" and "invincible".
nlohmann::ordered_json BeginFrameLine(int runIndex, int64_t frame, const GameManager& gm,
                                      const PlayerController* player);
void EndFrameLine(nlohmann::ordered_json& line, const GameManager& gm,
                  const PlayerController* player);

// A trace's line for a generated piece begins with "run", "frame" (the frame it is made in),
// "piece" (its kind's name), "frontierBefore", "gap" and "sector"; the mode adds the rest.
template <class Piece, class KindName>
nlohmann::ordered_json BeginPieceLine(int runIndex, int64_t frame, const Piece& p,
                                      const KindName& kindName) {
  nlohmann::ordered_json j;
  j["run"] = runIndex;
  j["frame"] = frame;
  j["piece"] = kindName;
  j["frontierBefore"] = p.frontierBefore;
  j["gap"] = p.gap;
  j["sector"] = static_cast<int>(p.sector);
  return j;
}

// Copies what both modes' run records hold.
void Fill(SimulationRun& run, const Outcome& out, const Tally& tally);

// The autopilot's policy in an endless run: it takes every respawn offer, quickly.
RunAutopilot::Policy EndlessPolicy();

// A mode scene kept playing by `pilot`, the offer renewed after each death, so the run never ends.
class Endless {
 public:
  Endless(uint64_t seed, const char* scene, std::unique_ptr<RunAutopilot> pilot);
  ~Endless();
  Endless(const Endless&) = delete;
  Endless& operator=(const Endless&) = delete;

  // Runs `n` frames; false once no run manager is up.
  bool Frames(int64_t n);
  int Score() const;

 private:
  QuietLog quiet;
  std::unique_ptr<RunAutopilot> pilot;
  std::unique_ptr<qf::Engine> engine;
};

}  // namespace SimulationKit
