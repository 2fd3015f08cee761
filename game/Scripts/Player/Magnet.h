#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class ParticleSystem;
}
class PlayerController;

// Pulls coins toward the character while its Magnet session effect runs. Its own position is
// the centre of the pull; it travels with the character, whose child it is (made with it, dies
// with it).
class Magnet : public qf::Component {
 public:
  explicit Magnet(PlayerController& player) : player(player) {}

  qf::Ref<qf::ParticleSystem> particles;  // designer-set: the waves
  float radius = 1.2f;
  float wavesDuration = 0.3f;
  float speed = 7.f;
  float wavesTime = 0.f;

  void Update() override;

 private:
  PlayerController& player;
  qf::Routine Waves();
};
