/*
 * Hands each object a slot in a shared table and recycles slots through a free list. Lookup
 * compares generations to tell a slot's present object from earlier ones.
 */
#include "engine/core/Object.h"

#include <vector>

namespace qf {
namespace {
struct Slot {
  Object* object = nullptr;
  // Starts at 1, so the generation 0 of an unset handle doesn't match a fresh slot.
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
  size_t live = 0;
  uint64_t nextId = 1;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = table();
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  Slot& s = t.slots[index];
  s.object = this;
  generation = s.generation;
  instanceId = t.nextId++;
  ++t.live;
}

Object::~Object() {
  Table& t = table();
  Slot& s = t.slots[index];
  s.object = nullptr;
  // A handle {5, 1} stops matching here; the next object in slot 5 gets generation 2.
  ++s.generation;
  t.freeList.push_back(index);
  --t.live;
}

Object* Object::Lookup(uint32_t index, uint32_t generation) {
  Table& t = table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace qf
