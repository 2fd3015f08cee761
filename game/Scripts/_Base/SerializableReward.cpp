/*
 * Scales a reward once, then passes the result to the vault call that its kind selects, for a
 * currency or a session effect.
 */
#include "_Base/SerializableReward.h"

#include "Managers/VaultManager.h"

void SerializableReward::Unlock(VaultManager& vault, int ammountMultiplayer) const {
  // Multiplied before the switch, so the listed kinds scale alike: 50 times 2 credits 100.
  const int a = ammount * ammountMultiplayer;
  switch (reward) {
    case ::Reward::Coins:
      vault.AddCurrency(Currency::coins, a);
      break;
    case ::Reward::Gems:
      vault.AddCurrency(Currency::gems, a);
      break;
    case ::Reward::Booster:
      vault.AddSessionEffect(SessionEffect::Booster, a);
      break;
    case ::Reward::Magnet:
      vault.AddSessionEffect(SessionEffect::Magnet, a);
      break;
    case ::Reward::DoubleCoins:
      vault.AddSessionEffect(SessionEffect::DoubleCoins, a);
      break;
    default:
      break;
  }
}
