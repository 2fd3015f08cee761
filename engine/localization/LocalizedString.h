#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace qf {

// A reference to one entry of a string table, resolved in the selected locale when read.
struct LocalizedString {
  std::string table;
  std::string entry;
  std::vector<std::string> arguments;  // fill {0}, {1}, … when read without arguments of its own

  bool IsEmpty() const { return entry.empty(); }
  std::string GetLocalizedString() const;
  std::string GetLocalizedString(const std::vector<std::string>& args) const;
};

// A reference to one localized image: a sprite name per locale in a table's "images".
struct LocalizedSprite {
  std::string table;
  std::string entry;

  bool IsEmpty() const { return entry.empty(); }
  SpritePtr Get() const;
};

}  // namespace qf
