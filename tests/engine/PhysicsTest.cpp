/*
 * Drives the engine's 2D physics frame by frame and checks what scripts on game objects would see
 * of it. Most tests build axis-aligned boxes through the fixture, run some frames, then count the
 * lines that logging components wrote to the shared journal, or read positions, velocities and
 * contact points directly. Bodies and colliders are handed to the world by running frames, so the
 * raycast and overlap tests run at least one before they query. Some checks are made with no frame
 * in between on purpose, to prove that an effect is immediate.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

using namespace qf;

namespace {

// Turns physics callbacks into journal lines of the form id.Event:OtherName, such as
// "zone.TriggerEnter:Ball", which the tests match by exact text. The journal outlives the
// component, so a test can still count the events of an object that it has destroyed.
class ContactLog : public Component {
 public:
  Journal* j;
  std::string id;
  bool destroyOtherOnEnter = false;
  // Copies of the enter collisions, so that contact points can be examined after the callback has
  // returned.
  std::vector<Collision2D> enters;
  ContactLog(Journal* journal, std::string name) : j(journal), id(std::move(name)) {}
  void OnTriggerEnter2D(Collider2D& o) override {
    j->Add(id + ".TriggerEnter:" + o.gameObject()->name);
    if (destroyOtherOnEnter) Destroy(o.gameObject());
  }
  void OnTriggerStay2D(Collider2D& o) override {
    j->Add(id + ".TriggerStay:" + o.gameObject()->name);
  }
  void OnTriggerExit2D(Collider2D& o) override {
    j->Add(id + ".TriggerExit:" + o.gameObject()->name);
  }
  void OnCollisionEnter2D(Collision2D& c) override {
    j->Add(id + ".CollisionEnter:" + c.gameObject->name);
    enters.push_back(c);
    if (destroyOtherOnEnter) Destroy(c.gameObject);
  }
  void OnCollisionExit2D(Collision2D& c) override {
    j->Add(id + ".CollisionExit:" + c.gameObject->name);
  }
};

class PhysicsFixture : public EngineTest {
 protected:
  // Builds a box centred on pos, with size as its full width and height: {2, 0.2f} at y = -2 has
  // its top at -1.9. Without dynamic it gets no Rigidbody2D and stays where it is put. Dynamic
  // boxes have their rotation frozen, so they keep the angle they were given while they fall and
  // land.
  GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, bool dynamic,
                  bool trigger = false) {
    GameObject* g = Make(name);
    g->transform.SetPosition(pos);
    if (dynamic) {
      auto* rb = g->AddComponent<Rigidbody2D>();
      rb->SetFreezeRotation(true);
    }
    auto* c = g->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return g;
  }
  int StepsPerSecond() const { return 60; }
};

TEST_F(PhysicsFixture, TriggerEnterStayExitArePairedAndStayComesEveryStep) {
  GameObject* zone = Box("Zone", {0, 0}, {2, 2}, false, true);
  zone->AddComponent<ContactLog>(&j, "zone");
  GameObject* ball = Box("Ball", {0, 3}, {0.5f, 0.5f}, true);
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
  // The ball overlaps the zone while its centre is between y = 1.25 and y = -1.25 (zone half
  // height 1 plus ball half height 0.25). From y = 3 at 5 m/s it enters after 0.35 s and leaves
  // after 0.85 s.
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, -5});
  engine->RunFrames(120);
  EXPECT_EQ(j.Count("zone.TriggerEnter:Ball"), 1);
  EXPECT_EQ(j.Count("zone.TriggerExit:Ball"), 1);
  // 2.5 m of zone (plus the ball's size) at 5 m/s is about 0.5 s: about 25 steps of 0.02 s.
  int stays = j.Count("zone.TriggerStay:Ball");
  EXPECT_GE(stays, 20);
  EXPECT_LE(stays, 32);
  // Enter comes before any stay, exit after the last.
  auto first = std::find(j.lines.begin(), j.lines.end(), "zone.TriggerEnter:Ball");
  auto stay = std::find(j.lines.begin(), j.lines.end(), "zone.TriggerStay:Ball");
  // A missing stay would make its iterator end() and pass here too; the count of stays above is
  // what catches that.
  EXPECT_LT(first, stay);
}

struct PairingCase {
  const char* name;
  bool destroyZone;  // else the ball goes
  bool viaCallback;  // destroyed from inside the enter call rather than from outside
};

// Runs one test body for each mix of which side dies and whether it dies inside a callback or
// between frames.
class TriggerPairing : public PhysicsFixture, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(TriggerPairing, SurvivorGetsExactlyOneExit) {
  const PairingCase& pc = GetParam();
  GameObject* zone = Box("Zone", {0, 0}, {2, 2}, false, true);
  auto* zl = zone->AddComponent<ContactLog>(&j, "zone");
  // The ball spans y 0.25 to 0.75, wholly inside the zone from the start, and has no gravity. It
  // can't leave by moving, so an exit can come only from the destruction.
  GameObject* ball = Box("Ball", {0, 0.5f}, {0.5f, 0.5f}, true);
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
  auto* bl = ball->AddComponent<ContactLog>(&j, "ball");
  // The flag goes to the survivor's log, since that side does the destroying: with destroyZone
  // set, the ball's log destroys the zone.
  if (pc.viaCallback) (pc.destroyZone ? bl : zl)->destroyOtherOnEnter = true;
  engine->RunFrames(3);
  // Both sides enter, unless one side was destroyed by the other's enter call before its own.
  const std::string survivorEnter =
      pc.destroyZone ? "ball.TriggerEnter:Zone" : "zone.TriggerEnter:Ball";
  ASSERT_EQ(j.Count(survivorEnter), 1);
  if (!pc.viaCallback) {
    Destroy(pc.destroyZone ? zone : ball);
    engine->Frame();
  }
  engine->RunFrames(5);
  const std::string survivorExit =
      pc.destroyZone ? "ball.TriggerExit:Zone" : "zone.TriggerExit:Ball";
  // An exit must come although the other side is gone, and it must not come twice.
  EXPECT_EQ(j.Count(survivorExit), 1);
  // Nothing more reaches the survivor about the dead side.
  const std::string survivorStay =
      pc.destroyZone ? "ball.TriggerStay:Zone" : "zone.TriggerStay:Ball";
  auto exitAt = std::find(j.lines.begin(), j.lines.end(), survivorExit);
  // The search starts at the exit, so stays logged before it are allowed. If there were no exit
  // the range would be empty and this would pass, which is why the exit is counted first.
  EXPECT_EQ(std::find(exitAt, j.lines.end(), survivorStay), j.lines.end());
}

// The lambda makes each case's name the suffix of its test name, so the names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerPairing,
                         ::testing::Values(PairingCase{"ZoneDestroyed", true, false},
                                           PairingCase{"BallDestroyed", false, false},
                                           PairingCase{"ZoneDestroyedInCallback", true, true},
                                           PairingCase{"BallDestroyedInCallback", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, DisablingAColliderEndsItsContactsAtOnce) {
  GameObject* zone = Box("Zone", {0, 0}, {2, 2}, false, true);
  zone->AddComponent<ContactLog>(&j, "zone");
  GameObject* ball = Box("Ball", {0, 0}, {0.5f, 0.5f}, true);
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
  engine->RunFrames(3);
  ball->GetComponent<BoxCollider2D>()->SetEnabled(false);
  // No frame has run since the collider was disabled: the exit has to be raised inside SetEnabled
  // itself.
  EXPECT_EQ(j.Count("zone.TriggerExit:Ball"), 1);
  engine->RunFrames(3);
  // The boxes still overlap, yet a disabled collider must not enter again.
  EXPECT_EQ(j.Count("zone.TriggerEnter:Ball"), 1);
  ball->GetComponent<BoxCollider2D>()->SetEnabled(true);
  engine->RunFrames(3);
  // Enabling it again makes a new contact, so a second enter is due although nothing has moved.
  EXPECT_EQ(j.Count("zone.TriggerEnter:Ball"), 2);
}

// Stays go only to components that declare them, also when a base class declares them, and to
// the rigid body's object for a collider on a child; each side sees the normal toward itself.
class StayProbe : public Component {
 public:
  int solid = 0, trigger = 0;
  Vector2 normal;
  int points = 0;
  void OnCollisionStay2D(Collision2D& c) override {
    ++solid;
    points = c.ContactCount();
    // Left unchanged by a stay without points, so the normal is that of the last stay that had
    // some.
    if (points > 0) normal = c.GetContact(0).normal;
  }
  void OnTriggerStay2D(Collider2D&) override { ++trigger; }
};
// Declares no callback of its own, so it gets stays only if the engine also finds those declared
// in a base class.
class InheritedProbe : public StayProbe {};
// Shares the body with a StayProbe but declares no stay, so it covers a component that has to be
// passed over for stays and still get its enter.
class EnterOnly : public Component {
 public:
  int enters = 0;
  void OnCollisionEnter2D(Collision2D&) override { ++enters; }
};

TEST_F(PhysicsFixture, StaysReachEveryComponentThatDeclaresThemAndOnlyThose) {
  GameObject* ground = Box("Ground", {0, 0}, {6, 0.5f}, false);
  auto* groundProbe = ground->AddComponent<InheritedProbe>();
  GameObject* body = Make("Body");
  body->transform.SetPosition({0, 1.f});
  body->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
  auto* bodyProbe = body->AddComponent<StayProbe>();
  auto* enterOnly = body->AddComponent<EnterOnly>();
  GameObject* feet = body->CreateChild("Feet");
  feet->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
  auto* feetProbe = feet->AddComponent<StayProbe>();
  // Spans y -0.5 to 1.5. The feet come to rest between 0.25 and 1.05, so they remain inside the
  // zone and its trigger stays go on beside the solid ones from the ground.
  GameObject* zone = Box("Zone", {0, 0.5f}, {3, 2}, false, true);
  auto* zoneProbe = zone->AddComponent<StayProbe>();
  engine->RunFrames(60);
  EXPECT_EQ(enterOnly->enters, 1);
  // The cast gives the braced list one element type; an InheritedProbe* beside StayProbe* would
  // not compile.
  for (StayProbe* p : {static_cast<StayProbe*>(groundProbe), bodyProbe, feetProbe}) {
    EXPECT_GT(p->solid, 10);
    // A box lying flat touches along an edge, which is reported as its two end points.
    EXPECT_EQ(p->points, 2);
  }
  EXPECT_NEAR(bodyProbe->normal.y, 1.f, 1e-4);     // from the ground up toward the body
  EXPECT_NEAR(groundProbe->normal.y, -1.f, 1e-4);  // and down toward the ground
  EXPECT_GT(zoneProbe->trigger, 10);
  EXPECT_GT(bodyProbe->trigger, 10);
  EXPECT_EQ(bodyProbe->solid, feetProbe->solid);
}

TEST_F(PhysicsFixture, FlatLandingHasContactPointsAtOneHeightCornerLandingDoesNot) {
  Box("Ground", {0, 0}, {4, 0.5f}, false);
  GameObject* flat = Box("Flat", {0, 2}, {0.8f, 0.8f}, true);
  auto* flog = flat->AddComponent<ContactLog>(&j, "flat");
  engine->RunFrames(90);
  ASSERT_EQ(flog->enters.size(), 1u);
  const Collision2D& c = flog->enters[0];
  ASSERT_EQ(c.ContactCount(), 2);
  // Compared without a tolerance: code that tells a flat landing by equal heights needs them
  // exactly equal.
  EXPECT_EQ(c.GetContact(0).point.y, c.GetContact(1).point.y);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.f, 1e-4);  // from the ground toward the box
  EXPECT_EQ(c.gameObject->name, "Ground");

  // A tilted box meets the ground with one corner first.
  GameObject* corner = Box("Corner", {5, 2}, {0.8f, 0.8f}, true);
  corner->transform.SetRotation(30.f);
  // Spans x 3 to 7, clear of the first ground, which ends at x = 2, so the two landings don't mix.
  Box("Ground2", {5, 0}, {4, 0.5f}, false);
  auto* clog = corner->AddComponent<ContactLog>(&j, "corner");
  engine->RunFrames(90);
  ASSERT_GE(clog->enters.size(), 1u);
  const Collision2D& cc = clog->enters[0];
  bool allSame = true;
  for (int i = 1; i < cc.ContactCount(); ++i)
    allSame &= cc.GetContact(i).point.y == cc.GetContact(0).point.y;
  // Either a single point or points at different heights will do. With no points at all allSame
  // stays true and the check fails.
  EXPECT_TRUE(cc.ContactCount() == 1 || !allSame);
}

TEST_F(PhysicsFixture, RisingBodyPassesThroughOneWayPlatformThenLandsOnIt) {
  GameObject* ledge = Box("Ledge", {0, 2}, {3, 0.3f}, false);
  ledge->GetComponent<BoxCollider2D>()->SetOneWay(true);
  GameObject* body = Box("Body", {0, 0}, {0.5f, 0.5f}, true);
  auto* log = body->AddComponent<ContactLog>(&j, "body");
  auto* rb = body->GetComponent<Rigidbody2D>();
  rb->SetVelocity({0, 9});  // peaks about 4.1 m up, well above the ledge
  float peak = 0;
  // Stepped one frame at a time because the peak lies in the middle of the flight and the final
  // position shows only the landing.
  for (int i = 0; i < 150; ++i) {
    engine->Frame();
    peak = std::max(peak, body->transform.Position().y);
  }
  EXPECT_GT(peak, 3.f);
  EXPECT_EQ(j.Count("body.CollisionEnter:Ledge"), 1);  // only the landing, not the pass
  ASSERT_EQ(log->enters.size(), 1u);
  // Ledge centre 2 plus half its height 0.15 plus half the body's 0.25 gives 2.4.
  EXPECT_NEAR(body->transform.Position().y, 2.f + 0.15f + 0.25f, 0.05f);  // resting on top
}

TEST_F(PhysicsFixture, ColliderSwitchedToTriggerLetsTheBodyFallThrough) {
  Box("Floor", {0, 0}, {4, 0.5f}, false);
  GameObject* body = Box("Body", {0, 1}, {0.5f, 0.5f}, true);
  body->AddComponent<ContactLog>(&j, "body");
  engine->RunFrames(60);
  float rest = body->transform.Position().y;
  EXPECT_NEAR(rest, 0.5f, 0.05f);
  body->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  // The solid contact ends within SetIsTrigger, before another frame runs.
  EXPECT_EQ(j.Count("body.CollisionExit:Floor"), 1);
  engine->RunFrames(60);
  EXPECT_LT(body->transform.Position().y, -1.f);
  // The same pair then meets anew as a trigger contact, with an enter of its own.
  EXPECT_EQ(j.Count("body.TriggerEnter:Floor"), 1);
}

TEST_F(PhysicsFixture, ForcesImpulsesGravityScaleAndSleep) {
  GameObject* g = Box("B", {0, 0}, {0.5f, 0.5f}, true);
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->SetMass(2.f);
  rb->SetGravityScale(0.f);
  engine->Frame();         // joins
  rb->AddForce({0, 400});  // acts over one step: gain 400 × 0.02 / 2 = 4 m/s
  engine->RunFrames(2);
  // The force must be used up by one step; if it lasted for a second one the speed would be 8.
  EXPECT_NEAR(rb->Velocity().y, 4.f, 1e-3);
  rb->AddForce({3, 0}, ForceMode2D::Impulse);
  // An impulse changes the velocity at once, without a step: 3 / 2 kg = 1.5 m/s.
  EXPECT_NEAR(rb->Velocity().x, 1.5f, 1e-4);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->Velocity(), Vector2(0, 0));
  Vector2 at = g->transform.Position();
  engine->RunFrames(10);
  EXPECT_EQ(g->transform.Position(), at);
  rb->WakeUp();
  rb->SetGravityScale(1.f);
  engine->RunFrames(10);
  // Sleep cleared the velocity, so the drop after waking comes from gravity alone.
  EXPECT_LT(g->transform.Position().y, at.y);
}

TEST_F(PhysicsFixture, AResterThatMayNotSleepStillMeetsAMovedTrigger) {
  Box("Floor", {0, 0}, {4, 0.5f}, false);
  GameObject* body = Box("Body", {0, 0.6f}, {0.5f, 0.5f}, true);
  body->GetComponent<Rigidbody2D>()->SetSleepingAllowed(false);
  GameObject* zone = Box("Zone", {0, 5}, {1, 1}, false, true);
  zone->AddComponent<ContactLog>(&j, "zone");
  engine->RunFrames(120);  // long past Box2D's time to sleep
  EXPECT_TRUE(body->GetComponent<Rigidbody2D>()->IsAwake());
  // The body rests at about y = 0.5, and the moved zone spans 0.1 to 1.1 around it. The zone has
  // no Rigidbody2D, so the resting body is the only dynamic side of the pair.
  zone->transform.SetPosition({0, 0.6f});
  engine->RunFrames(3);
  EXPECT_EQ(j.Count("zone.TriggerEnter:Body"), 1);
}

TEST_F(PhysicsFixture, TimeScaleZeroFreezesPhysics) {
  GameObject* g = Box("B", {0, 5}, {0.5f, 0.5f}, true);
  engine->RunFrames(10);
  Vector2 at = g->transform.Position();
  Time::SetTimeScale(0.f);
  engine->RunFrames(30);
  EXPECT_EQ(g->transform.Position(), at);
  // The check above is an EXPECT, which doesn't leave the test when it fails, so the normal scale
  // is restored either way.
  Time::SetTimeScale(1.f);
}

TEST_F(PhysicsFixture, RaycastReturnsNearestHitUnderTheMask) {
  GameObject* near = Box("Near", {0, -2}, {2, 0.2f}, false);
  near->layer = 3;
  GameObject* far = Box("Far", {0, -5}, {2, 0.2f}, false);
  far->layer = 4;
  // On the same layer as Far but behind it, so the masked ray must skip Near and still choose the
  // closer of the two that match.
  GameObject* farther = Box("Farther", {0, -8}, {2, 0.2f}, false);
  farther->layer = 4;
  engine->Frame();
  RaycastHit2D all = Physics2D::Raycast({0, 0}, {0, -1}, 20.f);
  ASSERT_TRUE(all);
  EXPECT_EQ(all.collider->gameObject()->name, "Near");
  // The distance is to the surface, not the centre: 2 minus half the height of 0.2.
  EXPECT_NEAR(all.distance, 1.9f, 0.02f);
  RaycastHit2D masked = Physics2D::Raycast({0, 0}, {0, -1}, 20.f, LayerMask::Layer(4));
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked.collider->gameObject()->name, "Far");
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}, 1.f));  // too short
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10.f));  // no direction
}

TEST_F(PhysicsFixture, OverlapCircleFindsCollidersOnMaskedLayersOnly) {
  GameObject* a = Box("A", {1, 0}, {0.5f, 0.5f}, false, true);
  a->layer = 2;
  GameObject* b = Box("B", {-1, 0}, {0.5f, 0.5f}, false);
  b->layer = 5;
  Box("Far", {10, 0}, {0.5f, 0.5f}, false);
  engine->Frame();
  auto all = Physics2D::OverlapCircleAll({0, 0}, 1.f);
  // A and B reach in to 0.75 from the centre, within the radius of 1, and Far starts at 9.75. A is
  // a trigger and B is solid, so the default query finds both kinds.
  EXPECT_EQ(all.size(), 2u);
  auto only = Physics2D::OverlapCircleAll({0, 0}, 1.f, LayerMask::Layer(2));
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0]->gameObject()->name, "A");
  a->SetActive(false);
  // Deactivating A takes it out of queries at once, with no frame between, and leaves B.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.f).size(), 1u);
}

TEST_F(PhysicsFixture, MovingAStaticColliderByItsTransformMovesItInTheWorld) {
  GameObject* wall = Box("Wall", {0, 0}, {1, 1}, false);
  engine->Frame();
  wall->transform.SetPosition({5, 0});
  engine->RunFrames(2);
  EXPECT_TRUE(Physics2D::OverlapCircle({5, 0}, 0.1f));
  // The old place must be empty: the shape has moved and not been added a second time.
  EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, 0.1f));
}

TEST_F(PhysicsFixture, ChildCollidersRideOnTheParentBody) {
  GameObject* root = Make("Root");
  root->transform.SetPosition({0, 0});
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  GameObject* feet = root->CreateChild("Feet");
  feet->transform.SetLocalPosition({0, -1});
  auto* fc = feet->AddComponent<BoxCollider2D>();
  // The collider finds the body on its parent as soon as it is added, before a frame has run.
  EXPECT_EQ(fc->AttachedRigidbody(), rb);
  rb->SetVelocity({2, 0});
  engine->RunFrames(30);
  // Compared with the root and not with a fixed x, so the number of steps in 30 frames doesn't
  // matter. A collider left behind would still be near 0.
  EXPECT_NEAR(fc->GetBounds().center.x, root->transform.Position().x, 1e-3);
  EXPECT_NEAR(fc->GetBounds().center.y, -1.f, 1e-3);
  // Moving the child relative to its body moves its shape at the next step.
  feet->transform.SetLocalPosition({0, -2});
  engine->RunFrames(2);
  EXPECT_NEAR(fc->GetBounds().center.y, -2.f, 1e-3);
}

}  // namespace
