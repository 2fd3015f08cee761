/*
 * Tests sound synthesis by measuring the sample buffers it returns: length, pitch from zero
 * crossings, peak level, envelope gain and mixing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace {

using qf::Synth;
using qf::Waveform;

// A simple wave crosses zero upwards once per cycle, so the count divided by the duration in
// seconds approximates the pitch in Hz. A wave that starts at zero has no crossing counted there,
// so callers allow a tolerance.
int RisingZeroCrossings(const Synth::Samples& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0.f && s[i] >= 0.f) ++n;
  return n;
}

class ToneWaves : public ::testing::TestWithParam<Waveform> {};

TEST_P(ToneWaves, HasTheLengthPitchAndLoudnessAskedFor) {
  const auto s = Synth::Tone(GetParam(), 441.f, 0.5f, 0.4f);
  EXPECT_EQ(s.size(), static_cast<size_t>(Synth::kSampleRate / 2));
  // 441 Hz for 0.5 s is 220.5 cycles.
  EXPECT_NEAR(RisingZeroCrossings(s), 220, 2);
  const float peak = std::abs(*std::max_element(
      s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
  EXPECT_NEAR(peak, 0.4f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(All, ToneWaves,
                         ::testing::Values(Waveform::Sine, Waveform::Square, Waveform::Triangle,
                                           Waveform::Saw));

TEST(Synth, GlideEndsNearItsTargetPitch) {
  const auto s = Synth::Tone(Waveform::Sine, 200.f, 1.f, 0.5f, 800.f);
  // The sound lasts 1 s, so each slice is 0.1 s long and ten times its count is roughly the pitch
  // in Hz.
  const size_t q = s.size() / 10;
  const Synth::Samples first(s.begin(), s.begin() + q), last(s.end() - q, s.end());
  EXPECT_NEAR(RisingZeroCrossings(first), 22, 4);  // ~215 Hz over 0.1 s
  EXPECT_NEAR(RisingZeroCrossings(last), 74, 6);   // ~750 Hz over 0.1 s
}

TEST(Synth, EnvelopeStartsAndEndsSilentAndHoldsSustain) {
  auto s = Synth::Tone(Waveform::Square, 100.f, 1.f, 1.f);
  Synth::ApplyEnvelope(s, {0.1f, 0.1f, 0.5f, 0.2f});
  EXPECT_FLOAT_EQ(std::abs(s.front()), 0.f);
  EXPECT_NEAR(std::abs(s.back()), 0.f, 1e-3f);
  // A full-scale square has magnitude 1, so this sample shows the envelope's gain itself; 0.5 s
  // lies after the decay ends at 0.2 s and before the release starts at 0.8 s.
  EXPECT_NEAR(std::abs(s[Synth::kSampleRate / 2]), 0.5f, 1e-3f);
}

TEST(Synth, EnvelopeLongerThanTheSoundIsCutNotOverrun) {
  auto s = Synth::Tone(Waveform::Square, 100.f, 0.05f, 1.f);
  Synth::ApplyEnvelope(s, {1.f, 1.f, 0.5f, 1.f});
  for (float v : s) EXPECT_LE(std::abs(v), 1.f);
}

TEST(Synth, MixGrowsTheBufferAndAddsAtTheOffset) {
  Synth::Samples base(10, 0.25f);
  Synth::Samples add(Synth::kSampleRate / 10, 0.5f);
  Synth::Mix(base, add, 0.1f, 0.5f);
  ASSERT_EQ(base.size(), static_cast<size_t>(Synth::kSampleRate / 10 * 2));
  EXPECT_FLOAT_EQ(base[0], 0.25f);
  // Index 20 lies between the ten base samples and the mix offset, a gap that must be filled with
  // zeros.
  EXPECT_FLOAT_EQ(base[20], 0.f);
  EXPECT_FLOAT_EQ(base.back(), 0.25f);
}

TEST(Synth, NoiseIsDeterministicPerSeedAndNormalizeHitsThePeak) {
  auto a = Synth::Noise(0.1f, 0.5f, 3);
  EXPECT_EQ(a, Synth::Noise(0.1f, 0.5f, 3));
  EXPECT_NE(a, Synth::Noise(0.1f, 0.5f, 4));
  Synth::Normalize(a, 0.8f);
  float peak = 0.f;
  for (float v : a) peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(peak, 0.8f, 1e-5f);
  Synth::Samples silent = Synth::Silence(0.01f);
  // Silence has a peak of 0, so dividing by it would turn the samples into NaN; they must stay
  // zero.
  Synth::Normalize(silent);
  for (float v : silent) EXPECT_EQ(v, 0.f);
}

}  // namespace
