#pragma once
#include "_Base/GameTypes.h"

class VaultManager;

// One regular reward of an event tier: what it gives and how much.
struct SerializableReward {
  ::Reward reward = ::Reward::Coins;
  int ammount = 0;

  ::Reward Reward() const { return reward; }
  int Ammount() const { return ammount; }
  // Credits ammount × ammountMultiplayer to `vault`: coins and gems as currency, the three
  // session effects as owned uses. An unlisted reward value gives nothing.
  void Unlock(VaultManager& vault, int ammountMultiplayer) const;
};
