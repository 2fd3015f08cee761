#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"

namespace qf {
class ParticleSystem;
}
class Enemy;
class PlayerController;

// A platform of the downward mode: two halves spanning the view with a hole between them. It
// sizes the hole (Init), places what the generator asks for on free spots away from the hole and
// from each other, lets the character drop cleanly into the hole and pops when a crusher lands on
// it or the run starts (halves hidden, bee killed, contents handed to the character).
//
// The halves are direct children of the platform's object, so a collider's parent names its
// platform. Made by the mode scene's templates with the scene's player.
class DropperPlatform : public qf::Component {
 public:
  explicit DropperPlatform(PlayerController& player) : player(player) {}

  qf::Ref<qf::GameObject> leftPlatformElement, rightPlatformElement;
  qf::Ref<qf::ParticleSystem> popParticle;
  qf::Ref<qf::GameObject> holeLeftEdgePoint, holeRightEdgePoint;
  bool canSpawnBlocker = false;
  qf::Ref<qf::GameObject> blockerParent;
  bool canSpawnBee = false, canSpawnPickups = false;
  qf::Ref<qf::GameObject> pickupsParent;
  bool popped = false;
  // Blockers, pickups and coins placed on the platform, in order; created at the first placement.
  std::optional<std::vector<qf::Ref<qf::GameObject>>> spawnedElements;
  qf::Ref<Enemy> spawnedBee;

  bool CanSpawnBlocker() const { return canSpawnBlocker; }
  bool CanSpawnBee() const { return canSpawnBee; }
  bool CanSpawnPickups() const { return canSpawnPickups; }

  // Called by the generator right after creating the platform. With a size, the halves move
  // apart (or together) by the same amount so the hole is exactly that wide around its old
  // centre; the hole's trigger and markers follow the halves.
  void Init(const qf::SpritePtr& sprite, std::optional<float> holeSize);
  void PopPlatform();

  void SpawnBee(const qf::Prefab& tpl);
  void SpawnBlocker(float minPosX, float maxPosX, const qf::Prefab& tpl);
  // Places up to `coinsAmmount` coins; a coin that finds no free spot is skipped.
  void SpawnCoins(float minPosX, float maxPosX, int coinsAmmount, const qf::Prefab& tpl);
  // False when the template takes no pickups or no free spot was found.
  bool SpawnPickup(float minPosX, float maxPosX, const qf::Prefab& tpl);
  // Up to 10 draws in [minX, maxX]; a draw inside the hole or nearer than 0.5 to a placed
  // element is rejected.
  std::optional<float> FindSuitablePositionX(float minX, float maxX);

  // Called by a half's detector when the character's solid contact with it ends.
  void OnPlayerExitElementCollision(qf::GameObject* element);

  // World x of the hole's ends: the halves' inner edges (where Init put them).
  float HoleLeftX() const;
  float HoleRightX() const;
  float HoleWidth() const { return HoleRightX() - HoleLeftX(); }

  // Distance kept between two placements, and the draws FindSuitablePositionX makes.
  static constexpr float MinElementDistance = 0.5f;
  static constexpr int PositionTries = 10;

 private:
  PlayerController& player;
};
