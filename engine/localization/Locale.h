#pragma once

#include <string>

namespace qf {

// One language the game is translated into. `code` is the language code used as the key in the
// string tables ("pl", "en"); `name` is how the language calls itself.
struct Locale {
  std::string code;
  std::string name;
  bool operator==(const Locale&) const = default;
};

}  // namespace qf
