/*
 * Generates and shapes float sample buffers. Tone, Noise and Silence return new buffers, while the
 * other operations change the buffer passed first. Times in seconds become sample counts through
 * Count, which rounds to the nearest sample and treats negative times as zero. Mix does not limit
 * its sums, so a caller brings them into range afterwards with Normalize or Clip.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qf {
namespace {

size_t Count(float seconds) {
  return static_cast<size_t>(std::max(0.f, seconds) * Synth::kSampleRate + 0.5f);
}

float Wave(Waveform w, double phase) {  // phase in cycles, [0, 1)
  switch (w) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Waveform::Square:
      return phase < 0.5 ? 1.f : -1.f;
    case Waveform::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Waveform::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
  }
  return 0.f;
}

}  // namespace

Synth::Samples Synth::Tone(Waveform wave, float freq, float seconds, float amplitude,
                           float freqEnd) {
  const size_t n = Count(seconds);
  if (freqEnd < 0.f) freqEnd = freq;
  Samples s(n);
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    // Exponential glide sounds even across octaves; fall back to linear through zero.
    const double f = (freq > 0.f && freqEnd > 0.f) ? freq * std::pow(freqEnd / freq, t)
                                                   : freq + (freqEnd - freq) * t;
    s[i] = amplitude * Wave(wave, phase);
    // Adding up the phase, instead of computing it from i, keeps the wave continuous while the
    // frequency glides. From 220 to 880 Hz the halfway frequency is 440, one octave per half.
    phase += f / kSampleRate;
    phase -= std::floor(phase);
  }
  return s;
}

Synth::Samples Synth::Noise(float seconds, float amplitude, uint32_t seed, float lowPass) {
  const size_t n = Count(seconds);
  Samples s(n);
  // Zero would stay zero through the xorshift steps below, so it is replaced by a fixed seed.
  uint32_t x = seed ? seed : 0x9E3779B9u;
  float prev = 0.f;
  lowPass = std::clamp(lowPass, 0.001f, 1.f);
  for (size_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const float white = static_cast<float>(x) / 2147483648.f - 1.f;
    // One-pole low-pass: 1 passes the noise unchanged, while smaller values follow it more slowly
    // and sound duller.
    prev += (white - prev) * lowPass;
    s[i] = amplitude * prev;
  }
  return s;
}

Synth::Samples Synth::Silence(float seconds) { return Samples(Count(seconds), 0.f); }

void Synth::ApplyEnvelope(Samples& s, const Envelope& env) {
  const size_t n = s.size();
  // A short buffer serves attack first, then decay, then release. With 100 samples and stages of
  // 80, 50 and 30, they get 80, 20 and 0, so there is no fade-out.
  const size_t a = std::min(n, Count(env.attack));
  const size_t d = std::min(n - a, Count(env.decay));
  const size_t r = std::min(n - a - d, Count(env.release));
  const size_t releaseStart = n - r;
  for (size_t i = 0; i < n; ++i) {
    float g;
    if (i < a) {
      g = static_cast<float>(i) / static_cast<float>(a);
    } else if (i < a + d) {
      g = 1.f - (1.f - env.sustain) * static_cast<float>(i - a) / static_cast<float>(d);
    } else {
      g = env.sustain;
    }
    if (i >= releaseStart && r > 0)
      g *= 1.f - static_cast<float>(i - releaseStart + 1) / static_cast<float>(r);
    s[i] *= g;
  }
}

void Synth::Mix(Samples& into, const Samples& add, float atSeconds, float gain) {
  const size_t at = Count(atSeconds);
  if (into.size() < at + add.size()) into.resize(at + add.size(), 0.f);
  for (size_t i = 0; i < add.size(); ++i) into[at + i] += add[i] * gain;
}

void Synth::Append(Samples& into, const Samples& add) {
  into.insert(into.end(), add.begin(), add.end());
}

void Synth::Normalize(Samples& s, float peak) {
  float m = 0.f;
  for (float v : s) m = std::max(m, std::abs(v));
  // Silence has no peak to scale, and dividing by it would fail.
  if (m <= 0.f) return;
  const float k = peak / m;
  for (float& v : s) v *= k;
}

void Synth::Clip(Samples& s) {
  for (float& v : s) v = std::clamp(v, -1.f, 1.f);
}

}  // namespace qf
