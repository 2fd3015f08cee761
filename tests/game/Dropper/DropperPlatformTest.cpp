/*
 * Covers a single platform: sizing its hole, placing things beside it, popping it and opening the
 * way down. Most tests build one with MakePlatform, call its methods directly and read the halves,
 * their colliders and spawnedElements at once. Frames are run only where something takes time,
 * such as the bee's set-up, the reward's fade or a destruction. HoleLeftX and HoleRightX come from
 * the halves, and the placement and exit checks are measured against them.
 */
#include <cmath>

#include "DropperFixture.h"
#include "Environment/Dropper/DropperPlatformHole.h"
#include "Environment/Enemy.h"
#include "Environment/PickUp.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {

float HalfX(const Ref<GameObject>& half) { return half->transform.Position().x; }
// A half without a collider counts as off, the same as a disabled one.
bool ColliderOn(const Ref<GameObject>& half) {
  auto* c = half->GetComponent<Collider2D>();
  return c && c->Enabled();
}

}  // namespace

class DropperInitTest : public DropperSceneTest, public ::testing::WithParamInterface<float> {};

TEST_P(DropperInitTest, MovesBothHalvesByTheSameAmountAroundTheOldCentre) {
  // Built without MakePlatform, because the halves have to be measured before Init moves them. The
  // x of 0.7 would expose a hole centred on the world's origin instead of on the platform.
  GameObject* g =
      Instantiate(gm->staticPlatformPrefab, {0.7f, -3.f}, 0.f, &gm->generationParent->transform);
  auto* p = g->GetComponent<DropperPlatform>();
  float left0 = HalfX(p->leftPlatformElement), right0 = HalfX(p->rightPlatformElement);
  float mid0 = (p->HoleLeftX() + p->HoleRightX()) / 2.f;
  float hole0 = p->HoleWidth();
  p->Init(nullptr, GetParam());
  float moveLeft = HalfX(p->leftPlatformElement) - left0;
  float moveRight = HalfX(p->rightPlatformElement) - right0;
  EXPECT_NEAR(moveLeft, -moveRight, 1e-5f);
  // Each half takes half of the change: going from a hole of 1.0 to 2.4 would move the right one
  // by +0.7 and the left one by -0.7.
  EXPECT_NEAR(moveRight, (GetParam() - hole0) / 2.f, 1e-5f);
  EXPECT_NEAR(p->HoleWidth(), GetParam(), 1e-5f);
  EXPECT_NEAR((p->HoleLeftX() + p->HoleRightX()) / 2.f, mid0, 1e-5f);
  // The markers and the hole's trigger follow the halves.
  EXPECT_NEAR(p->holeLeftEdgePoint->transform.Position().x, p->HoleLeftX(), 1e-5f);
  EXPECT_NEAR(p->holeRightEdgePoint->transform.Position().x, p->HoleRightX(), 1e-5f);
  auto* hole = g->GetComponentInChildren<DropperPlatformHole>();
  ASSERT_NE(hole, nullptr);
  auto* trigger = hole->GetComponent<BoxCollider2D>();
  EXPECT_NEAR(trigger->Size().x, GetParam(), 1e-5f);
  EXPECT_NEAR(hole->transform().Position().x, mid0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DropperInitTest, ::testing::Values(0.83f, 1.08f, 1.33f, 2.4f));

TEST_F(DropperSceneTest, InitWithoutASizeKeepsTheTemplatesHole) {
  GameObject* g =
      Instantiate(gm->staticPlatformPrefab, {0.f, -3.f}, 0.f, &gm->generationParent->transform);
  auto* p = g->GetComponent<DropperPlatform>();
  float hole = p->HoleWidth();
  // No size leaves the halves where the template has them, which is not the same as asking for a
  // hole of 0.
  p->Init(nullptr, std::nullopt);
  EXPECT_FLOAT_EQ(p->HoleWidth(), hole);
  // The starting platform's halves touch: there is no hole to pass.
  ASSERT_TRUE(gm->startingPlatform);
  EXPECT_NEAR(gm->startingPlatform->HoleWidth(), 0.f, 1e-5f);
}

TEST_F(DropperSceneTest, PlacementsKeepHalfAUnitApartAndOutOfTheRealHole) {
  for (int round = 0; round < 20; ++round) {
    // x runs through -0.6, -0.3, 0, 0.3 and 0.6, so the hole sits at different places within the
    // span.
    DropperPlatform* p = MakePlatform(0.3f * (round % 5) - 0.6f, -4.f - round, 1.1f);
    // A template whose markers stay put while Init moves the halves: the hole's span must come
    // from the halves, not from the markers.
    p->holeLeftEdgePoint->transform.SetPosition({-3.f, 0.f});
    p->holeRightEdgePoint->transform.SetPosition({-2.9f, 0.f});
    // Asks for 12 coins, more than may fit with the hole and the spacing; those without room are
    // left out, so only a minimum of 2 is checked.
    p->SpawnCoins(gm->MaxLeftX() + 0.5f, gm->MaxRightX() - 0.5f, 12, gm->coinPrefab);
    ASSERT_TRUE(p->spawnedElements);
    const auto& placed = *p->spawnedElements;
    EXPECT_GE(placed.size(), 2u);
    for (size_t i = 0; i < placed.size(); ++i) {
      float xi = placed[i]->transform.Position().x;
      EXPECT_FALSE(xi > p->HoleLeftX() && xi < p->HoleRightX()) << xi;
      for (size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_GE(std::fabs(xi - placed[j]->transform.Position().x), 0.5f);
    }
  }
}

TEST_F(DropperSceneTest, SpawnPickupFailsWhenTheHoleCoversTheSpan) {
  DropperPlatform* p = MakePlatform(0.f, -4.f, 4.f);
  float lo = gm->MaxLeftX() + 0.5f, hi = gm->MaxRightX() - 0.5f;
  // The test means something only if the hole really covers the whole span, so this is asserted
  // first.
  ASSERT_LT(p->HoleLeftX(), lo);
  ASSERT_GT(p->HoleRightX(), hi);
  EXPECT_FALSE(p->SpawnPickup(lo, hi, gm->shieldPickupPrefab));
  ASSERT_TRUE(p->spawnedElements);  // created by the first search, even a failed one
  EXPECT_TRUE(p->spawnedElements->empty());
  // A template that takes no pickups answers false without searching.
  gm->startingPlatform->canSpawnPickups = false;
  EXPECT_FALSE(gm->startingPlatform->SpawnPickup(lo, hi, gm->shieldPickupPrefab));
}

TEST_F(DropperSceneTest, PoppingHandsOverPickupsKillsTheBeeAndOnlyOnce) {
  gm->StartGame();
  Frames(2);
  DropperPlatform* p = MakePlatform(0.f, CameraY() - 3.f, 1.f);
  // The two ranges lie on either side of the hole. Placement order is the order in
  // spawnedElements: coins at 0 and 1, the blocker at 2. The bee is kept apart in spawnedBee, so
  // the size stays 3.
  p->SpawnPickup(-2.f, -1.f, gm->coinPrefab);
  p->SpawnPickup(1.f, 2.f, gm->coinPrefab);
  p->SpawnBlocker(-2.f, 2.f, gm->blockerPrefab);
  // The template may refuse bees, so the permission is set before asking for one.
  p->canSpawnBee = true;
  p->SpawnBee(gm->beeStructerPrefab);
  Frames(1);
  ASSERT_TRUE(p->spawnedBee);
  EXPECT_FLOAT_EQ(p->spawnedBee->transform().Parent()->Position().x, 0.f);
  ASSERT_EQ(p->spawnedElements->size(), 3u);
  // The first coin was already taken by touch: the pop must not pay it again.
  auto* first = (*p->spawnedElements)[0]->GetComponent<PickUp>();
  player->CollectPickup(*first);
  // Read after the first coin has been collected, so the pop can add just the second one.
  int coins = Coins();
  GameObject* blocker = (*p->spawnedElements)[2].Get();
  p->PopPlatform();
  EXPECT_EQ(Coins(), coins + 1);
  EXPECT_TRUE(p->popped);
  EXPECT_FALSE(p->leftPlatformElement->ActiveSelf());
  EXPECT_FALSE(p->rightPlatformElement->ActiveSelf());
  EXPECT_TRUE(p->spawnedBee->Dead());
  // Destruction is only marked at this point, so the pointer taken before the pop can still be
  // read as no frame has run since.
  EXPECT_TRUE(blocker->IsDestroying());
  EXPECT_TRUE(p->popParticle->IsPlaying());
  // Stopped by hand so that a second pop which replayed the effect would be noticed.
  p->popParticle->Stop(true);
  p->PopPlatform();
  EXPECT_EQ(Coins(), coins + 1);
  EXPECT_FALSE(p->popParticle->IsPlaying());
}

TEST_F(DropperSceneTest, PoppingAPlatformWithoutPlacementsOnlyPlaysTheEffect) {
  DropperPlatform* p = MakePlatform(0.f, -4.f, 1.f);
  int coins = Coins();
  p->PopPlatform();
  EXPECT_TRUE(p->popped);
  // Popping must cope with a list that was never created, and must not create it.
  EXPECT_FALSE(p->spawnedElements.has_value());
  EXPECT_TRUE(p->popParticle->IsPlaying());
  EXPECT_EQ(Coins(), coins);
}

// One contact ending on one half. The way down opens only if the velocity points toward the hole
// and the character is already past that half's inner edge.
struct ExitCase {
  const char* name;
  float velocityX;
  bool rightHalf;
  float xFromEdge;  // the character's x relative to that half's inner edge, toward the hole
  bool opens;
};

class DropperExitTest : public DropperSceneTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(DropperExitTest, OnlyLeavingAHalfIntoTheHoleOpensTheWayDown) {
  const ExitCase& c = GetParam();
  DropperPlatform* p = MakePlatform(0.f, -4.f, 1.f);
  float edge = c.rightHalf ? p->HoleRightX() : p->HoleLeftX();
  // The sign flips with the side so that a positive xFromEdge means over the hole. With a hole
  // from -0.5 to 0.5, 0.1 gives -0.4 from the left half and 0.4 from the right, while -0.6 gives
  // -1.1 and 1.1, still over the half.
  float x = c.rightHalf ? edge - c.xFromEdge : edge + c.xFromEdge;
  player->transform().SetPosition({x, -3.4f});
  Body()->SetVelocity({c.velocityX, 0.f});
  // The exit is reported by hand with no frame run, so physics cannot change the position or
  // velocity set above.
  p->OnPlayerExitElementCollision(c.rightHalf ? p->rightPlatformElement.Get()
                                              : p->leftPlatformElement.Get());
  // Opening turns off both halves' colliders, not just the one that was left.
  EXPECT_EQ(!ColliderOn(p->leftPlatformElement), c.opens);
  EXPECT_EQ(!ColliderOn(p->rightPlatformElement), c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropperExitTest,
    ::testing::Values(ExitCase{"right_off_the_left_half_into_the_hole", 3.f, false, 0.1f, true},
                      ExitCase{"left_off_the_right_half_into_the_hole", -3.f, true, 0.1f, true},
                      // A contact that ends while the character still stands over the half
                      // (a landing bounce) keeps the ground.
                      ExitCase{"bounce_on_the_left_half", 3.f, false, -0.6f, false},
                      ExitCase{"bounce_on_the_right_half", -3.f, true, -0.6f, false},
                      // Away from the hole.
                      ExitCase{"left_off_the_left_half", -3.f, false, 0.1f, false},
                      ExitCase{"right_off_the_right_half", 3.f, true, 0.1f, false},
                      ExitCase{"standing_still_counts_as_left", 0.f, false, 0.1f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropperSceneTest, ABounceOnTheStartingPlatformNeverDropsTheCharacter) {
  // The starting platform's halves touch, so the character is always over one of them.
  DropperPlatform* start = gm->startingPlatform.Get();
  ASSERT_NE(start, nullptr);
  // Points close to the seam and on it, with both directions, since there the character could be
  // taken to have left one half without being over the other.
  for (float x : {-1.f, -0.01f, 0.f, 0.01f, 1.f})
    for (float vx : {-3.f, 3.f}) {
      player->transform().SetPosition({x, 0.6f});
      Body()->SetVelocity({vx, 0.f});
      start->OnPlayerExitElementCollision(start->leftPlatformElement.Get());
      start->OnPlayerExitElementCollision(start->rightPlatformElement.Get());
      EXPECT_TRUE(ColliderOn(start->leftPlatformElement)) << x << " " << vx;
      EXPECT_TRUE(ColliderOn(start->rightPlatformElement)) << x << " " << vx;
    }
}

TEST_F(DropperSceneTest, TheHoleShowsTheRewardAndFadesOut) {
  DropperPlatform* p = MakePlatform(0.f, -3.f, 1.f);
  auto* hole = p->gameObject()->GetComponentInChildren<DropperPlatformHole>();
  ASSERT_NE(hole, nullptr);
  // The canvas is created on the first reward, so platforms that are never skipped carry none.
  EXPECT_FALSE(hole->canvas);
  hole->IndicatePlatformSkipped(3);
  ASSERT_TRUE(hole->canvas);
  EXPECT_TRUE(hole->canvas->ActiveSelf());
  EXPECT_EQ(hole->skippedRewardAmmount->GetText(), "+3");
  EXPECT_FLOAT_EQ(hole->skippedIndicator->Alpha(), 0.f);
  // The reward starts invisible and is almost opaque after 0.35 s; a further second has to fade it
  // out.
  Frames(21);  // 0.35 s
  EXPECT_GT(hole->skippedIndicator->Alpha(), 0.9f);
  Frames(60);
  EXPECT_LT(hole->skippedIndicator->Alpha(), 0.01f);
  // The canvas goes with the hole.
  Ref<GameObject> canvas = hole->canvas;
  Destroy(p->gameObject());
  Frames(1);
  EXPECT_FALSE(canvas);
}
