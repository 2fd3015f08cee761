#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// Breaks UTF-8 text into lines no wider than a limit, at spaces where possible. Explicit "\n"
// always breaks. A word wider than the limit on its own is split between characters (never
// inside a multi-byte letter). `measure` answers the width of a piece of text.
class TextLayout {
 public:
  using Measure = std::function<float(std::string_view)>;
  // maxWidth <= 0: no wrapping, only explicit breaks.
  static std::vector<std::string> Wrap(std::string_view text, float maxWidth,
                                       const Measure& measure);
  // Byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes).
  static size_t Utf8Length(unsigned char lead);
};

}  // namespace qf
