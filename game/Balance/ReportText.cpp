/*
 * Formats numbers, shares and changes for display and works out round axis ticks for linear and
 * log scales. FormatAuto, FormatShare and FormatChange choose how many decimals a value deserves
 * and leave the rounding, grouping and minus sign to FormatNumber. The two tick functions return
 * the positions together with the number of decimals that FormatNumber needs to label them. No
 * state is kept between calls, so the order of calls does not matter.
 */
#include "Balance/ReportText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace balance {
namespace {

constexpr const char* kGroupSeparator = "\xE2\x80\xAF";  // U+202F narrow no-break space
constexpr const char* kMinus = "\xE2\x88\x92";           // U+2212 minus sign
constexpr const char* kPercent = "\xC2\xA0%";            // kept on the line of its number

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string FormatNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "n/a";
  decimals = std::clamp(decimals, 0, 9);
  char buf[64];
  // The magnitude is printed without its sign, so that the grouping below counts digits alone; the
  // sign goes back on at the end.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
  std::string digits = buf;
  std::string fraction;
  if (const auto dot = digits.find('.'); dot != std::string::npos) {
    fraction = digits.substr(dot + 1);
    digits.resize(dot);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  std::string grouped;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    grouped += digits[i];
    // Digits still to come. In 12342 three are left after the "2" at index 1, so the separator
    // falls there and gives 12 342.
    const size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) grouped += kGroupSeparator;
  }
  // A value that rounds to nothing gets no minus: -0.04 at one decimal reads "0".
  const bool zero = grouped.find_first_not_of('0') == std::string::npos && fraction.empty();
  std::string out = (value < 0 && !zero) ? kMinus : "";
  out += grouped;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

std::string FormatAuto(double value) {
  const double a = std::fabs(value);
  if (a >= 100 || a == 0) return FormatNumber(value, 0);
  if (a >= 1) return FormatNumber(value, 1);
  if (a >= 0.1) return FormatNumber(value, 2);
  // Two significant digits below a tenth.
  const int decimals = 1 - int(std::floor(std::log10(a)));
  // For 0.0042 the logarithm is about -2.38, its floor -3, and so 4 decimals are used.
  // FormatNumber caps the count at 9.
  return FormatNumber(value, decimals);
}

std::string FormatShare(double share) {
  const double pct = share * 100.0;
  if (pct > 0 && pct < 0.1)
    return std::string(
               "<\xC2\xA0"
               "0.1") +
           kPercent;
  // One decimal is shown below 10 unless the percentage is whole: 0.042 gives 4.2, 0.05 gives 5
  // and 0.426 gives 43. The tolerance absorbs the error of the multiplication.
  if (pct < 10 && std::fabs(pct - std::round(pct)) > 1e-9) return FormatNumber(pct, 1) + kPercent;
  return FormatNumber(pct, 0) + kPercent;
}

std::string FormatChange(double now, double before) {
  if (before == 0)
    return now == 0 ? std::string(
                          "\xC2\xB1"
                          "0") +
                          kPercent
                    : "new";
  // Dividing by the magnitude keeps the sign tied to the direction: from -10 to -5 is +50.
  const double pct = (now - before) / std::fabs(before) * 100.0;
  // Rounding comes before the sign is chosen, so a change of -0.04 counts as zero and reads ±0.
  const double shown = std::fabs(pct) < 10 ? std::round(pct * 10) / 10 : std::round(pct);
  if (shown == 0)
    return std::string(
               "\xC2\xB1"
               "0") +
           kPercent;
  return (shown > 0 ? "+" : "") + FormatNumber(shown, std::fabs(shown) < 10 ? 1 : 0) + kPercent;
}

Ticks NiceTicks(double lo, double hi, int target, bool integers) {
  Ticks t;
  if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0, hi = 1;
  if (hi < lo) std::swap(lo, hi);
  if (hi - lo < 1e-12) {
    // A single value: a unit range around it (or above zero).
    if (lo == 0) {
      hi = 1;
    } else {
      // A single 8 gives the range 0 to 12, and a single -8 gives -12 to 0, so zero stays on the
      // axis.
      const double pad = std::fabs(lo) * 0.5;
      lo = lo > 0 ? 0 : lo - pad;
      hi = hi > 0 ? hi + pad : 0;
    }
  }
  const double raw = (hi - lo) / std::max(1, target);
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / mag;
  // The raw step goes up to the next round one. For 0 to 42 with 5 steps, raw is 8.4, the step
  // becomes 10 and the axis ends at 50.
  double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
  t.step = nice * mag;
  if (integers && t.step < 1) t.step = nice = 1;
  // A step of 2.5 would put ticks between whole numbers, while 25 or 250 may stay.
  if (integers && nice == 2.5 && t.step < 10) t.step = nice = 2;
  // The small nudges keep a bound that already lies on a tick from gaining a step through division
  // error.
  t.lo = std::floor(lo / t.step + 1e-9) * t.step;
  t.hi = std::ceil(hi / t.step - 1e-9) * t.step;
  const int steps = int(std::llround((t.hi - t.lo) / t.step));
  for (int i = 0; i <= steps; ++i) {
    // Computed from the index, not by repeated adding, so that errors do not pile up along the
    // axis.
    const double v = t.lo + i * t.step;
    t.values.push_back(std::fabs(v) < t.step * 1e-9 ? 0.0 : v);
  }
  t.decimals = std::max(0, -int(std::floor(std::log10(t.step) + 1e-9)));
  // A step of 0.25 needs 2 decimals where its power of ten suggests 1, and 2.5 needs 1 instead of
  // 0.
  if (nice == 2.5 && t.step < 10) t.decimals += 1;
  return t;
}

Ticks LogTicks(double lo, double hi) {
  Ticks t;
  lo = std::max(lo, 1e-9);
  hi = std::max(hi, lo);
  const int e0 = int(std::floor(std::log10(lo) + 1e-9));
  int e1 = int(std::ceil(std::log10(hi) - 1e-9));
  // At least one decade is covered: lo and hi both 10 give the ticks 10 and 100.
  if (e1 <= e0) e1 = e0 + 1;
  t.lo = std::pow(10.0, e0);
  t.hi = std::pow(10.0, e1);
  // On a log axis the step is the ratio between neighbouring ticks, not their distance.
  t.step = 10;
  for (int e = e0; e <= e1; ++e) t.values.push_back(std::pow(10.0, e));
  t.decimals = std::max(0, -e0);
  return t;
}

}  // namespace balance
