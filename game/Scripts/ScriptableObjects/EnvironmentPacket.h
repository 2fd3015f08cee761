/*
 * Adds an environment's art to the id, names and price it inherits from Packet, so the catalogue
 * can hold it beside skins through Packet pointers. The art fields are public and are filled from
 * outside; the accessors just read them.
 */
#pragma once
#include "ScriptableObjects/Packet.h"
#include "engine/core/Prefab.h"
#include "engine/render/AnimatorController.h"

// The look of the level: platform sprites, the background and the starting scenery.
class EnvironmentPacket : public Packet {
 public:
  // Packet starts out as a player packet, so without this an environment would be taken for a skin
  // with the same id.
  EnvironmentPacket() { packetType = PacketType::environment; }

  qf::SpritePtr staticPlatform;
  qf::SpritePtr brokenPlatform;
  qf::SpritePtr movingPlatform;
  qf::SpritePtr shortPlatform;
  qf::SpritePtr shiftingPlatform;
  qf::Prefab backgroundPrefab;
  qf::AnimatorControllerPtr brokenPlatformAnimator;
  qf::Prefab jumperStartingSceneryPrefab;
  qf::SpritePtr longStaticPlatform;
  qf::SpritePtr longMovingPlatform;
  // The dropper's blocker.
  qf::SpritePtr blocker;

  // The accessors return references to the fields, which are valid only while the packet lives.
  const qf::SpritePtr& StaticPlatform() const { return staticPlatform; }
  const qf::SpritePtr& BrokenPlatform() const { return brokenPlatform; }
  const qf::SpritePtr& MovingPlatform() const { return movingPlatform; }
  const qf::SpritePtr& ShortPlatform() const { return shortPlatform; }
  const qf::SpritePtr& ShiftingPlatform() const { return shiftingPlatform; }
  const qf::Prefab& BackgroundPrefab() const { return backgroundPrefab; }
  const qf::AnimatorControllerPtr& BrokenPlatformAnimator() const { return brokenPlatformAnimator; }
  const qf::Prefab& JumperStartingSceneryPrefab() const { return jumperStartingSceneryPrefab; }
  const qf::SpritePtr& LongStaticPlatform() const { return longStaticPlatform; }
  const qf::SpritePtr& LongMovingPlatform() const { return longMovingPlatform; }
};
