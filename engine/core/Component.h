#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// A behaviour attached to a game object. Lifecycle, in order: Awake (when the object first becomes
// active: at instantiation, or when a scene finishes building), OnEnable, Start (before the first
// Update or FixedUpdate), then each frame FixedUpdate (per physics step), contact calls, Update,
// LateUpdate; OnDisable when it stops being active and enabled; OnDestroy exactly once, at the
// end-of-frame flush after Destroy (only for components that were awoken).
//
// Contact calls reach every component of the collider's object (and of its rigid body's object),
// also disabled ones; stays only those whose class declares the stay call (the others would do
// nothing with it). The Collider2D / Collision2D passed in is valid only during the call.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return ownerObject; }
  Transform& transform() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool Awoken() const { return awoken; }
  // Whether the engine calls this component's Update / FixedUpdate / LateUpdate at all.
  bool HasUpdateStep() const { return hasUpdate; }
  bool HasFixedUpdateStep() const { return hasFixedUpdate; }
  bool HasLateUpdateStep() const { return hasLateUpdate; }
  // Whether the concrete class declares OnTriggerStay2D / OnCollisionStay2D: physics calls stays
  // only on components that can do something with them.
  bool HasTriggerStay() const { return hasTriggerStay; }
  bool HasCollisionStay() const { return hasCollisionStay; }
  bool Started() const { return started; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
  // Transform::SetParent calls these on every component of the moved object, before it leaves
  // its old parent and after it joined the new one.
  virtual void OnBeforeTransformParentChanged() {}
  virtual void OnTransformParentChanged() {}

  // Runs the routine at once up to its first suspension, then once per frame. The routine lives
  // no longer than this component and stops when the object is deactivated. Starting a routine
  // on an inactive object does nothing and logs an error.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  size_t RoutineCount() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  bool CompareTag(const std::string& tag) const;

 protected:
  // Engine-side components (physics, rendering) hook in here; called right after AddComponent.
  virtual void OnAttached() {}
  // Engine-side components hook in here when Destroy is requested (before the flush): physics
  // stops colliding at once, so nothing touches an object that is on its way out.
  virtual void OnDestroyQueued() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;
  // Called by the routine scheduler when a routine finished or was stopped.
  void ReleaseRoutine(RoutineState* state);
  void UpdateEnabledState();  // calls OnEnable / OnDisable on transitions

  GameObject* ownerObject = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool enabledNow = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed = false;   // OnDestroy delivered
  bool joined = false;      // in the engine's per-frame lists
  // Which per-frame steps the concrete class declares (found at compile time by AddComponent):
  // the engine only walks the components that have something to do in a step.
  bool hasUpdate = true, hasFixedUpdate = true, hasLateUpdate = true;
  bool hasTriggerStay = true, hasCollisionStay = true;
  std::vector<std::shared_ptr<RoutineState>> routines;
};

}  // namespace qf
