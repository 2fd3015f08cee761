#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

// The keys counter of the run screen. For now it only announces a picked-up key's position;
// the flight of the key to the counter comes with the in-run indicators.
class KeyElement : public qf::Component {
 public:
  static KeyElement* instance;
  qf::Event<qf::Vector2> OnKeyAnimated;

  void AnimateKey(qf::Vector2 worldPos) { OnKeyAnimated.Raise(worldPos); }

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};
