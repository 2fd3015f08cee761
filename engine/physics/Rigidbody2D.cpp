/*
 * Wraps a Box2D body as a component and ties its life to the component's. OnAttached creates the
 * body disabled, OnEnable places and enables it, OnDisable ends its contacts before disabling it,
 * and the destructor destroys it. Settings are kept in fields as well as in the body, so values
 * chosen before the body exists go into its definition. The chosen mass has to be put back with
 * ApplyMass after colliders or the body type change, because Box2D derives mass from the fixtures.
 * Angles are degrees on the component's side and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace qf {
namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (!body) return;
  Physics2D& physics = Physics2D::Get();
  // A copy, because DetachCollider erases from the member list and would upset a loop running over
  // it.
  std::vector<Collider2D*> attached = colliders;
  // Fixtures are dropped while the body still exists; DestroyBody would free them and leave the
  // colliders with dead pointers.
  for (Collider2D* c : attached) c->DropFixture(false);
  physics.RemoveBody(this);
  physics.World().DestroyBody(body);
  body = nullptr;
  // Colliders that outlive their body go back to being static colliders.
  for (Collider2D* c : attached)
    if (!c->IsDestroying() && c->IsActiveAndEnabled()) c->Rebind();
}

void Rigidbody2D::OnAttached() {
  Physics2D& physics = Physics2D::Get();
  b2BodyDef def;
  def.type = ToB2(type);
  Vector2 p = transform().Position();
  def.position = {p.x, p.y};
  def.angle = transform().Rotation() * Mathf::Deg2Rad;
  def.enabled = false;  // until OnEnable
  def.gravityScale = gravityScale;
  def.fixedRotation = freezeRotation;
  def.linearDamping = drag;
  def.bullet = bullet;
  def.allowSleep = sleepingAllowed;
  body = physics.World().CreateBody(&def);
  // Storing the starting pose keeps the first sync from taking it for a move.
  syncedPosition = p;
  syncedRotation = transform().Rotation();
  physics.AddBody(this);
}

void Rigidbody2D::OnEnable() {
  // The sync functions skip disabled bodies, so the transform may have moved since the body was
  // last enabled.
  Vector2 p = transform().Position();
  float r = transform().Rotation();
  body->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
  syncedPosition = p;
  syncedRotation = r;
  body->SetEnabled(true);
  // Colliders of this object and its children that are static colliders now attach here.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->AttachedRigidbody() != this && c->GetComponentInParent<Rigidbody2D>() == this &&
        c->IsActiveAndEnabled())
      c->Rebind();
  // Also covers a body without colliders, for which AttachCollider never ran.
  ApplyMass();
}

void Rigidbody2D::OnDisable() {
  Physics2D& physics = Physics2D::Get();
  // Must come before the body is disabled. Disabling makes Box2D end the contacts, which would
  // only buffer the exits, and by the next dispatch the inactive object could no longer receive
  // them.
  for (Collider2D* c : colliders) physics.ReleaseContacts(c, true);
  body->SetEnabled(false);
}

void Rigidbody2D::AttachCollider(Collider2D* c) {
  if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
  ApplyMass();
}

void Rigidbody2D::DetachCollider(Collider2D* c) {
  std::erase(colliders, c);
  ApplyMass();
}

// Lets Box2D work out mass, centre and inertia from the fixtures, then replaces the mass and
// scales the inertia to match, keeping the centre. If the fixtures give mass 4 and inertia 2, a
// chosen mass of 1 yields 2 * (1 / 4) = 0.5.
void Rigidbody2D::ApplyMass() {
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  if (md.mass > 0.f) {
    md.I = md.I * (mass / md.mass);
  } else {
    // Without mass from fixtures there is nothing to scale, so a small inertia is made up to let
    // the body turn: mass 2 gives 0.2.
    md.center = {0.f, 0.f};
    md.I = mass * 0.1f;
  }
  md.mass = mass;
  body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  type = t;
  if (body) {
    body->SetType(ToB2(t));
    // Changing the type makes Box2D recompute the mass from the fixtures, so the chosen one is
    // applied again.
    ApplyMass();
  }
}

// Uses the body unchecked, so it may be called only once OnAttached has created it.
Vector2 Rigidbody2D::Velocity() const {
  b2Vec2 v = body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) { body->SetLinearVelocity({v.x, v.y}); }

float Rigidbody2D::AngularVelocity() const { return body->GetAngularVelocity() * Mathf::Rad2Deg; }
void Rigidbody2D::SetAngularVelocity(float d) { body->SetAngularVelocity(d * Mathf::Deg2Rad); }

void Rigidbody2D::SetGravityScale(float g) {
  gravityScale = g;
  body->SetGravityScale(g);
}

void Rigidbody2D::SetMass(float m) {
  // Zero, negative and NaN values all fail the comparison and become 0.0001.
  mass = m > 0.0001f ? m : 0.0001f;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float d) {
  drag = d;
  body->SetLinearDamping(d);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
  freezeRotation = f;
  body->SetFixedRotation(f);
}

void Rigidbody2D::SetBullet(bool b) {
  bullet = b;
  body->SetBullet(b);
}

// An impulse changes the velocity at once, while a force acts over the next step. With mass 2, an
// impulse of 10 adds 5 units per second; a force of 10 over a step of 0.02 adds 0.1. Both wake the
// body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (mode == ForceMode2D::Impulse)
    body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  sleepingAllowed = allowed;
  body->SetSleepingAllowed(allowed);
}

void Rigidbody2D::Sleep() { body->SetAwake(false); }
void Rigidbody2D::WakeUp() { body->SetAwake(true); }
bool Rigidbody2D::IsSleeping() const { return !body->IsAwake(); }

// Reads the body, not the transform, so a transform changed by game code shows up here only after
// the next sync.
Vector2 Rigidbody2D::Position() const {
  b2Vec2 p = body->GetPosition();
  return {p.x, p.y};
}

// Sets the velocity that covers the distance in one fixed step, so the body travels there and can
// still hit things on the way. For a target 0.1 away and a step of 0.02 that is 5 units per
// second.
void Rigidbody2D::MovePosition(Vector2 target) {
  Vector2 d = target - Position();
  float dt = Time::FixedDeltaTime();
  body->SetLinearVelocity({d.x / dt, d.y / dt});
  body->SetAwake(true);
}

}  // namespace qf
