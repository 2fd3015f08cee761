/*
 * Ties each enabled collider to one Box2D fixture, on the body of a usable Rigidbody2D above it or
 * else on a static body of its own. MakeFixture and DropFixture are the pair that enters and
 * leaves the world, while RefreshShape changes the geometry without replacing the fixture. The
 * subclasses only supply the shape, in the body's frame. The synced fields record the pose and
 * scale the fixture was last built for.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace qf {

// Passes false so that ReleaseContacts does not notify this collider, which is being destroyed.
Collider2D::~Collider2D() { DropFixture(false); }

void Collider2D::OnEnable() { MakeFixture(); }

void Collider2D::OnDisable() { DropFixture(true); }

void Collider2D::MakeFixture() {
  if (fixture) return;
  Physics2D& physics = Physics2D::Get();
  Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
  // A rigidbody that is disabled or has no body yet counts as none, and the collider gets a static
  // body instead.
  if (rb && (!rb->IsActiveAndEnabled() || !rb->Body())) rb = nullptr;
  b2Body* body;
  if (rb) {
    body = rb->Body();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vector2 p = transform().Position();
    def.position = {p.x, p.y};
    def.angle = transform().Rotation() * Mathf::Deg2Rad;
    ownBody = physics.World().CreateBody(&def);
    syncedPosition = p;
    syncedRotation = transform().Rotation();
    syncedScale = transform().LossyScale();
    body = ownBody;
    physics.AddStaticCollider(this);
  }
  b2Shape* shape = nullptr;
  MakeShape(body, shape);
  b2FixtureDef fd;
  fd.shape = shape;
  fd.isSensor = isTrigger;
  fd.friction = friction;
  fd.restitution = bounciness;
  fd.density = 1.f;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture = body->CreateFixture(&fd);
  // CreateFixture clones the shape, so this copy is still ours to free.
  delete shape;
  rigidbody = rb;
  if (rb) {
    rb->AttachCollider(this);
    syncedLocal = rb->transform().InverseTransformPoint(transform().Position());
    syncedLocalRotation = transform().Rotation() - rb->transform().Rotation();
    syncedScale = transform().LossyScale();
  }
}

// Contacts are released while the fixture still exists. The pointer is cleared before Box2D
// destroys the fixture, since that can call contact listeners, and InWorld() already reads false
// by then.
void Collider2D::DropFixture(bool notifySelf) {
  if (!fixture) return;
  Physics2D& physics = Physics2D::Get();
  physics.ReleaseContacts(this, notifySelf);
  b2Fixture* f = fixture;
  fixture = nullptr;
  if (ownBody) {
    physics.RemoveStaticCollider(this);
    physics.World().DestroyBody(ownBody);
    ownBody = nullptr;
  } else {
    f->GetBody()->DestroyFixture(f);
  }
  if (rigidbody) {
    Rigidbody2D* rb = rigidbody;
    rigidbody = nullptr;
    rb->DetachCollider(this);
  }
}

// Box2D destroys a body's fixtures along with it, so the pointers are only forgotten; destroying
// the fixture again would touch freed memory.
void Collider2D::BodyGone() {
  fixture = nullptr;
  rigidbody = nullptr;
}

// MakeFixture looks up the parents again, so this moves the collider to whichever body it belongs
// to now.
void Collider2D::Rebind() {
  DropFixture(true);
  if (IsActiveAndEnabled()) MakeFixture();
}

// Overwriting the shape inside the fixture keeps its contacts, which dropping and remaking it
// would end.
void Collider2D::RefreshShape() {
  if (!fixture) return;
  b2Body* body = fixture->GetBody();
  b2Shape* shape = nullptr;
  MakeShape(body, shape);
  b2Shape* current = fixture->GetShape();
  if (shape->GetType() == current->GetType()) {
    if (shape->GetType() == b2Shape::e_polygon)
      *static_cast<b2PolygonShape*>(current) = *static_cast<b2PolygonShape*>(shape);
    else
      *static_cast<b2CircleShape*>(current) = *static_cast<b2CircleShape*>(shape);
  }
  delete shape;
  syncedScale = transform().LossyScale();
  if (rigidbody) {
    syncedLocal = rigidbody->transform().InverseTransformPoint(transform().Position());
    syncedLocalRotation = transform().Rotation() - rigidbody->transform().Rotation();
  }
  // Re-synchronise the broad-phase proxies with the new geometry.
  body->SetTransform(body->GetPosition(), body->GetAngle());
  if (rigidbody) rigidbody->ApplyMass();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger == trigger) return;
  isTrigger = trigger;
  if (fixture) {
    DropFixture(true);
    MakeFixture();
  }
}

void Collider2D::SetOffset(Vector2 o) {
  offset = o;
  RefreshShape();
}

void Collider2D::SetFriction(float f) {
  friction = f;
  if (fixture) fixture->SetFriction(f);
}

void Collider2D::SetBounciness(float b) {
  bounciness = b;
  if (fixture) fixture->SetRestitution(b);
}

Bounds Collider2D::GetBounds() const {
  // Out of the world there is no shape to measure, so the result is a zero-sized box at the offset
  // point.
  if (!fixture) {
    Vector2 p = transform().TransformPoint(offset);
    return {p, {}};
  }
  b2AABB box;
  fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
  // Shapes carry a skin radius; report the geometry the designer set.
  float skin = fixture->GetShape()->GetType() == b2Shape::e_polygon ? b2_polygonRadius : 0.f;
  Vector2 mn{box.lowerBound.x + skin, box.lowerBound.y + skin},
      mx{box.upperBound.x - skin, box.upperBound.y - skin};
  return {(mn + mx) * 0.5f, mx - mn};
}

bool Collider2D::OverlapPoint(Vector2 p) const { return fixture && fixture->TestPoint({p.x, p.y}); }

namespace {
// The collider's own frame (its transform plus offset) expressed in the body's frame.
struct LocalFrame {
  b2Vec2 center;
  float angle;
  Vector2 scale;
};
// The angle is relative to the body: a collider turned 90 degrees on a body at 30 gets 60, and one
// on its own body gets 0 when both agree.
LocalFrame FrameIn(const Transform& t, Vector2 offset, b2Body* body) {
  Vector2 wc = t.TransformPoint(offset);
  b2Vec2 local = body->GetLocalPoint({wc.x, wc.y});
  // The body may not have caught up with its transform yet (created this frame): use the
  // transform's pose for own bodies.
  return {local, t.Rotation() * Mathf::Deg2Rad - body->GetAngle(), t.LossyScale()};
}
}  // namespace

void BoxCollider2D::SetSize(Vector2 s) {
  size = s;
  RefreshShape();
}

void BoxCollider2D::MakeShape(b2Body* body, b2Shape*& out) const {
  LocalFrame f = FrameIn(transform(), offset, body);
  auto* poly = new b2PolygonShape();
  // Box2D takes half sizes. Size 2 at scale -0.5 gives 0.5, the sign dropped for mirrored objects;
  // the minimum keeps a zero size from making a degenerate polygon.
  float hx = std::max(std::fabs(size.x * f.scale.x) * 0.5f, 0.005f);
  float hy = std::max(std::fabs(size.y * f.scale.y) * 0.5f, 0.005f);
  poly->SetAsBox(hx, hy, f.center, f.angle);
  out = poly;
}

void CircleCollider2D::SetRadius(float r) {
  radius = r;
  RefreshShape();
}

void CircleCollider2D::MakeShape(b2Body* body, b2Shape*& out) const {
  LocalFrame f = FrameIn(transform(), offset, body);
  auto* c = new b2CircleShape();
  c->m_p = f.center;
  // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 at scale (2, 1)
  // gives 1.
  c->m_radius =
      std::max(std::fabs(radius) * std::max(std::fabs(f.scale.x), std::fabs(f.scale.y)), 0.001f);
  out = c;
}

}  // namespace qf
