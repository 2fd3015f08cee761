#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DropperPlatform;

// Sits on a half of a dropper platform and reports the end of the character's solid contact
// with it to the platform among its parents (found on the first frame).
class PlatformElementCollisionDetector : public qf::Component {
 public:
  qf::Ref<DropperPlatform> platform;

  void Start() override;
  void OnCollisionExit2D(qf::Collision2D& collision) override;
};
