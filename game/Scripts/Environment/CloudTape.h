#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Endless scrolling of two decoration strips to the left.
class CloudTape : public qf::Component {
 public:
  float tapeLength = 0.f;  // designer-set: length after which a strip wraps
  float tapeSpeed = 0.f;   // designer-set: units per second to the left
  qf::Ref<qf::GameObject> tape1, tape2;
  float tape1Distance = 0.f, tape2Distance = 0.f;

  void Update() override;
};
