#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2World;
class b2Contact;
class b2Body;
class b2Fixture;

namespace qf {

class Collider2D;
class Component;
class Rigidbody2D;
class GameObject;
class Transform;

// A set of layers (bit i = layer i).
struct LayerMask {
  uint32_t value = 0xffffffffu;
  static constexpr LayerMask All() { return {0xffffffffu}; }
  static constexpr LayerMask None() { return {0u}; }
  static constexpr LayerMask Layer(int layer) { return {1u << layer}; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value >> layer) & 1u;
  }
  constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
};

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // points from the other collider toward this one
  float separation = 0.f;
};

// What a solid contact call receives; pointers are valid only during the call.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // this side's collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has one
  GameObject* gameObject = nullptr;     // the other collider's object
  Vector2 relativeVelocity;             // other minus this
  std::vector<ContactPoint2D> contacts;
  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0.f;
  float fraction = 0.f;
  explicit operator bool() const { return collider != nullptr; }
};

// The 2D physics world (Box2D), one per engine. Fixed step 0.02 s, 8 velocity / 3 position
// iterations. Contacts are buffered during the step and delivered after it: trigger enter / stay /
// exit and collision enter / stay / exit. Every enter is paired with exactly one exit, also when
// one side is disabled or destroyed (the exit then comes at the moment it goes). Nothing is
// delivered to or about an object waiting for its destruction.
class Physics2D {
 public:
  Physics2D();
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  static Physics2D& Get();

  static Vector2 Gravity();
  static void SetGravity(Vector2 g);

  // Colliders overlapping the circle, on layers in the mask (triggers too unless
  // queriesHitTriggers is off). Disabled colliders and inactive objects are never found.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                   LayerMask mask = LayerMask::All());
  static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = LayerMask::All());
  // The nearest collider along the ray within `distance`; colliders that contain the origin are
  // not hit.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITY,
                              LayerMask mask = LayerMask::All());
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static inline bool queriesHitTriggers = true;

  // One fixed step: transforms → bodies, world step, bodies → transforms, contact calls.
  void Step(float dt);

  size_t ContactCount() const;
  size_t BodyCount() const;

  struct Pair;
  struct Listener;
  struct Event;

 private:
  friend struct Listener;
  friend class Rigidbody2D;
  friend class Collider2D;
  friend struct PhysicsAccess;
  b2World& World();
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddStaticCollider(Collider2D* c);
  void RemoveStaticCollider(Collider2D* c);
  // Delivers the exits of every contact of `c` now (to `c`'s side too when notifySelf) and
  // forgets them; called before its fixture goes away.
  void ReleaseContacts(Collider2D* c, bool notifySelf);
  void SyncTransformsToBodies();
  void SyncBodiesToTransforms();
  void Dispatch();
  Pair* NewPair();
  void Release(Pair* pair);  // drops one hold; the last returns the pair to the pool
  void Buffer(Event event);  // holds its pair until delivered

  std::unique_ptr<b2World> world;
  std::unique_ptr<Listener> listener;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> staticColliders;
  // Contacts and what they told whom. Steady state allocates nothing: pairs come from a pool,
  // the map's nodes from a pool resource, and the buffers below keep their capacity.
  std::vector<std::unique_ptr<Pair>> pairPool;
  std::vector<Pair*> freePairs;
  std::pmr::unsynchronized_pool_resource pairNodes;
  std::pmr::unordered_map<b2Contact*, Pair*> pairs{&pairNodes};
  std::vector<Event> events, delivering;
  std::vector<std::pair<b2Contact*, Pair*>> liveSnapshot;
  std::vector<Ref<Component>> receivers;
  Collision2D sideA, sideB;
  uint32_t ignoreMatrix[32] = {};
  bool stepping = false;
};

}  // namespace qf
