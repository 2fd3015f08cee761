/*
 * Drives the run manager's generator by hand: a test builds the starting scenery, sets the
 * manager's fields, calls Generate, Trash or MoveGas and reads the result. A Recorder listens to
 * OnPieceGenerated and keeps each reported piece; the starting scenery itself is not reported. A
 * score is a height times 30, so 5 units up are 150 points. Generate works up to the top of the
 * view, so tests either move the camera rig up or pull the frontier back down to get more pieces.
 * The later tests feed the tuning file through the parser and compare or change its values.
 */
#include <date/date.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "Environment/Enemy.h"
#include "Environment/PickUp.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "JumperFixture.h"
#include "Managers/TimeManager.h"
#include "Scenes/JumperTuning.h"
#include "engine/core/Time.h"

using namespace qf;

namespace {

using Piece = JumperGameManager::GeneratedPiece;
using Kind = JumperGameManager::PieceKind;

// Regenerates the column from the starting scenery, recording every piece.
struct Recorder {
  std::vector<Piece> pieces;
  // Entry i is the length of the manager's queue when piece i was reported, which lets a test tell
  // the pieces near the start from later ones.
  std::vector<size_t> queueAfter;
  void Attach(JumperGameManager* gm) {
    // The listener holds a pointer to this recorder, so the recorder must not be moved and must
    // outlive any generation that still reports to it.
    gm->OnPieceGenerated.Add([this, gm](const Piece& p) {
      pieces.push_back(p);
      queueAfter.push_back(gm->generatedObjects.size());
    });
  }
};

TEST_F(JumperSceneTest, FirstPieceUsesTheLargestGapWhateverTheSector) {
  for (float frontierPoints : {0.f, 5000.f, 9000.f}) {
    Recorder r;
    r.Attach(gm);
    gm->GenerateInitialScenery();
    // Points back to height: 9000 / 30 = 300 units. The three values are far enough apart to show
    // that the first gap ignores the height.
    gm->lastPlatformHeight = frontierPoints / 30.f;
    // Bring the view's top to the frontier, as the climb would have.
    gm->upperCameraBound->transform.Parent()->SetPosition({0.f, gm->lastPlatformHeight - 5.f});
    gm->Generate();
    ASSERT_FALSE(r.pieces.empty());
    EXPECT_FLOAT_EQ(r.pieces.front().gap, gm->tuning.maxPlatformDistances[3]) << frontierPoints;
    // The recorder ends with this pass of the loop, so its listener has to go before the next pass
    // generates again.
    gm->OnPieceGenerated.Clear();
  }
}

TEST_F(JumperSceneTest, StartSectorHasOnlyStaticPlatformsAndNoBees) {
  // The type is drawn at random, so a single Static would prove little; 400 draws make a stray
  // type likely to show.
  for (int i = 0; i < 400; ++i)
    EXPECT_EQ(gm->RandomizePlatformType(GameManager::Sector::Start),
              JumperGameManager::PlatformType::Static);
  Recorder r;
  r.Attach(gm);
  gm->GenerateInitialScenery();
  // Puts the next coin field far out of reach, so only platforms and bees could appear.
  gm->nextCoinsHeight = 1e9f;
  for (int i = 0; i < 200; ++i) {
    gm->lastPlatformHeight = 0.f;  // stays in Start, below the view's top
    gm->Generate();
  }
  // Keeps the check below from passing on an empty or very short list.
  ASSERT_GT(r.pieces.size(), 50u);
  for (const Piece& p : r.pieces) EXPECT_EQ(p.kind, Kind::Static);
}

TEST_F(JumperSceneTest, PickupsNeverOnTheFirstTwoPiecesKeysAndTokensMay) {
  // Everything a key and a token need holds, so only the rule itself keeps them off.
  TimeManager* clock = TimeManager::instance;
  ASSERT_NE(clock, nullptr);
  // The fixture runs without a network clock, so the test supplies the date itself.
  clock->currentDateTime = DateTime{date::local_days{date::year{2025} / date::March / 1}};
  auto event = std::make_shared<SeasonalEventSO>();
  event->id = "spring";
  gm->tuning.pickUpChance = 1.f;  // every platform's pickup draw succeeds
  gm->nextCoinsHeight = 1e9f;
  Recorder r;
  r.Attach(gm);
  gm->GenerateInitialScenery();
  SeasonalEventsManager::instance->currentSeasonalEvent = event;
  gm->score = 5000;
  gm->nextSeasonalTokenSpawnHeight = 800;
  ASSERT_TRUE(gm->ShouldSpawnKey());
  ASSERT_TRUE(gm->ShouldSpawnSeasonalToken());
  for (int i = 0; i < 6; ++i) gm->Generate();
  ASSERT_GE(r.pieces.size(), 4u);
  for (size_t i = 0; i < r.pieces.size(); ++i) {
    // A successful draw whose template is held back gives neither a key nor a token.
    if (r.queueAfter[i] <= 3) {
      EXPECT_FALSE(r.pieces[i].hasPickUp) << i;
    } else {
      EXPECT_TRUE(r.pieces[i].hasPickUp) << i;
      // With the pickup chance at 1 the ordinary draw wins each time, so a key or token never gets
      // its turn, although both are due.
      EXPECT_NE(r.pieces[i].pickUp, PickUpType::key) << i;
      EXPECT_NE(r.pieces[i].pickUp, PickUpType::seasonalToken) << i;
    }
  }
  // Neither is used up by the pieces above: the key is still to come and the token threshold stays
  // at 800.
  EXPECT_FALSE(gm->hasSpawnedKey);
  EXPECT_EQ(gm->nextSeasonalTokenSpawnHeight, 800);
}

TEST_F(JumperSceneTest, AKeyOrTokenMayRideTheFirstPieces) {
  // With a chance of 0 the ordinary draw fails, which leaves the piece to a key or a token.
  gm->tuning.pickUpChance = 0.f;
  gm->nextCoinsHeight = 1e9f;
  auto event = std::make_shared<SeasonalEventSO>();
  Recorder r;
  r.Attach(gm);
  gm->GenerateInitialScenery();
  gm->score = 2000;
  // The score of 2000 is past 800, so a token is due on the very first piece.
  gm->nextSeasonalTokenSpawnHeight = 800;
  SeasonalEventsManager::instance->currentSeasonalEvent = event;
  gm->Generate();
  ASSERT_EQ(r.pieces.size(), 1u);
  EXPECT_TRUE(r.pieces[0].hasPickUp);
  EXPECT_EQ(r.pieces[0].pickUp, PickUpType::seasonalToken);
  // The next threshold counts from the previous threshold.
  EXPECT_GE(gm->nextSeasonalTokenSpawnHeight, 800 + 3000);
  // From 800 the next threshold falls in 3800 up to but not including 6800. Counting from the
  // score of 2000 would give 5000 to 8000 instead.
  EXPECT_LT(gm->nextSeasonalTokenSpawnHeight, 800 + 6000);
}

struct GasCase {
  int score;
  float expected;
};

class GasSpeedTest : public JumperSceneTest, public ::testing::WithParamInterface<GasCase> {};

TEST_P(GasSpeedTest, RampsWithTheScore) {
  gm->score = GetParam().score;
  gm->MoveGas();
  EXPECT_NEAR(gm->gasSpeed, GetParam().expected, 1e-5f);
}

// A straight ramp from 1.1 at score 0 to 1.77 at 8000, flat after that. Halfway, at 4000, it is
// 1.1 + 0.67 / 2 = 1.435.
INSTANTIATE_TEST_SUITE_P(Ramp, GasSpeedTest,
                         ::testing::Values(GasCase{0, 1.1f}, GasCase{4000, 1.435f},
                                           GasCase{8000, 1.77f}, GasCase{20000, 1.77f}));

TEST_F(JumperSceneTest, TheGasNeverLagsMoreThanFiveUnitsBelowTheView) {
  gm->StartGame();
  Frames(2);
  float lower = gm->lowerCameraBound->transform.Position().y;
  // 40 units below the view, so a single MoveGas call has to bring it up to the limit at once, not
  // at its usual speed.
  gm->gas->transform.SetPosition({0.f, lower - 40.f});
  gm->MoveGas();
  EXPECT_FLOAT_EQ(gm->gas->transform.Position().y, lower - 5.f);
  // A lower-lava factor pushes it down only to that limit.
  gm->gas->transform.SetPosition({0.f, lower - 4.99f});
  // A negative factor makes the gas sink. From 4.99 below, a step this large would pass the limit,
  // so the result shows the clamp at 5.
  gm->SetGameSpeedFactor(-100.f);
  gm->MoveGas();
  EXPECT_FLOAT_EQ(gm->gas->transform.Position().y, lower - 5.f);
  // Dead: it stops.
  gm->gas->transform.SetPosition({0.f, lower - 2.f});
  gm->Die();
  gm->MoveGas();
  EXPECT_FLOAT_EQ(gm->gas->transform.Position().y, lower - 2.f);
}

TEST_F(JumperSceneTest, ACoinFieldMakesTheNextGapLargestAndReschedulesCoins) {
  Recorder r;
  r.Attach(gm);
  gm->GenerateInitialScenery();
  gm->Generate();
  gm->nextCoinsHeight = 0.f;  // due now
  gm->Generate();
  ASSERT_EQ(r.pieces.back().kind, Kind::CoinField);
  float top = gm->lastPlatformHeight;
  // The new threshold is in points, so the field's top is multiplied by 30 before a distance of up
  // to coinSpawnRange is added.
  EXPECT_GE(gm->nextCoinsHeight, 30.f * top);
  EXPECT_LE(gm->nextCoinsHeight, 30.f * top + gm->tuning.coinSpawnRange);
  // Moves the next field away again, so the following piece is an ordinary one whose gap can be
  // checked.
  gm->nextCoinsHeight = 1e9f;
  gm->Generate();
  EXPECT_FLOAT_EQ(r.pieces.back().gap, gm->tuning.maxPlatformDistances[3]);
}

TEST_F(JumperSceneTest, BeeStructuresGetTheSectorSpeedAndTheNextGapIsLargest) {
  Recorder r;
  r.Attach(gm);
  gm->GenerateInitialScenery();
  gm->Generate();
  // Called directly, because Generate adds bees only by chance. The sector passed in decides the
  // speed factor, 0.85 for Normal.
  gm->GenerateEnemy(GameManager::Sector::Normal, 1.f);
  Enemy* bee = r.pieces.back().object->GetComponentInChildren<Enemy>(true);
  ASSERT_NE(bee, nullptr);
  EXPECT_FLOAT_EQ(bee->speedFactor, 0.85f);
  gm->nextCoinsHeight = 1e9f;
  // The bee structure may have raised the frontier above the view; pulling it back to 5 at most
  // lets the next Generate add a piece.
  gm->lastPlatformHeight = std::min(gm->lastPlatformHeight, 5.f);
  gm->Generate();
  EXPECT_FLOAT_EQ(r.pieces.back().gap, gm->tuning.maxPlatformDistances[3]);
}

// Returns a fresh document on each call, so a test may edit it before parsing. If the file cannot
// be read the text is empty and json::parse throws, which fails the test.
nlohmann::json ShippedTuning() {
  std::ifstream in(JumperTuning::DefaultPath());
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

// The shipped generator section writes out the game's own defaults, and the scene hands it to
// the run manager.
TEST_F(JumperSceneTest, TheShippedGeneratorValuesAreTheDefaultsAndReachTheRunManager) {
  JumperTuning shipped;
  std::string error;
  ASSERT_TRUE(JumperTuning::Parse(ShippedTuning().dump(), shipped, error)) << error;
  const JumperTuning::Generator& g = shipped.generator;
  const JumperTuning::Generator defaults;
  EXPECT_EQ(shipped.sectorScores, GameManager::DefaultSectorScores);
  EXPECT_EQ(g.startingGasSpeed, defaults.startingGasSpeed);
  EXPECT_EQ(g.targetGasSpeed, defaults.targetGasSpeed);
  EXPECT_EQ(g.pickUpChance, defaults.pickUpChance);
  EXPECT_EQ(g.coinSpawnRange, defaults.coinSpawnRange);
  EXPECT_EQ(g.minPlatformDistances, defaults.minPlatformDistances);
  EXPECT_EQ(g.maxPlatformDistances, defaults.maxPlatformDistances);
  EXPECT_EQ(g.enemyChances, defaults.enemyChances);
  EXPECT_EQ(g.platformChances, defaults.platformChances);
  EXPECT_EQ(g.pickUpChances, defaults.pickUpChances);

  // No Apply call here: these values must have reached the manager when the fixture loaded the
  // scene.
  EXPECT_EQ(gm->sectorScores, shipped.sectorScores);
  EXPECT_EQ(gm->tuning.minPlatformDistances, g.minPlatformDistances);
  EXPECT_EQ(gm->tuning.maxPlatformDistances, g.maxPlatformDistances);
  EXPECT_EQ(gm->tuning.platformChances[1], g.platformChances[1]);
  EXPECT_EQ(gm->tuning.pickUpChances[3], g.pickUpChances[3]);
  EXPECT_EQ(gm->tuning.targetGasSpeed, g.targetGasSpeed);
}

// A designer's generator section shapes the column: every gap is its sector's entry of the
// tuned table (fixed gaps: min = max), and the sectors begin at the tuned scores.
TEST_F(JumperSceneTest, ATunedGapTableAndSectorScoresChangeTheGeneratedGaps) {
  nlohmann::json doc = ShippedTuning();
  doc["generator"]["minPlatformDistances"] = {0.5, 0.7, 0.9, 1.1};
  doc["generator"]["maxPlatformDistances"] = {0.5, 0.7, 0.9, 1.1};
  doc["generator"]["sectorScores"] = {0, 150, 300, 450};  // 5, 10 and 15 units up
  // Bees are switched off because the piece after a bee structure takes the largest gap whatever
  // its sector.
  doc["generator"]["enemyChances"] = {0.0, 0.0, 0.0, 0.0};
  JumperTuning tuning;
  std::string error;
  ASSERT_TRUE(JumperTuning::Parse(doc.dump(), tuning, error)) << error;
  tuning.Apply(*gm);

  Recorder r;
  r.Attach(gm);
  gm->GenerateInitialScenery();
  gm->nextCoinsHeight = 1e9f;
  const float start = gm->lastPlatformHeight;
  // 20 units are 600 points of climb, enough to pass the last tuned sector start at 450.
  gm->upperCameraBound->transform.Parent()->SetPosition({0.f, start + 20.f});
  for (int i = 0; i < 200; ++i) gm->Generate();

  const float gaps[4] = {0.5f, 0.7f, 0.9f, 1.1f};
  std::set<int> sectors;
  ASSERT_GT(r.pieces.size(), 20u);
  EXPECT_FLOAT_EQ(r.pieces.front().gap, 1.1f);  // the first piece keeps the largest gap
  for (size_t i = 1; i < r.pieces.size(); ++i) {
    const Piece& p = r.pieces[i];
    const float points = std::fabs(p.frontierBefore) * 30.f;
    // The sector follows from the frontier before the piece is added. A frontier at 7 units is 210
    // points, so sector 1 and a gap of 0.7.
    const int expected = points < 150.f ? 0 : points < 300.f ? 1 : points < 450.f ? 2 : 3;
    EXPECT_EQ(static_cast<int>(p.sector), expected) << "piece " << i << " at " << points;
    EXPECT_FLOAT_EQ(p.gap, gaps[expected]) << "piece " << i;
    sectors.insert(expected);
  }
  // A climb that ended early would leave the upper rows of the table untested while the checks
  // above still passed.
  EXPECT_EQ(sectors.size(), 4u) << "the climb did not cross every tuned sector";
}

TEST_F(JumperSceneTest, TrashRemovesOnlyTheOldestPieceFarBelowTheView) {
  gm->GenerateInitialScenery();
  for (int i = 0; i < 5; ++i) gm->Generate();
  size_t before = gm->generatedObjects.size();
  gm->Trash();
  EXPECT_EQ(gm->generatedObjects.size(), before);
  float lower = gm->lowerCameraBound->transform.Position().y;
  // Trash looks only at the front of the queue, so a displaced second piece stays until the one
  // before it has gone.
  gm->generatedObjects[1]->transform.SetPosition({0.f, lower - 31.f});  // not the oldest
  gm->Trash();
  EXPECT_EQ(gm->generatedObjects.size(), before);
  gm->generatedObjects[0]->transform.SetPosition({0.f, lower - 31.f});
  gm->Trash();
  gm->Trash();  // one per call: the next one is now the displaced piece
  EXPECT_EQ(gm->generatedObjects.size(), before - 2);
}

}  // namespace
