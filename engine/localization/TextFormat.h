#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qf {

// Fills the numbered placeholders of a localized text: "{0}" is the first argument, "{1}" the
// second. "{{" and "}}" write literal braces. A placeholder without an argument, or one that is
// not a number, is written unchanged and counted in `*unresolved` (when given), so a missing
// argument shows on screen instead of vanishing.
class TextFormat {
 public:
  static std::string Format(std::string_view pattern, const std::vector<std::string>& args,
                            int* unresolved = nullptr);
};

}  // namespace qf
