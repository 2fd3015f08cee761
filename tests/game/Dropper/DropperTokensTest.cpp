#include <memory>

#include "Art/Art.h"
#include "DropperFixture.h"
#include "Environment/PickUp.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;
using Piece = DropperGameManager::GeneratedPiece;

namespace {

struct TokenCase {
  const char* name;
  bool eventCurrent;
};

class DropperTokens : public DropperSceneTest, public ::testing::WithParamInterface<TokenCase> {};

// Past the first token's height, with keys, bees and blockers kept away: a current event puts its
// token on a platform, wearing that event's token; without one no token is ever placed.
TEST_P(DropperTokens, TokensLieInTheLevelOnlyWhileAnEventIsCurrent) {
  auto event = std::make_shared<SeasonalEventSO>();
  event->id = "harvest";
  event->tokenSpriteName = "event/harvest2027/token";
  SeasonalEventsManager::instance->currentSeasonalEvent = GetParam().eventCurrent ? event : nullptr;
  gm->hasSpawnedKey = true;
  gm->tuning.pickUpChance = 0.f;
  gm->tuning.enemyChances = {0.f, 0.f, 0.f, 0.f};
  gm->tuning.blockerChances = {0.f, 0.f, 0.f, 0.f};
  gm->score = 5000;
  gm->nextSeasonalTokenSpawnHeight = 800;
  std::vector<Piece> pieces;
  gm->OnPieceGenerated.Add([&pieces](const Piece& p) { pieces.push_back(p); });
  for (int i = 0; i < 6; ++i) {
    gm->lastPlatformHeight = -5000.f / gm->scoreMultiplayer - i * 2.f;
    gm->dropperCamera->transform().SetPosition({0.f, gm->lastPlatformHeight});
    gm->Generate();
  }
  Frames(2);  // made at a frame's flush, the pickups start on the next one
  int tokens = 0;
  for (const Piece& p : pieces) {
    tokens += p.token;
    auto* platform = p.object ? p.object->GetComponent<DropperPlatform>() : nullptr;
    if (!p.token || !platform || !platform->spawnedElements) continue;
    for (auto& e : *platform->spawnedElements) {
      auto* pickUp = e.Get() ? e.Get()->GetComponent<PickUp>() : nullptr;
      if (!pickUp || pickUp->pickUpType != PickUpType::seasonalToken) continue;
      auto* look = pickUp->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
      ASSERT_NE(look, nullptr);
      EXPECT_EQ(look->sprite, Art::Sprite("event/harvest2027/token"));
    }
  }
  if (GetParam().eventCurrent) {
    EXPECT_EQ(tokens, 1);  // the next one waits 3000 to 5999 points further
    EXPECT_GE(gm->nextSeasonalTokenSpawnHeight, 800 + 3000);
  } else {
    EXPECT_EQ(tokens, 0);
    EXPECT_EQ(gm->nextSeasonalTokenSpawnHeight, 800);
  }
}

INSTANTIATE_TEST_SUITE_P(Events, DropperTokens,
                         ::testing::Values(TokenCase{"with_an_event", true},
                                           TokenCase{"without_an_event", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
