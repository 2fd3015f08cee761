#pragma once
#include <set>

#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Animator;
class SpriteRenderer;
}  // namespace qf

// The bee: patrols between two points that stay in place, kills by touch unless the character is
// invincible, and dies with a launch and a 3 s fade. It is in AllEnemies from its first frame
// until destroyed, dead or not, so readers check Dead().
class Enemy : public qf::Component {
 public:
  qf::Ref<qf::Animator> animator;
  qf::Ref<qf::SpriteRenderer> spriteRenderer;
  qf::Ref<qf::GameObject> leftPatrolPoint, rightPatrolPoint;
  float minSpeed = 1.175f, maxSpeed = 1.88f;
  Direction direction = Direction::Right;
  float speedFactor = 1.f;
  bool canMove = true;
  float speed = 0.f;

  static inline std::set<Enemy*> AllEnemies;

  bool Dead() const { return dead; }
  void Die(Direction launchDirection);
  void SetSpeedFactor(float factor) { speedFactor = factor; }
  void ChangeDir();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  qf::Routine FadeAndDestroy();
  bool dead = false;
};
