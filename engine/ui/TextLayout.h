#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// Breaks UTF-8 text into lines no wider than a limit, at spaces where possible. Explicit "\n"
// always breaks. A word wider than the limit on its own is split between characters (never
// inside a multi-byte letter). `measure` answers the width of a piece of text; every view it is
// handed is followed by a NUL byte (view.data()[view.size()] == '\0'), so it may go to a C API
// as it is.
//
// Lines are filled greedily: a word joins the line while the joined line fits. Each word and
// letter is measured once and the line's width is estimated from them; only the estimated break
// is measured whole and moved until it is exact, so the work is linear in the text. The breaks
// are exactly those of measuring every candidate line whole, provided `measure` never answers
// less for a longer line than for its start (true of any font: appending text never narrows it).
class TextLayout {
 public:
  using Measure = std::function<float(std::string_view)>;
  // maxWidth <= 0: no wrapping, only explicit breaks. `widths`, when given, receives each
  // line's width as `measure` answers it for the whole line.
  static std::vector<std::string> Wrap(std::string_view text, float maxWidth,
                                       const Measure& measure,
                                       std::vector<float>* widths = nullptr);
  // Byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes).
  static size_t Utf8Length(unsigned char lead);
};

}  // namespace qf
