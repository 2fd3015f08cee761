/*
 * Runs a Box2D world in fixed steps and turns its contacts into component callbacks. During the
 * world step the listener only records: it opens a Pair for each contact between two colliders and
 * buffers events naming that pair, since bodies cannot be created or destroyed while Box2D is
 * stepping. Dispatch then delivers the buffered enters and exits, followed by stays for pairs
 * still in the contact map. The entered flags of a Pair last across steps and tell which side is
 * still owed an exit, whether Dispatch or ReleaseContacts delivers it. Overlap and ray queries
 * read the same world, apart from this event path.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsAccess.h"

namespace qf {

namespace {
// The fixture's user data carries the collider's address as an integer. A fixture without one
// gives null, which the callers test for.
Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Null is accepted and answers false, so the result of a handle's Get can be passed straight in.
// It does not ask whether the collider itself is enabled; the queries test that separately.
bool Usable(Collider2D* c) {
  return c && !c->IsDestroying() && c->gameObject() && !c->gameObject()->IsDestroying() &&
         c->gameObject()->ActiveInHierarchy();
}

// The points of a contact as A sees them (Box2D keeps at most two).
struct ContactPoints {
  ContactPoint2D points[b2_maxManifoldPoints];
  int count = 0;
};

ContactPoints PointsOf(b2Contact* contact) {
  ContactPoints out;
  b2Manifold* m = contact->GetManifold();
  // With no points, as for a sensor, GetWorldManifold would return without filling wm, so its
  // values must not be read.
  if (m->pointCount == 0) return out;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  // Box2D's normal points from A to B; each side sees it pointing toward itself.
  Vector2 n{wm.normal.x, wm.normal.y};
  for (int i = 0; i < m->pointCount && i < b2_maxManifoldPoints; ++i)
    out.points[out.count++] = {{wm.points[i].x, wm.points[i].y}, -n, wm.separations[i]};
  return out;
}

// This is the linear velocity of the body's centre of mass, so spin is not included. A collider
// without a fixture counts as standing still.
Vector2 VelocityOf(Collider2D* c) {
  b2Fixture* f = PhysicsAccess::Fixture(*c);
  if (!f) return {};
  b2Vec2 v = f->GetBody()->GetLinearVelocity();
  return {v.x, v.y};
}

// What `self` is told about its contact with `other` (no points: an exit).
Collision2D CollisionFor(Collider2D* self, Collider2D* other) {
  return Collision2D{other, self, other->AttachedRigidbody(), other->gameObject(), {}, {}};
}

// Fills `out` (keeping its buffer) with what `self` is told about a touching contact with
// `other`: velocity and points as `self` sees them (`flip`: normals turned around, for B).
void FillCollision(Collision2D& out, Collider2D* self, Collider2D* other, Vector2 relativeVelocity,
                   const ContactPoints& pointsForA, bool flip) {
  out.collider = other;
  out.otherCollider = self;
  out.rigidbody = other->AttachedRigidbody();
  out.gameObject = other->gameObject();
  out.relativeVelocity = relativeVelocity;
  out.contacts.clear();
  for (int i = 0; i < pointsForA.count; ++i) {
    ContactPoint2D cp = pointsForA.points[i];
    // Example: A lies under B, so Box2D's normal is (0, 1). A's stored normal is (0, -1), pointing
    // from B toward A, and B gets it turned back to (0, 1).
    if (flip) cp.normal = -cp.normal;
    out.contacts.push_back(cp);
  }
}

enum class Receivers { All, TriggerStay, CollisionStay };

bool Receives(const Component& c, Receivers which) {
  switch (which) {
    case Receivers::TriggerStay:
      return c.HasTriggerStay();
    case Receivers::CollisionStay:
      return c.HasCollisionStay();
    case Receivers::All:
      break;
  }
  return true;
}

// The components that receive a contact call of `self`: every component of the collider's object,
// and of its rigid body's object when that differs (for a stay only those that declare it). They
// are gathered before the first call, as handles, into one buffer shared by nested deliveries (a
// callback that disables an object delivers its exits at once): each delivery appends its own
// range and gives it back when done.
class ReceiverList {
 public:
  // Remembers where the shared buffer ended, so this list owns only what it appends. If an outer
  // delivery holds entries 0 to 2, a nested one starts at 3.
  ReceiverList(std::vector<Ref<Component>>& buffer, Collider2D* self, Receivers which)
      : buffer(buffer), begin(buffer.size()) {
    auto add = [&](GameObject* g) {
      for (auto& c : g->Components())
        if (c->Awoken() && !c->IsDestroying() && Receives(*c, which)) buffer.emplace_back(c.get());
    };
    add(self->gameObject());
    if (Rigidbody2D* rb = self->AttachedRigidbody(); rb && rb->gameObject() != self->gameObject())
      add(rb->gameObject());
  }
  // Relies on lists ending in the reverse order of their creation: a nested list is gone before
  // its outer one, so the cut removes only this list's own entries.
  ~ReceiverList() { buffer.resize(begin); }
  ReceiverList(const ReceiverList&) = delete;
  ReceiverList& operator=(const ReceiverList&) = delete;

  bool Empty() const { return buffer.size() == begin; }

  template <class F>
  void Call(F&& f) {
    // By index: a nested delivery may grow (and move) the buffer.
    const size_t end = buffer.size();
    // Each handle is resolved right before its call, because an earlier callback may have
    // destroyed that component or deactivated its object.
    for (size_t i = begin; i < end; ++i)
      if (Component* c = buffer[i].Get();
          c && !c->IsDestroying() && c->gameObject()->ActiveInHierarchy())
        f(c);
  }

 private:
  std::vector<Ref<Component>>& buffer;
  size_t begin;
};
}  // namespace

// One contact between two colliders, from Box2D's begin to its end. Pooled: held by the contact
// map while the contact lives and by every buffered event that names it; back in the pool when
// neither holds it (refs == 0). Pooled pairs keep their address.
struct Physics2D::Pair {
  Ref<Collider2D> a, b;
  bool sensor = false;
  bool solidTouching = false;  // collision enter recorded (solid pairs)
  bool enteredA = false, enteredB = false;
  bool live = false;  // in the contact map
  uint32_t refs = 0;
};

struct Physics2D::Event {
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit } kind;
  Pair* pair = nullptr;
  ContactPoints pointsForA;  // normals as seen by A
  // Read in PreSolve, before the solver acts on this contact, so an enter reports the speed of
  // approach and not what is left after the impact.
  Vector2 velocityA, velocityB;
};

struct Physics2D::Listener : b2ContactListener, b2ContactFilter {
  Physics2D* physics;
  explicit Listener(Physics2D* p) : physics(p) {}

  // Box2D's own category and group filter decides first, then the layer matrix. Layers outside 0
  // to 31 have no bit in the matrix and so are never ignored by it.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    int la = a->gameObject()->layer, lb = b->gameObject()->layer;
    if (la < 0 || la > 31 || lb < 0 || lb > 31) return true;
    // One lookup is enough because IgnoreLayerCollision keeps the matrix symmetric. With layers 3
    // and 5 ignored, row 3 has bit 5 set, the shift yields 1 and the contact is refused.
    return !((physics->ignoreMatrix[la] >> lb) & 1u);
  }

  void BeginContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    Pair* pair = physics->NewPair();
    pair->a = a;
    pair->b = b;
    pair->sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    pair->live = true;
    // This hold belongs to the contact map. EndContact gives it back, or ReleaseContacts takes it
    // over.
    ++pair->refs;
    physics->pairs[contact] = pair;
    // Box2D runs no pre-solve for sensors, so their enter has to be recorded here.
    if (pair->sensor) physics->Buffer({Event::Kind::TriggerEnter, pair, {}, {}, {}});
    // Solid pairs are entered at their first enabled pre-solve (one-way platforms may keep
    // them disabled while something passes through).
  }

  void EndContact(b2Contact* contact) override {
    auto it = physics->pairs.find(contact);
    // The pair is already gone when ReleaseContacts took it out before the fixture or body went
    // away. Its exits were handled there, so nothing is buffered a second time.
    if (it == physics->pairs.end()) return;
    Pair* pair = it->second;
    physics->pairs.erase(it);
    pair->live = false;
    if (pair->sensor)
      physics->Buffer({Event::Kind::TriggerExit, pair, {}, {}, {}});
    else if (pair->solidTouching)
      physics->Buffer({Event::Kind::CollisionExit, pair, {}, {}, {}});
    // Must follow the buffering. The exit event raises refs from 1 to 2 and this brings it back to
    // 1; the other way round the pair would reach 0 and enter the pool while an event still names
    // it.
    physics->Release(pair);
  }

  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    // Only a contact with exactly one one-way side is treated as a platform. Two one-way colliders
    // collide like ordinary solids.
    if (a->OneWay() != b->OneWay()) {
      b2Fixture* platform = a->OneWay() ? fa : fb;
      b2Fixture* other = a->OneWay() ? fb : fa;
      b2AABB pa, oa;
      platform->GetShape()->ComputeAABB(&pa, platform->GetBody()->GetTransform(), 0);
      other->GetShape()->ComputeAABB(&oa, other->GetBody()->GetTransform(), 0);
      float vy =
          other->GetBody()->GetLinearVelocity().y - platform->GetBody()->GetLinearVelocity().y;
      // The allowance grows with the distance covered in one step, so a fast faller that already
      // dips into the platform still lands. At 5 units per second and a step of 0.02 it is 0.02 +
      // 0.1 = 0.12, so with the platform's top at 1.0 the body's lowest edge may be down to 0.88.
      float tolerance = 0.02f + std::fabs(vy) * Time::FixedDeltaTime();
      // Passes through while the other body rises relative to the platform, or while its lowest
      // edge is still too far below the platform's top.
      if (vy > 0.001f || oa.lowerBound.y < pa.upperBound.y - tolerance) {
        // Box2D enables a contact again at its next update, so this decision is made anew at every
        // pre-solve. Returning here also leaves the enter unrecorded.
        contact->SetEnabled(false);
        return;
      }
    }
    auto it = physics->pairs.find(contact);
    // Pre-solve runs in each step that the solid contact touches, but the enter is recorded once.
    // The flag then stays set until the contact ends, even if a later pre-solve disables it.
    if (it == physics->pairs.end() || it->second->solidTouching) return;
    it->second->solidTouching = true;
    physics->Buffer(
        {Event::Kind::CollisionEnter, it->second, PointsOf(contact), VelocityOf(a), VelocityOf(b)});
  }
};

// Takes a free pair before growing the pool. A reused pair is reset to its defaults, so no flag or
// handle of its former contact survives. It comes back with refs at 0, and the caller must take a
// hold.
Physics2D::Pair* Physics2D::NewPair() {
  if (freePairs.empty()) {
    pairPool.push_back(std::make_unique<Pair>());
    return pairPool.back().get();
  }
  Pair* p = freePairs.back();
  freePairs.pop_back();
  *p = Pair{};
  return p;
}

// Each call must match one earlier hold. The count is unsigned, so one release too many would wrap
// to a huge number instead of going negative.
void Physics2D::Release(Pair* p) {
  if (--p->refs == 0) freePairs.push_back(p);
}

void Physics2D::Buffer(Event ev) {
  ++ev.pair->refs;
  events.push_back(ev);
}

Physics2D::Physics2D()
    : world(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))),
      listener(std::make_unique<Listener>(this)) {
  world->SetContactListener(listener.get());
  world->SetContactFilter(listener.get());
}

// Members are destroyed in reverse order of declaration, so the listener goes before the world.
// Detaching it first leaves the world no pointer to a dead object.
Physics2D::~Physics2D() {
  world->SetContactListener(nullptr);
  world->SetContactFilter(nullptr);
}

Physics2D& Physics2D::Get() { return Engine::Get()->Physics(); }

b2World& Physics2D::World() { return *world; }

Vector2 Physics2D::Gravity() {
  b2Vec2 g = Get().world->GetGravity();
  return {g.x, g.y};
}
void Physics2D::SetGravity(Vector2 g) { Get().world->SetGravity({g.x, g.y}); }

// Writes both rows so that either order of the two layers gives the same answer. Box2D asks the
// filter when it creates a contact, so this call by itself does not end contacts that already
// exist.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  Physics2D& p = Get();
  if (ignore) {
    p.ignoreMatrix[a] |= 1u << b;
    p.ignoreMatrix[b] |= 1u << a;
  } else {
    p.ignoreMatrix[a] &= ~(1u << b);
    p.ignoreMatrix[b] &= ~(1u << a);
  }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (Get().ignoreMatrix[a] >> b) & 1u;
}

void Physics2D::AddBody(Rigidbody2D* rb) { bodies.push_back(rb); }
void Physics2D::RemoveBody(Rigidbody2D* rb) { std::erase(bodies, rb); }
void Physics2D::AddStaticCollider(Collider2D* c) { staticColliders.push_back(c); }
void Physics2D::RemoveStaticCollider(Collider2D* c) { std::erase(staticColliders, c); }
size_t Physics2D::ContactCount() const { return pairs.size(); }
size_t Physics2D::BodyCount() const { return static_cast<size_t>(world->GetBodyCount()); }

// Compares each transform with the values stored at the last sync, which tells a move made by game
// code from one the simulation wrote itself. Only real changes reach SetTransform, which places
// the body directly without sweeping it through what lies between.
void Physics2D::SyncTransformsToBodies() {
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->Body();
    if (!b || !b->IsEnabled()) continue;
    Vector2 p = rb->transform().Position();
    float r = rb->transform().Rotation();
    if (p != rb->syncedPosition || r != rb->syncedRotation) {
      b->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
      rb->syncedPosition = p;
      rb->syncedRotation = r;
    }
    // Colliders on child objects follow their own transforms relative to the body.
    for (Collider2D* c : rb->Colliders()) {
      if (c->gameObject() == rb->gameObject()) continue;
      Vector2 local = rb->transform().InverseTransformPoint(c->transform().Position());
      // Position and angle are taken relative to the body, so a child carried along rigidly counts
      // as unchanged. With the body at 30 degrees and the child at 75 the difference is 45, and it
      // stays 45 when both turn by 10.
      float lr = c->transform().Rotation() - r;
      if (local != c->syncedLocal || lr != c->syncedLocalRotation ||
          c->transform().LossyScale() != c->syncedScale)
        c->RefreshShape();
    }
  }
  for (Collider2D* c : staticColliders) {
    b2Body* b = c->OwnBody();
    if (!b || !b->IsEnabled()) continue;
    Transform& t = c->transform();
    Vector2 s = t.LossyScale();
    // A body's transform holds only position and angle, so a changed scale has to go into the
    // shape itself.
    if (s != c->syncedScale) c->RefreshShape();
    Vector2 p = t.Position();
    float r = t.Rotation();
    if (p != c->syncedPosition || r != c->syncedRotation) {
      b->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
      c->syncedPosition = p;
      c->syncedRotation = r;
    }
  }
}

void Physics2D::SyncBodiesToTransforms() {
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->Body();
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    b2Vec2 p = b->GetPosition();
    Transform& t = rb->transform();
    t.SetPosition({p.x, p.y});
    // With rotation frozen the transform keeps its own angle, untouched by the conversion to
    // radians and back.
    if (!rb->FreezeRotation()) t.SetRotation(b->GetAngle() * Mathf::Rad2Deg);
    // Read back from the transform, not copied from the body, because the stored value may differ
    // by rounding. The next sync compares with exactly these numbers; a tiny mismatch would look
    // like a move made by game code.
    rb->syncedPosition = t.Position();
    rb->syncedRotation = t.Rotation();
  }
}

// The order matters: moves made by game code must reach the bodies before they are simulated, and
// the transforms must hold the new poses before callbacks look at them.
void Physics2D::Step(float dt) {
  SyncTransformsToBodies();
  stepping = true;
  world->Step(dt, 8, 3);
  stepping = false;
  SyncBodiesToTransforms();
  Dispatch();
}

namespace {
// Whether a stay of `self` reaches any component at all (before anything is gathered or computed).
bool AnyReceiver(Collider2D* self, Receivers which) {
  // Has to visit the same objects and apply the same test as ReceiverList, or a stay that some
  // component declares could be dropped.
  auto any = [&](GameObject* g) {
    for (auto& c : g->Components())
      if (c->Awoken() && !c->IsDestroying() && Receives(*c, which)) return true;
    return false;
  };
  if (any(self->gameObject())) return true;
  Rigidbody2D* rb = self->AttachedRigidbody();
  return rb && rb->gameObject() != self->gameObject() && any(rb->gameObject());
}
}  // namespace

// Enters and exits go out in the order they were recorded, so a contact that begins and ends
// within one step still gives both. A pair entered in the first part also gets its first stay in
// the same dispatch if it is still touching.
void Physics2D::Dispatch() {
  // Calls made here may buffer new events (an exit when a callback disables a body): they wait
  // for the next dispatch, as they did before the swap.
  delivering.swap(events);
  events.clear();
  for (Event& ev : delivering) {
    Pair& p = *ev.pair;
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!a || !b) continue;
    switch (ev.kind) {
      case Event::Kind::TriggerEnter:
      case Event::Kind::CollisionEnter: {
        // An enter with an unusable side is dropped for both. The flags stay false, so no exit
        // follows later for an enter nobody was told about.
        if (!Usable(a) || !Usable(b)) continue;
        // Set before the calls, so that if a callback disables one of the objects, ReleaseContacts
        // finds the flags and delivers the matching exits at once.
        p.enteredA = p.enteredB = true;
        if (ev.kind == Event::Kind::TriggerEnter) {
          {
            ReceiverList ra(receivers, a, Receivers::All);
            ra.Call([&](Component* c) {
              // The other collider is looked up again for each component, since the callback
              // before may have destroyed it.
              if (Collider2D* o = p.b.Get()) c->OnTriggerEnter2D(*o);
            });
          }
          ReceiverList rb(receivers, b, Receivers::All);
          rb.Call([&](Component* c) {
            if (Collider2D* o = p.a.Get()) c->OnTriggerEnter2D(*o);
          });
        } else {
          // Each side gets the other's velocity minus its own. With A at rest and B falling at (0,
          // -5), A is told (0, -5) and B is told (0, 5).
          FillCollision(sideA, a, b, ev.velocityB - ev.velocityA, ev.pointsForA, false);
          FillCollision(sideB, b, a, ev.velocityA - ev.velocityB, ev.pointsForA, true);
          {
            ReceiverList ra(receivers, a, Receivers::All);
            ra.Call([&](Component* c) {
              if (p.b) c->OnCollisionEnter2D(sideA);
            });
          }
          ReceiverList rb(receivers, b, Receivers::All);
          rb.Call([&](Component* c) {
            if (p.a) c->OnCollisionEnter2D(sideB);
          });
        }
        break;
      }
      case Event::Kind::TriggerExit:
      case Event::Kind::CollisionExit: {
        bool trig = ev.kind == Event::Kind::TriggerExit;
        // Only a side that was told of the enter is told of the exit.
        if (p.enteredA && Usable(a)) {
          p.enteredA = false;
          Collision2D ca = CollisionFor(a, b);
          ReceiverList ra(receivers, a, Receivers::All);
          ra.Call([&](Component* c) {
            if (Collider2D* o = p.b.Get()) trig ? c->OnTriggerExit2D(*o) : c->OnCollisionExit2D(ca);
          });
        }
        if (p.enteredB && Usable(b)) {
          p.enteredB = false;
          Collision2D cb = CollisionFor(b, a);
          ReceiverList rb(receivers, b, Receivers::All);
          rb.Call([&](Component* c) {
            if (Collider2D* o = p.a.Get()) trig ? c->OnTriggerExit2D(*o) : c->OnCollisionExit2D(cb);
          });
        }
        p.enteredA = p.enteredB = false;
        break;
      }
    }
  }
  // Kept in its own loop because the one above leaves some events early with continue. Each event
  // has to give back its hold exactly once, delivered or not.
  for (Event& ev : delivering) Release(ev.pair);
  delivering.clear();
  // Stays: every pair still touching after this step. The map is walked from a snapshot since a
  // callback may end contacts; no contact begins (and no pair is reused) before the next step.
  liveSnapshot.clear();
  // The snapshot takes no holds. A pair released meanwhile goes back to the pool, where its memory
  // remains valid and its live flag reads false.
  for (auto& [contact, pair] : pairs)
    if (pair->enteredA || pair->enteredB) liveSnapshot.emplace_back(contact, pair);
  for (auto& [contact, pp] : liveSnapshot) {
    Pair& p = *pp;
    if (!(p.enteredA || p.enteredB)) continue;
    // Has to come before any use of contact, since Box2D may already have freed the contact of an
    // ended pair.
    if (!p.live) continue;  // ended by a callback of this loop
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!Usable(a) || !Usable(b)) continue;
    if (p.sensor) {
      if (p.enteredA) {
        ReceiverList ra(receivers, a, Receivers::TriggerStay);
        ra.Call([&](Component* c) {
          if (Collider2D* o = p.b.Get()) c->OnTriggerStay2D(*o);
        });
      }
      if (p.enteredB && p.b) {
        ReceiverList rb(receivers, b, Receivers::TriggerStay);
        rb.Call([&](Component* c) {
          if (Collider2D* o = p.a.Get()) c->OnTriggerStay2D(*o);
        });
      }
    } else if (p.solidTouching && contact->IsTouching()) {
      const bool toA = p.enteredA && AnyReceiver(a, Receivers::CollisionStay);
      const bool toB = p.enteredB && AnyReceiver(b, Receivers::CollisionStay);
      if (!toA && !toB) continue;
      // Read after the step, unlike the velocities of an enter, so a body lying still on a fixed
      // floor reports about zero here.
      const Vector2 va = VelocityOf(a), vb = VelocityOf(b);
      const ContactPoints points = PointsOf(contact);
      FillCollision(sideA, a, b, vb - va, points, false);
      FillCollision(sideB, b, a, va - vb, points, true);
      if (p.enteredA) {
        ReceiverList ra(receivers, a, Receivers::CollisionStay);
        ra.Call([&](Component* c) {
          if (p.b) c->OnCollisionStay2D(sideA);
        });
      }
      // Tested afresh after A's calls: one of them may have disabled an object, and
      // ReleaseContacts then delivered B's exit and cleared the flag. A stay must not follow that
      // exit.
      if (p.enteredB) {
        ReceiverList rb(receivers, b, Receivers::CollisionStay);
        rb.Call([&](Component* c) {
          if (p.a) c->OnCollisionStay2D(sideB);
        });
      }
    }
  }
  liveSnapshot.clear();
}

// Works in two passes: first every pair of the collider leaves the map, then the exits are
// delivered. Callbacks may re-enter and change the map, so none may run while it is being walked.
// The list is local for the same reason.
void Physics2D::ReleaseContacts(Collider2D* c, bool notifySelf) {
  std::vector<Pair*> mine;
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& p = *it->second;
    if (p.a.Get() == c || p.b.Get() == c) {
      p.live = false;
      mine.push_back(it->second);  // the map's hold passes to this list
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (Pair* pp : mine) {
    Pair& p = *pp;
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!a || !b) continue;
    bool trig = p.sensor;
    // A solid pair that a one-way platform kept disabled was never entered, so it has no exit to
    // give.
    if (!trig && !p.solidTouching) continue;
    auto deliver = [&](Collider2D* self, Collider2D* other) {
      // A local value and not sideA or sideB, because this can run inside a callback of Dispatch
      // that is still reading those.
      Collision2D col = CollisionFor(self, other);
      ReceiverList list(receivers, self, Receivers::All);
      list.Call([&](Component* comp) {
        if (!other) return;
        trig ? comp->OnTriggerExit2D(*other) : comp->OnCollisionExit2D(col);
      });
    };
    bool selfIsA = a == c;
    // The side that is not `c` is told regardless of notifySelf. With `c` as A and notifySelf
    // false, A is skipped here and B still gets its exit below.
    if (p.enteredA && (notifySelf || !selfIsA) && !a->IsDestroying() &&
        !a->gameObject()->IsDestroying())
      deliver(a, b);
    if (p.enteredB && (notifySelf || selfIsA) && !b->IsDestroying() &&
        !b->gameObject()->IsDestroying())
      deliver(b, a);
    p.enteredA = p.enteredB = false;
  }
  // Gives back the hold taken over from the map. A pair still named by a buffered event stays out
  // of the pool until Dispatch has handled that event.
  for (Pair* pp : mine) Release(pp);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
  Physics2D& p = Get();
  std::vector<Collider2D*> out;
  // Written as a negated comparison so that NaN is turned away along with negative radii. A radius
  // of zero is allowed and tests a single point.
  if (!(radius >= 0.f)) return out;
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf;
  xf.Set({center.x, center.y}, 0.f);
  struct Query : b2QueryCallback {
    b2CircleShape* circle;
    b2Transform* xf;
    LayerMask mask;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!c || !Usable(c) || !c->IsActiveAndEnabled()) return true;
      if (!mask.Contains(c->gameObject()->layer)) return true;
      if (f->IsSensor() && !queriesHitTriggers) return true;
      // Shapes such as chains have several children, each tested on its own; one overlapping child
      // is enough.
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
        if (b2TestOverlap(circle, 0, f->GetShape(), i, *xf, f->GetBody()->GetTransform())) {
          // Box2D reports a fixture once per child whose box is hit, so the same collider can come
          // up repeatedly and must be listed only once.
          if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
          break;
        }
      return true;
    }
  } q;
  q.circle = &circle;
  q.xf = &xf;
  q.mask = mask;
  q.out = &out;
  // The box only preselects; the exact test is in ReportFixture. For centre (2, 1) and radius 0.5
  // it spans (1.5, 0.5) to (2.5, 1.5), so a small shape near (2.45, 1.45) is reported but then
  // rejected, being about 0.64 away.
  b2AABB box;
  box.lowerBound = {center.x - radius, center.y - radius};
  box.upperBound = {center.x + radius, center.y + radius};
  p.world->QueryAABB(&q, box);
  return out;
}

// Returns the first collider Box2D happened to report, which need not be the one nearest to the
// centre.
Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
  auto all = OverlapCircleAll(center, radius, mask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  RaycastHit2D hit;
  Vector2 d = direction.Normalized();
  if (d.SqrMagnitude() == 0.f || !(distance > 0.f)) return hit;
  // An infinite length would make the end point infinite or NaN, so the ray is cut to 10000 units.
  if (!std::isfinite(distance)) distance = 1.0e4f;
  struct Cast : b2RayCastCallback {
    LayerMask mask;
    RaycastHit2D* hit;
    float length;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider2D* c = ColliderOf(f);
      // Returning -1 tells Box2D to ignore this fixture and carry on with the ray unclipped, so a
      // filtered collider does not hide what lies behind it.
      if (!c || !Usable(c) || !c->IsActiveAndEnabled()) return -1.f;
      if (!mask.Contains(c->gameObject()->layer)) return -1.f;
      if (f->IsSensor() && !queriesHitTriggers) return -1.f;
      // Overwritten by each nearer hit, so the last write is the nearest. On a ray of length 10, a
      // hit at fraction 0.6 stores distance 6, and a later one at 0.25 replaces it with 2.5.
      hit->collider = c;
      hit->point = {point.x, point.y};
      hit->normal = {normal.x, normal.y};
      hit->fraction = fraction;
      hit->distance = fraction * length;
      return fraction;  // clip: only nearer hits from now on
    }
  } cast;
  cast.mask = mask;
  cast.hit = &hit;
  cast.length = distance;
  Vector2 end = origin + d * distance;
  Get().world->RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
  return hit;
}

}  // namespace qf
