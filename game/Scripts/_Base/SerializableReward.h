#pragma once
#include "_Base/GameTypes.h"

// One regular reward of an event tier: what it gives and how much.
struct SerializableReward {
  ::Reward reward = ::Reward::Coins;
  int ammount = 0;

  ::Reward Reward() const { return reward; }
  int Ammount() const { return ammount; }
  // Credits ammount × ammountMultiplayer: coins and gems to the vault, the three session effects
  // as owned uses. An unlisted reward value gives nothing. Needs VaultManager::instance; without
  // it nothing is credited.
  void Unlock(int ammountMultiplayer) const;
};
