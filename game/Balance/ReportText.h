#pragma once
#include <string>
#include <string_view>
#include <vector>

// Text and number formatting for the balance report's page.
namespace balance {

// `text` made safe inside HTML and SVG text and attribute values (& < > " ').
std::string EscapeHtml(std::string_view text);

// `value` rounded to at most `decimals` decimals (trailing zeros dropped), thousands grouped by a
// narrow no-break space, a true minus sign. Non-finite values read "n/a".
std::string FormatNumber(double value, int decimals = 0);
// `value` with as many decimals as its size calls for: 12 342, 31.2, 4.1, 0.42, 0.0042.
std::string FormatAuto(double value);
// A share in [0, 1] as a percentage: "82 %", "0.4 %", "< 0.1 %" (no-break spaces).
std::string FormatShare(double share);
// The change from `before` to `now` as a signed percentage ("+8 %", "−3 %", "±0 %");
// "new" when `before` is 0 and `now` is not.
std::string FormatChange(double now, double before);

// Round axis ticks (1, 2, 2.5 or 5 times a power of ten) covering [lo, hi] with about `target`
// steps; `integers` keeps them whole (counts of runs).
struct Ticks {
  double lo = 0.0, hi = 1.0, step = 1.0;
  std::vector<double> values;
  int decimals = 0;  // enough to tell the ticks apart
};
Ticks NiceTicks(double lo, double hi, int target = 5, bool integers = false);
// Powers of ten covering [lo, hi] (both > 0) for a log axis.
Ticks LogTicks(double lo, double hi);

}  // namespace balance
