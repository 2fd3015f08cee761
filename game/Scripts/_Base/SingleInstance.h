#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

// The one-per-app rule of the managers. Claim at creation: when another object already holds
// `instance`, the newcomer destroys its own scene object and answers false (it must then do
// nothing else: no load, no save, no routine). Release in the destruction step: `instance` is
// cleared only when it is this object, so a destroyed duplicate never empties the live one.
template <class T, class Self>
bool ClaimInstance(T*& instance, Self* self) {
  if (instance && instance != self) {
    qf::Destroy(self->gameObject());
    return false;
  }
  instance = self;
  return true;
}

template <class T, class Self>
void ReleaseInstance(T*& instance, Self* self) {
  if (instance == self) instance = nullptr;
}
