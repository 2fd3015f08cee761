#pragma once
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

// Readers of the optional "generator" section of a mode's tuning asset. A key left out keeps the
// value it had (the game's default); a value of the wrong type or shape throws Refused with a
// message that starts with the key's path ("generator.enemyChances …").
namespace GeneratorFields {

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline std::string Key(const std::string& name) { return "generator." + name; }

inline float Number(const nlohmann::json& v, const std::string& key) {
  if (!v.is_number()) throw Refused(key + " must be a number");
  // Compared as a double: a float conversion of 1e308 is undefined.
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 3.4e38) throw Refused(key + " must be a finite number");
  return static_cast<float>(d);
}

inline void CheckSection(const nlohmann::json& g, std::initializer_list<const char*> known) {
  if (!g.is_object()) throw Refused("generator must be an object");
  for (auto it = g.begin(); it != g.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (!found) throw Refused(Key(it.key()) + ": no such key");
  }
}

inline void ReadNumber(const nlohmann::json& g, const char* name, float& out) {
  if (g.contains(name)) out = Number(g.at(name), Key(name));
}

inline void ReadInt(const nlohmann::json& g, const char* name, int& out) {
  if (!g.contains(name)) return;
  const nlohmann::json& v = g.at(name);
  bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT_MAX
                                     : v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN &&
                                           v.get<std::int64_t>() <= INT_MAX;
  if (!fits) throw Refused(Key(name) + " must be a whole number");
  out = v.get<int>();
}

// A list of exactly N numbers.
template <size_t N>
void ReadList(const nlohmann::json& g, const char* name, std::array<float, N>& out) {
  if (!g.contains(name)) return;
  const nlohmann::json& t = g.at(name);
  if (!t.is_array() || t.empty()) throw Refused(Key(name) + " must be a non-empty list");
  if (t.size() != N) throw Refused(Key(name) + " must hold " + std::to_string(N) + " values");
  std::array<float, N> read{};
  for (size_t i = 0; i < N; ++i)
    read[i] = Number(t.at(i), Key(name) + "[" + std::to_string(i) + "]");
  out = read;
}

// A list of N chances, none negative.
template <size_t N>
void ReadChances(const nlohmann::json& g, const char* name, std::array<float, N>& out) {
  std::array<float, N> read = out;
  ReadList(g, name, read);
  for (float c : read)
    if (c < 0.f) throw Refused(Key(name) + " holds a negative chance");
  out = read;
}

// The score at which each sector begins: four strictly ascending whole numbers, the first 0 (the
// gas ramp divides by the last one).
inline void ReadSectorScores(const nlohmann::json& g, std::array<int, 4>& out) {
  if (!g.contains("sectorScores")) return;
  const nlohmann::json& t = g.at("sectorScores");
  const std::string rule =
      Key("sectorScores") + " must be four ascending whole numbers starting at 0";
  if (!t.is_array() || t.size() != 4) throw Refused(rule);
  std::array<int, 4> read{};
  for (size_t i = 0; i < 4; ++i) {
    const nlohmann::json& v = t.at(i);
    if (!v.is_number_integer() || v.get<std::int64_t>() > INT_MAX ||
        (v.is_number_unsigned() && v.get<std::uint64_t>() > INT_MAX))
      throw Refused(rule);
    read[i] = v.get<int>();
  }
  if (read[0] != 0 || !(read[0] < read[1] && read[1] < read[2] && read[2] < read[3]))
    throw Refused(rule + ", not [" + std::to_string(read[0]) + ", " + std::to_string(read[1]) +
                  ", " + std::to_string(read[2]) + ", " + std::to_string(read[3]) + "]");
  out = read;
}

}  // namespace GeneratorFields
