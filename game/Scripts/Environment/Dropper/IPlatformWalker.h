#pragma once
#include "_Base/GameTypes.h"

// What a dropper platform needs to know of the character walking on it, to open its hole when
// the character steps off a half toward it. The dropper's player implements it; a platform
// reaches it through the player it was made with and does nothing when that player is not one.
class IPlatformWalker {
 public:
  virtual ~IPlatformWalker() = default;
  // Right while the character moves right (horizontal velocity > 0), else Left.
  virtual Direction CurrentMovementDirection() const = 0;
  // The character's world x.
  virtual float WalkerX() const = 0;
};
