#pragma once
#include <cstdint>

namespace qf {

// The engine's random source (xoshiro128**), identical on every platform for a given seed.
// Draw conventions: Range(int a, int b) lies in [a, b) and never yields b (a when b <= a);
// Range(float a, float b) lies in [a, b] and may yield both ends; Value() lies in [0, 1].
class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) { InitState(seed); }
  void InitState(uint64_t seed);

  uint32_t NextUInt();
  int Range(int a, int b);
  float Range(float a, float b);
  float Value();

  // The general source the game draws from; seeded by the app (`--seed`).
  static Random& Default();

 private:
  uint32_t s[4];
};

}  // namespace qf
