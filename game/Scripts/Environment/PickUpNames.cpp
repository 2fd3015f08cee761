#include "Environment/PickUp.h"

// The names of the pickup kinds and sounds as the tuning assets and traces write them; kept apart
// from the component so that readers of the assets need none of it.

const char* PickUpTypeName(PickUpType type) {
  switch (type) {
    case PickUpType::smallBoost:
      return "smallBoost";
    case PickUpType::bigBoost:
      return "bigBoost";
    case PickUpType::jump:
      return "jump";
    case PickUpType::lowerLava:
      return "lowerLava";
    case PickUpType::shield:
      return "shield";
    case PickUpType::crusher:
      return "crusher";
    case PickUpType::coin:
      return "coin";
    case PickUpType::key:
      return "key";
    case PickUpType::seasonalToken:
      return "seasonalToken";
  }
  return "?";
}

const char* PickUpSoundName(PickUpSound sound) {
  switch (sound) {
    case PickUpSound::booster:
      return "booster";
    case PickUpSound::coin:
      return "coin";
    case PickUpSound::gem:
      return "gem";
    case PickUpSound::jumpboost:
      return "jumpboost";
    case PickUpSound::lavalow:
      return "lavalow";
    case PickUpSound::shield:
      return "shield";
    case PickUpSound::key:
      return "key";
  }
  return "";
}
