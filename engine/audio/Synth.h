#pragma once

#include <cstdint>
#include <vector>

namespace qf {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack-decay-sustain-release in seconds; sustain is a level 0..1 held until the release begins.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

// Sound building blocks: mono float samples in [-1, 1] at kSampleRate. Everything is computed in
// code; nothing is read from files. Deterministic for a given seed.
class Synth {
 public:
  static constexpr int kSampleRate = 44100;
  using Samples = std::vector<float>;

  // A tone gliding from `freq` to `freqEnd` (the same when < 0) over `seconds`, at `amplitude`.
  static Samples Tone(Waveform wave, float freq, float seconds, float amplitude = 0.5f,
                      float freqEnd = -1.f);
  // White noise; `lowPass` in (0, 1] smooths it (1 = raw).
  static Samples Noise(float seconds, float amplitude = 0.5f, uint32_t seed = 1,
                       float lowPass = 1.f);
  static Samples Silence(float seconds);
  // Shapes `s` in place; the release ends at the last sample.
  static void ApplyEnvelope(Samples& s, const Envelope& env);
  // Adds `add` × gain into `into` starting `atSeconds` in, growing `into` as needed.
  static void Mix(Samples& into, const Samples& add, float atSeconds = 0.f, float gain = 1.f);
  static void Append(Samples& into, const Samples& add);
  // Scales so the loudest sample is `peak`; silence stays silence.
  static void Normalize(Samples& s, float peak = 0.8f);
  // Clamps to [-1, 1].
  static void Clip(Samples& s);
  static float Seconds(const Samples& s) { return static_cast<float>(s.size()) / kSampleRate; }
};

}  // namespace qf
