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
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (!body_) return;
  Physics2D& physics = Physics2D::Get();
  std::vector<Collider2D*> attached = colliders_;
  for (Collider2D* c : attached) c->DropFixture(false);
  physics.RemoveBody(this);
  physics.World().DestroyBody(body_);
  body_ = nullptr;
  // Colliders that outlive their body go back to being static colliders.
  for (Collider2D* c : attached)
    if (!c->IsDestroying() && c->IsActiveAndEnabled()) c->Rebind();
}

void Rigidbody2D::OnAttached() {
  Physics2D& physics = Physics2D::Get();
  b2BodyDef def;
  def.type = ToB2(type_);
  Vector2 p = transform().Position();
  def.position = {p.x, p.y};
  def.angle = transform().Rotation() * Mathf::Deg2Rad;
  def.enabled = false;  // until OnEnable
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.linearDamping = drag_;
  def.bullet = bullet_;
  def.allowSleep = sleepingAllowed_;
  body_ = physics.World().CreateBody(&def);
  syncedPosition = p;
  syncedRotation = transform().Rotation();
  physics.AddBody(this);
}

void Rigidbody2D::OnEnable() {
  Vector2 p = transform().Position();
  float r = transform().Rotation();
  body_->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
  syncedPosition = p;
  syncedRotation = r;
  body_->SetEnabled(true);
  // Colliders of this object and its children that are static colliders now attach here.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->AttachedRigidbody() != this && c->GetComponentInParent<Rigidbody2D>() == this && c->IsActiveAndEnabled())
      c->Rebind();
  ApplyMass();
}

void Rigidbody2D::OnDisable() {
  Physics2D& physics = Physics2D::Get();
  for (Collider2D* c : colliders_) physics.ReleaseContacts(c, true);
  body_->SetEnabled(false);
}

void Rigidbody2D::AttachCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  ApplyMass();
}

void Rigidbody2D::DetachCollider(Collider2D* c) {
  std::erase(colliders_, c);
  ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass > 0.f) {
    md.I = md.I * (mass_ / md.mass);
  } else {
    md.center = {0.f, 0.f};
    md.I = mass_ * 0.1f;
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  type_ = t;
  if (body_) {
    body_->SetType(ToB2(t));
    ApplyMass();
  }
}

Vector2 Rigidbody2D::Velocity() const {
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) { body_->SetLinearVelocity({v.x, v.y}); }

float Rigidbody2D::AngularVelocity() const { return body_->GetAngularVelocity() * Mathf::Rad2Deg; }
void Rigidbody2D::SetAngularVelocity(float d) { body_->SetAngularVelocity(d * Mathf::Deg2Rad); }

void Rigidbody2D::SetGravityScale(float g) {
  gravityScale_ = g;
  body_->SetGravityScale(g);
}

void Rigidbody2D::SetMass(float m) {
  mass_ = m > 0.0001f ? m : 0.0001f;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  body_->SetLinearDamping(d);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
  freezeRotation_ = f;
  body_->SetFixedRotation(f);
}

void Rigidbody2D::SetBullet(bool b) {
  bullet_ = b;
  body_->SetBullet(b);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  body_->SetSleepingAllowed(allowed);
}

void Rigidbody2D::Sleep() { body_->SetAwake(false); }
void Rigidbody2D::WakeUp() { body_->SetAwake(true); }
bool Rigidbody2D::IsSleeping() const { return !body_->IsAwake(); }

Vector2 Rigidbody2D::Position() const {
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::MovePosition(Vector2 target) {
  Vector2 d = target - Position();
  float dt = Time::FixedDeltaTime();
  body_->SetLinearVelocity({d.x / dt, d.y / dt});
  body_->SetAwake(true);
}

}  // namespace qf
