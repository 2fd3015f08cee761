#pragma once
// Shared readers of the theme and screen files. Each answers false with `why` set on a fault.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/LimitedRead.h"
#include "engine/ui/TextAnchor.h"

namespace qf::detail {

// `why` is the reason alone; the caller names the file.
inline bool ReadUiFile(const std::string& path, std::string& out, std::string& why) {
  std::string error;
  switch (ReadFileWithLimit(path, ReadLimit::DesignFile, out, error)) {
    case ReadOutcome::Read:
      return true;
    case ReadOutcome::TooLarge:
      why = "the file is larger than the " + DescribeSize(ReadLimit::DesignFile) +
            " a screen or theme file may hold";
      return false;
    case ReadOutcome::Missing:
    case ReadOutcome::Failed:
      break;
  }
  why = "the file cannot be read";
  return false;
}

// The most any length, position or offset of a screen or the theme may be, either way: a hundred
// canvas widths. Beyond it a number is a typing slip (1e308 turns to infinity as a float, -2^31
// wraps the layout's sums), not a place on a screen.
inline constexpr double MaxExtent = 100000.0;
// The most a count (grid columns or rows, layout priority) or a font size in points may be.
inline constexpr int64_t MaxCount = 10000;

// A JSON number (not a boolean) from `lo` to `hi`, compared before it is narrowed to a float.
inline bool NumberIn(const nlohmann::json& j, double lo, double hi) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  return std::isfinite(v) && v >= lo && v <= hi;
}

// A JSON whole number (not a boolean, not 2.5) from `lo` to `hi`.
inline bool WholeIn(const nlohmann::json& j, int64_t lo, int64_t hi) {
  if (hi < lo || hi < 0) return false;
  if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    return v <= static_cast<uint64_t>(hi) && (lo <= 0 || v >= static_cast<uint64_t>(lo));
  }
  if (!j.is_number_integer()) return false;
  const int64_t v = j.get<int64_t>();
  return v >= lo && v <= hi;
}

// " from LO to HI" for messages.
inline std::string Between(double lo, double hi) {
  auto text = [](double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return " from " + text(lo) + " to " + text(hi);
}

inline bool ReadVector2(const nlohmann::json& j, Vector2& out, std::string& why) {
  if (!j.is_array() || j.size() != 2 || !NumberIn(j[0], -MaxExtent, MaxExtent) ||
      !NumberIn(j[1], -MaxExtent, MaxExtent)) {
    why = "must be a list of two numbers" + Between(-MaxExtent, MaxExtent);
    return false;
  }
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

// [r, g, b] or [r, g, b, a] in 0..1, or the name of one of `named`.
inline bool ReadColor(const nlohmann::json& j, const std::map<std::string, Color>& named,
                      Color& out, std::string& why) {
  if (j.is_string()) {
    auto it = named.find(j.get<std::string>());
    if (it == named.end()) {
      why = "unknown colour \"" + j.get<std::string>() + "\"";
      return false;
    }
    out = it->second;
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    why = "a colour must be a colour name or a list of 3 or 4 numbers";
    return false;
  }
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!NumberIn(j[i], 0.0, 1.0)) {
      why = "colour components must be numbers from 0 to 1";
      return false;
    }
    c[i] = j[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

inline bool ReadAlignment(const nlohmann::json& j, TextAnchor& out, std::string& why) {
  static const char* const names[] = {"upperLeft",  "upperCenter",  "upperRight",
                                      "middleLeft", "middleCenter", "middleRight",
                                      "lowerLeft",  "lowerCenter",  "lowerRight"};
  if (j.is_string())
    for (int i = 0; i < 9; ++i)
      if (j.get<std::string>() == names[i]) {
        out = static_cast<TextAnchor>(i);
        return true;
      }
  why = "alignment must be one of upperLeft … lowerRight";
  return false;
}

// Checks that `j` is an object whose keys are all among `allowed` (a misspelt key is a fault,
// not a silently ignored default).
inline bool OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed,
                     std::string& why) {
  if (!j.is_object()) {
    why = "must be an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) {
      why = "unknown field \"" + it.key() + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace qf::detail
