/*
 * Forces the tuning's chances to 0 or 1 and checks which platforms DropperGameManager then
 * generates and what they carry. A Recorder attached before generation collects the pieces through
 * OnPieceGenerated, and GenerateAt pins the depth, which decides the sector. Other tests set the
 * score instead, since the hole size and scroll speed follow it. The last tests run real frames to
 * watch old pieces being removed and moving platforms turning.
 */
#include <date/date.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "DropperFixture.h"
#include "Environment/Dropper/MovingDropperPlatform.h"
#include "Environment/Enemy.h"
#include "Environment/PickUp.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Scenes/DropperTuning.h"
#include "ScriptableObjects/EnvironmentPacket.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;
using Piece = DropperGameManager::GeneratedPiece;
using Sector = GameManager::Sector;

namespace {

// Both lists grow together, so pieces[i] and platforms[i] describe the same platform as long as
// neither is changed alone.
struct Recorder {
  std::vector<Piece> pieces;
  std::vector<DropperPlatform*> platforms;
  void Attach(DropperGameManager* gm) {
    // The handler keeps this, so the Recorder must stay alive and in place while the manager
    // generates.
    gm->OnPieceGenerated.Add([this](const Piece& p) {
      pieces.push_back(p);
      platforms.push_back(p.object->GetComponent<DropperPlatform>());
    });
  }
};

// Generates `n` platforms with the frontier held at `points` of depth.
void GenerateAt(DropperGameManager* gm, float points, int n) {
  for (int i = 0; i < n; ++i) {
    // Depth in points turned into a height: with a multiplier of 10, 100 points would be y = -10.
    // Set again on each turn because Generate moves the frontier down.
    gm->lastPlatformHeight = -points / gm->scoreMultiplayer;
    // The view has to follow, since generation stops once the frontier is far enough below it.
    gm->dropperCamera->transform().SetPosition({0.f, gm->lastPlatformHeight});
    gm->Generate();
  }
}

// Everything a key and a token need holds: a known date, a current event, a score past both.
void AllowKeysAndTokens(DropperGameManager* gm) {
  TimeManager::instance->currentDateTime =
      DateTime{date::local_days{date::year{2025} / date::March / 1}};
  auto event = std::make_shared<SeasonalEventSO>();
  event->id = "spring";
  SeasonalEventsManager::instance->currentSeasonalEvent = event;
  gm->score = 5000;
  gm->nextSeasonalTokenSpawnHeight = 800;
}

// spawnedElements stays unset until something searches for a place, which counts as nothing
// placed.
size_t Placed(DropperPlatform* p) { return p->spawnedElements ? p->spawnedElements->size() : 0; }

}  // namespace

struct SpeedCase {
  int score;
  float speed;
  float hole;
};

// DropperSceneTest is a testing::Test already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DropperRampTest : public DropperSceneTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(DropperRampTest, ScrollSpeedAndHoleFollowTheScore) {
  gm->score = GetParam().score;
  EXPECT_NEAR(gm->CameraSpeedFor(GetParam().score), GetParam().speed, 1e-5f);
  // Sets the flag alone instead of calling StartGame, so the score given above stays as it is.
  gm->started = true;
  gm->MoveCamera();
  EXPECT_NEAR(gm->speed, GetParam().speed, 1e-5f);
  // The hole handed to Init follows the current score.
  Recorder r;
  r.Attach(gm);
  gm->GeneratePlatform(Sector::Start, 2.f);
  ASSERT_EQ(r.pieces.size(), 1u);
  EXPECT_NEAR(r.pieces[0].hole, GetParam().hole, 1e-5f);
  EXPECT_NEAR(r.platforms[0]->HoleWidth(), GetParam().hole, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Score, DropperRampTest,
    ::testing::Values(SpeedCase{0, 1.3f, 1.33f}, SpeedCase{2500, 1.45f, 1.205f},
                      SpeedCase{5000, 1.6f, 1.08f}, SpeedCase{10000, 1.6f + 0.4f / 3.f, 0.83f},
                      SpeedCase{12500, 1.8f, 0.83f}, SpeedCase{20000, 2.f, 0.83f},
                      SpeedCase{60000, 2.f, 0.83f}));

TEST_F(DropperSceneTest, TheCameraScrollsBySpeedTimesFactorAndStandsStillAtFactorZero) {
  gm->StartGame();
  Frames(1);
  // Keep the character high in the view, away from the bottom clamp, so only the scroll moves
  // the camera.
  Body()->SetGravityScale(0.f);
  player->transform().SetPosition({0.f, CameraY() + 3.f});
  struct Case {
    float factor;
    float expected;  // displacement per frame, in units of speed × frame time
  } cases[] = {{1.f, -1.f}, {0.f, 0.f}, {-0.5f, 0.f}};
  for (const Case& c : cases) {
    gm->gameSpeedFactor = c.factor;
    float before = CameraY();
    // Called directly between the two readings, with no frame run, so the difference is a single
    // scroll step.
    gm->MoveCamera();
    float moved = CameraY() - before;
    if (c.factor > 0.f) {
      EXPECT_NEAR(moved, -gm->speed * Time::DeltaTime(), 1e-5f);
    } else if (c.factor == 0.f) {
      EXPECT_FLOAT_EQ(moved, 0.f);
    }
  }
}

TEST_F(DropperSceneTest, StartSectorPlatformsAreStaticWithoutBeesOrBlockers) {
  Recorder r;
  r.Attach(gm);
  // Many pieces, so that a small chance would show: a bee chance of 5 % would slip through 300 of
  // them about twice in ten million.
  GenerateAt(gm, 100.f, 300);
  ASSERT_EQ(r.pieces.size(), 300u);
  for (const Piece& p : r.pieces) {
    EXPECT_EQ(p.sector, Sector::Start);
    EXPECT_EQ(p.kind, DropperGameManager::PlatformType::Static);
    EXPECT_FALSE(p.bee);
    EXPECT_FALSE(p.blocker);
  }
}

// The sectors begin where the tuning's generator section says: with them at 0, 50, 100 and 150
// points, a frontier 200 points down is already Hard.
TEST_F(DropperSceneTest, TunedSectorScoresMoveTheSectors) {
  std::ifstream in(DropperTuning::DefaultPath());
  std::stringstream text;
  text << in.rdbuf();
  // An unreadable file leaves the text empty, and parse throws on that, which fails the test here.
  // Editing the real document keeps its other sections complete for Parse.
  nlohmann::json doc = nlohmann::json::parse(text.str());
  doc["generator"]["sectorScores"] = {0, 50, 100, 150};
  DropperTuning tuning;
  std::string error;
  ASSERT_TRUE(DropperTuning::Parse(doc.dump(), tuning, error)) << error;
  tuning.Apply(*gm);
  Recorder r;
  r.Attach(gm);
  const std::pair<float, Sector> cases[] = {
      {20.f, Sector::Start}, {70.f, Sector::Easy}, {120.f, Sector::Normal}, {200.f, Sector::Hard}};
  for (const auto& [points, sector] : cases) {
    GenerateAt(gm, points, 1);
    ASSERT_FALSE(r.pieces.empty());
    EXPECT_EQ(r.pieces.back().sector, sector) << points;
    // Emptied so that the ASSERT above proves the next depth generated a piece of its own.
    r.pieces.clear();
  }
}

TEST_F(DropperSceneTest, BlockersAndHalvesWearTheWornEnvironment) {
  // Every environment of the catalogue but the random one, the first worn last: a blocker left
  // with the first environment's look would pass only on that one.
  std::vector<EnvironmentPacket*> worn;
  for (auto& p : ShopManager::instance->allEnvironmentPackets)
    if (p.get() != ShopManager::instance->RandomEnvironmentPacket()) worn.push_back(p.get());
  ASSERT_GE(worn.size(), 2u);
  std::rotate(worn.begin(), worn.begin() + 1, worn.end());
  // A platform with a bee carries no blocker, so bees are turned off for the blocker chance of 1
  // to count.
  gm->tuning.enemyChances = {0.f, 0.f, 0.f, 0.f};
  gm->tuning.blockerChances = {1.f, 1.f, 1.f, 1.f};
  Recorder r;
  r.Attach(gm);
  for (EnvironmentPacket* env : worn) {
    ASSERT_NE(env->blocker, nullptr) << env->id;
    gm->environmentSkin = env;
    // The recorder keeps the pieces of the earlier environments; only those from this index on
    // wear the current one.
    const size_t from = r.pieces.size();
    GenerateAt(gm, 5000.f, 6);
    int blockers = 0;
    for (size_t i = from; i < r.pieces.size(); ++i) {
      const bool moving = r.pieces[i].kind == DropperGameManager::PlatformType::Moving;
      const SpritePtr& half = moving ? env->longMovingPlatform : env->longStaticPlatform;
      for (auto* sr :
           r.platforms[i]->leftPlatformElement->GetComponentsInChildren<SpriteRenderer>())
        EXPECT_EQ(sr->sprite, half) << env->id;
      if (!r.pieces[i].blocker) continue;
      ++blockers;
      // Relies on the blocker being placed before anything else on its platform.
      GameObject* b = r.platforms[i]->spawnedElements->front().Get();
      ASSERT_NE(b, nullptr);
      auto renderers = b->GetComponentsInChildren<SpriteRenderer>(true);
      ASSERT_FALSE(renderers.empty());
      for (auto* sr : renderers) EXPECT_EQ(sr->sprite, env->blocker) << env->id;
    }
    // Without this the sprite checks could pass by never meeting a blocker.
    EXPECT_GT(blockers, 0) << env->id;
  }
}

TEST_F(DropperSceneTest, ABeePlatformCarriesNothingElse) {
  AllowKeysAndTokens(gm);
  // Everything else is allowed or certain too, so its absence can only come from the bee.
  gm->tuning.enemyChances = {1.f, 1.f, 1.f, 1.f};
  gm->tuning.blockerChances = {1.f, 1.f, 1.f, 1.f};
  gm->tuning.pickUpChance = 1.f;
  Recorder r;
  r.Attach(gm);
  GenerateAt(gm, 5000.f, 40);
  ASSERT_EQ(r.pieces.size(), 40u);
  for (size_t i = 0; i < r.pieces.size(); ++i) {
    EXPECT_TRUE(r.pieces[i].bee) << i;
    EXPECT_FALSE(r.pieces[i].blocker || r.pieces[i].hasPickUp || r.pieces[i].key ||
                 r.pieces[i].token || r.pieces[i].coins || r.pieces[i].bigCoins)
        << i;
    EXPECT_EQ(Placed(r.platforms[i]), 0u) << i;
    // The bee structure sits on the view's centre line.
    ASSERT_TRUE(r.platforms[i]->spawnedBee) << i;
  }
  EXPECT_FALSE(gm->hasSpawnedKey);
}

TEST_F(DropperSceneTest, AKeyThatFoundNoRoomIsPlacedLater) {
  AllowKeysAndTokens(gm);
  // With no event, no pickups and no coins, the key is the one thing left that could take the
  // room.
  SeasonalEventsManager::instance->currentSeasonalEvent.reset();
  gm->tuning.pickUpChance = 0.f;
  gm->tuning.platformMaxCoins = 0;
  ASSERT_TRUE(gm->ShouldSpawnKey());
  Recorder r;
  r.Attach(gm);
  // A hole wider than the placement span leaves no room anywhere.
  gm->tuning.startingHoleSize = gm->tuning.targetHoleSize = 20.f;
  GenerateAt(gm, 5000.f, 3);
  for (const Piece& p : r.pieces) EXPECT_FALSE(p.key);
  EXPECT_FALSE(gm->hasSpawnedKey);
  // Back to a passable hole: the key still pending must land on the very next platform, the fourth
  // piece.
  gm->tuning.startingHoleSize = 1.33f;
  gm->tuning.targetHoleSize = 0.83f;
  GenerateAt(gm, 5000.f, 1);
  ASSERT_EQ(r.pieces.size(), 4u);
  EXPECT_TRUE(r.pieces.back().key);
  EXPECT_TRUE(gm->hasSpawnedKey);
  // One key per run.
  GenerateAt(gm, 5000.f, 20);
  int keys = 0;
  for (const Piece& p : r.pieces) keys += p.key;
  EXPECT_EQ(keys, 1);
}

TEST_F(DropperSceneTest, APickupDrawThatPicksNothingStillPlacesCoins) {
  AllowKeysAndTokens(gm);
  gm->tuning.pickUpChance = 1.f;
  // Row 2 belongs to the Normal sector, which 5000 points falls in, as the loop below asserts.
  gm->tuning.pickUpChances[2] = {0.f, 0.f, 0.f};  // the running sum never reaches the draw
  gm->tuning.enemyChances = {0.f, 0.f, 0.f, 0.f};
  gm->tuning.blockerChances = {0.f, 0.f, 0.f, 0.f};
  Recorder r;
  r.Attach(gm);
  GenerateAt(gm, 5000.f, 120);
  int coins = 0;
  for (const Piece& p : r.pieces) {
    ASSERT_EQ(p.sector, Sector::Normal);
    EXPECT_FALSE(p.hasPickUp || p.key || p.token);
    coins += p.coins + p.bigCoins;
  }
  // With 120 platforms and 0 to 2 coins on each, an even spread gives about 120, so 60 leaves wide
  // room for chance.
  EXPECT_GT(coins, 60);  // 0, 1 or 2 a platform
  EXPECT_FALSE(gm->hasSpawnedKey);
  // The key flag and the token height may move only when one is really placed.
  EXPECT_EQ(gm->nextSeasonalTokenSpawnHeight, 800);
}

TEST_F(DropperSceneTest, GenerationStaysFiveUnitsBelowTheViewAndTrashesTenAbove) {
  gm->GenerateInitialScenery();
  for (int i = 0; i < 200; ++i) gm->Generate();
  EXPECT_LE(gm->lastPlatformHeight, LowerEdge() - 5.f);
  EXPECT_GT(gm->lastPlatformHeight, LowerEdge() - 5.f - 2.3f);
  size_t queued = gm->generatedObjects.size();
  // Scroll far down: the oldest pieces go one a frame, only once 10 units above the top edge.
  camera->transform().SetPosition({0.f, -200.f});
  Frames(1);
  float upper = gm->upperCameraBound->transform.Position().y;
  // One frame may add a piece before the trimming has caught up, hence the one extra.
  EXPECT_LE(gm->generatedObjects.size(), queued + 1);
  // At one removal a frame, 400 frames are meant to outlast the queue; pieces already destroyed
  // read as null below.
  Frames(400);
  for (auto& ref : gm->generatedObjects)
    if (GameObject* g = ref.Get()) {
      EXPECT_LE(g->transform.Position().y, upper + 10.f + 2.3f);
    }
}

TEST_F(DropperSceneTest, MovingPlatformsGetTheViewAsTheirLimitsAndTurnThere) {
  // Row 1 is the Easy sector, reached at 1000 points; all the weight goes to the moving kind.
  gm->tuning.platformChances[1] = {0.f, 1.f};
  Recorder r;
  r.Attach(gm);
  GenerateAt(gm, 1000.f, 1);
  ASSERT_EQ(r.pieces.size(), 1u);
  auto* m = dynamic_cast<MovingDropperPlatform*>(r.platforms[0]);
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->maxLeft, gm->MaxLeftX());
  EXPECT_FLOAT_EQ(m->maxRight, gm->MaxRightX());
  float lo = 1e9f, hi = -1e9f;
  // 12 seconds at 60 frames a second, time to reach both limits.
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    float x = m->transform().Position().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  // The platform moves in steps of speed / 60, so its turning point can miss the limit by up to
  // one of them.
  float step = m->speed / 60.f + 1e-4f;
  EXPECT_NEAR(lo, gm->MaxLeftX(), step);
  EXPECT_NEAR(hi, gm->MaxRightX(), step);
}
