#pragma once
#include "engine/render/Bitmap.h"

// The cards' pictures, "card_<id>" for ids 0..31: each card's own motif (the acorn, the snail,
// the storm cloud …) on a backdrop of its own, with rounded corners so a frame can sit over it;
// "cardFrame", the white frame the screens tint in a card's rarity colour; and the chests'
// pictures, "chest_<n>" for the gallery's chests in catalogue order (wooden, silver, golden) and
// "chest_key" for the chest the keys open. Drawn in code, the same pixels on every build.
class CardArt {
 public:
  static constexpr int Count = 32;
  static constexpr int ChestCount = 3;  // "chest_0" … "chest_2"
  // A square picture `sizeUnits` UI units wide at `density` pixels per unit.
  static qf::Bitmap Draw(int id, float sizeUnits, float density);
  // A square frame, white, transparent inside; its inner edge overlaps a card picture's edge.
  static qf::Bitmap Frame(float sizeUnits, float density);
  // A chest: 0 wooden, 1 silver, 2 golden; any other value the key chest.
  static qf::Bitmap Chest(int chest, float sizeUnits, float density);
};
