#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

// Every switching platform jumps to a new random x (within its limits, height kept) whenever the
// character bounces on any one of them. The moves run as routines of the platform bounced on, so
// they all end if that platform is destroyed.
class SwitchingPlatform : public qf::Component {
 public:
  float left = 0.f;
  float right = 0.f;
  // Every platform initialised and not yet destroyed, in the order initialised.
  static inline std::vector<SwitchingPlatform*> platforms;
  bool stop = false;

  void Init(float leftLimit, float rightLimit);
  void SwitchAll();
  qf::Routine Switch();

  void OnDestroy() override;

 private:
  static qf::Routine SwitchOther(qf::Ref<SwitchingPlatform> platform);
};
