#pragma once

// What a quest counts; the values reach the quest data, so they never change.
enum class QuestResourceType {
  score = 0,
  coins = 1,
  smallBoost = 2,
  bigBoost = 3,
  jumpBoost = 4,
  shield = 5,
  lavaLower = 6,
  beeKill = 7,
  beeDie = 8,
  respawn = 9,
  differentDog = 10,
  differentEnvironment = 11,
  playGame = 12,
  crusher = 13,
  skipPlatform = 14,
};
