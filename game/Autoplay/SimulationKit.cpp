/*
 * Sets up, measures and winds down headless runs for the mode simulators. StartMode builds the
 * engine and loads the scene, Tally and RunMeter collect events and per-frame figures, and the
 * Fill functions copy the outcome into the run record. Endless bundles engine and pilot for runs
 * that go on through respawns. The events listened to belong to classes, not to one run, so the
 * destructors have to remove their listeners.
 */
#include "Autoplay/SimulationKit.h"

#include <cstdio>
#include <vector>

#include "Environment/PickUp.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/SaveManager.h"
#include "Player/PlayerController.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"

using namespace qf;

namespace SimulationKit {

QuietLog::QuietLog() {
  Log::SetEcho(false);
  previous = Log::SetSink([](const Log::Line& line) {
    if (line.error) fprintf(stderr, "%s\n", line.text.c_str());
  });
}

QuietLog::~QuietLog() {
  Log::SetSink(previous);
  Log::SetEcho(true);
}

std::unique_ptr<Engine> StartMode(uint64_t seed, const char* scene, const std::string& save,
                                  const std::string& date) {
  EngineOptions eo;
  eo.headless = true;
  eo.seed = seed;
  eo.persistPreferences = false;
  auto engine = std::make_unique<Engine>(eo);
  RegisterGameScenes();
  if (!save.empty()) PreferenceStore::Main().SetString(SaveManager::SaveKey, save);
  BootSceneOptions offline;
  offline.timeSites = std::vector<std::string>{};
  offline.withoutSeasonalEvents = date.empty();
  offline.seasonalEventsDay = date;
  LoadModeSceneAlone(scene, offline);
  return engine;
}

Tally::Tally() {
  pickupListener =
      PickUp::OnPickUpConsumed.Add([this](PickUp& p) { ++pickups[PickUpTypeName(p.pickUpType)]; });
  killListener = PlayerController::OnBeeKilled.Add([this](PlayerController&) { ++beeKills; });
  hitListener = PlayerController::OnBeeHit.Add([this](PlayerController&) { ++beeHits; });
  tokenListener = SeasonalEventsManager::OnPickupToken.Add([this](Vector2) { ++tokens; });
}

Tally::~Tally() {
  PickUp::OnPickUpConsumed.Remove(pickupListener);
  PlayerController::OnBeeKilled.Remove(killListener);
  PlayerController::OnBeeHit.Remove(hitListener);
  SeasonalEventsManager::OnPickupToken.Remove(tokenListener);
}

nlohmann::ordered_json BeginFrameLine(int runIndex, int64_t frame, const GameManager& gm,
                                      const PlayerController* player) {
  nlohmann::ordered_json j;
  j["run"] = runIndex;
  j["frame"] = frame;
  j["t"] = Time::GameTime();
  j["score"] = gm.Score();
  Vector2 p = player ? player->transform().Position() : Vector2{};
  j["playerX"] = p.x;
  j["playerY"] = p.y;
  j["vy"] = player && player->rb ? player->rb->Velocity().y : 0.f;
  return j;
}

void EndFrameLine(nlohmann::ordered_json& line, const GameManager& gm,
                  const PlayerController* player) {
  line["queue"] = gm.generatedObjects.size();
  line["invincible"] = player ? player->invincible : false;
}

void Fill(SimulationRun& run, const Outcome& out, const Tally& tally) {
  run.death = out.death;
  run.maxSector = out.maxSector;
  run.liveObjectsPeak = out.liveObjectsPeak;
  run.pickups = tally.pickups;
  run.tokens = tally.tokens;
  const auto key = tally.pickups.find("key");
  run.keys = key == tally.pickups.end() ? 0 : key->second;
  // A run that gave up has no final figures: score, coins, time and bee counts keep the record's
  // own values, while the fields above are filled either way.
  if (!out.ended) return;
  run.score = out.score;
  run.coins = out.coins;
  run.seconds = out.seconds;
  run.frames = out.frames;
  run.beeKills = tally.beeKills;
  run.beeHits = tally.beeHits;
}

RunMeter::RunMeter(bool depth, bool timeline) : depth(depth), recordTimeline(timeline) {
  hitListener = PlayerController::OnBeeHit.Add([this](PlayerController&) { hitThisLife = true; });
}

RunMeter::~RunMeter() { PlayerController::OnBeeHit.Remove(hitListener); }

void RunMeter::Frame(const GameManager& gm, double seconds) {
  // A hit takes away the character's steering for the rest of its life, so the hazard that
  // catches it afterwards ends a life the bee lost.
  if (gm.dead && !wasDead) {
    lastCause = hitThisLife ? "bee" : "gas";
    hitThisLife = false;
  }
  wasDead = gm.dead;
  if (sectorStartScores.empty())
    sectorStartScores.assign(gm.sectorScores.begin(), gm.sectorScores.end());
  const size_t sector = static_cast<size_t>(gm.GetCurrentSector());
  // Sectors passed over get a zero entry: entering sector 2 with one entry stored grows the list
  // to three.
  if (sectorSeconds.size() <= sector) sectorSeconds.resize(sector + 1, 0.0);
  sectorSeconds[sector] += seconds - lastSeconds;
  lastSeconds = seconds;
  if (!recordTimeline) return;
  // The clock is the engine's fixed frame, so a sample is due within a frame of each multiple;
  // the slack absorbs the rounding of the summed frame times.
  if (seconds + 1e-4 < static_cast<double>(timeline.size()) * SampleSeconds) return;
  // Flipping y for a downward run makes progress positive in both directions: y = -12 is recorded
  // as 12.
  const float sign = depth ? -1.f : 1.f;
  SimulationSample s;
  s.t = seconds;
  if (PlayerController* p = PlayerController::instance)
    s.player = sign * p->transform().Position().y;
  if (const GameObject* g = gm.gas.Get()) s.hazard = sign * g->transform.Position().y;
  // The first sample has no predecessor and keeps the default speeds. Later ones hold the mean
  // speed since the sample before: from 4 to 5.5 in 0.5 s gives 3.
  if (!timeline.empty()) {
    const SimulationSample& before = timeline.back();
    const double dt = s.t - before.t;
    if (dt > 0.0) {
      s.playerSpeed = (s.player - before.player) / dt;
      s.hazardSpeed = (s.hazard - before.hazard) / dt;
    }
  }
  // The length of this list also sets when the next sample is due: with three stored, the fourth
  // waits for 3 * 0.5 = 1.5 s.
  timeline.push_back(s);
}

void RunMeter::Fill(SimulationRun& run, const Outcome& out) const {
  run.deathCause = out.death == "hazard" ? lastCause : "timeout";
  run.sectorSeconds = sectorSeconds;
  // Gives one entry per sector up to maxSector, even when no frame was measured: maxSector 0 then
  // yields a single zero.
  run.sectorSeconds.resize(static_cast<size_t>(out.maxSector) + 1, 0.0);
  run.sectorStartScores = sectorStartScores;
  run.timeline = timeline;
}

RunAutopilot::Policy EndlessPolicy() {
  RunAutopilot::Policy p;
  p.acceptRespawn = true;
  p.respawnDelayFrames = 2;
  return p;
}

Endless::Endless(uint64_t seed, const char* scene, std::unique_ptr<RunAutopilot> pilot)
    : pilot(std::move(pilot)) {
  engine = StartMode(seed, scene);
  // this-> is needed here: the parameter of the same name has been moved from and is null.
  this->pilot->Install();
}

Endless::~Endless() {
  // The tilt provider captures the pilot, so it is taken out while the pilot still exists. The
  // quiet log, declared first, goes last and covers the engine's shutdown.
  pilot->Uninstall();
  engine.reset();
}

bool Endless::Frames(int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    engine->Frame();
    // Set again after each frame, so the offer is open by the time of the next death. The loop
    // runs all n frames even if the manager disappears on the way.
    if (GameManager* gm = GameManager::instance) gm->canRespawn = true;
  }
  return GameManager::instance != nullptr;
}

int Endless::Score() const { return GameManager::instance ? GameManager::instance->Score() : 0; }

}  // namespace SimulationKit
