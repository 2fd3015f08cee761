#pragma once
#include <cstdint>
#include <string>

namespace qf {

// Base of everything a Ref can point at (game objects and components). Each live object holds
// a slot {index, generation} in one process-wide table; destroying the object bumps the slot's
// generation, so every handle to it reads as empty from then on, also after the slot is reused.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return index; }
  uint32_t SlotGeneration() const { return generation; }
  // Process-wide unique id of this object (never reused).
  uint64_t InstanceId() const { return instanceId; }

  // True once Destroy was requested; the object is still valid until the end-of-frame flush.
  bool IsDestroying() const { return destroying; }

  // Looks a slot up; nullptr when the slot's object is gone.
  static Object* Lookup(uint32_t index, uint32_t generation);
  // Number of live objects (for leak checks).
  static size_t LiveCount();

 protected:
  bool destroying = false;
  friend class Engine;
  friend class GameObject;

 private:
  uint32_t index = 0;
  uint32_t generation = 0;
  uint64_t instanceId = 0;
};

// A weak handle to an Object that reads as empty once the object is destroyed. Keep these, never
// raw pointers, across frames.
template <class T>
class Ref {
 public:
  static constexpr uint32_t kNone = 0xffffffffu;
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT: implicit on purpose, like assigning a reference
    if (p) {
      index = p->SlotIndex();
      generation = p->SlotGeneration();
    }
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}

  T* Get() const {
    return index == kNone ? nullptr : static_cast<T*>(Object::Lookup(index, generation));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Alive and not waiting for its end-of-frame destruction.
  bool Alive() const {
    T* p = Get();
    return p && !p->IsDestroying();
  }
  void Reset() {
    index = kNone;
    generation = 0;
  }
  bool operator==(const Ref& o) const { return index == o.index && generation == o.generation; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  uint32_t index = kNone;
  uint32_t generation = 0;
};

}  // namespace qf
