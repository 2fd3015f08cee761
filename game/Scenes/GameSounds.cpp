/*
 * Synthesises the game's sounds from tones and noise. Clip, Music and Click hand an AudioClip a
 * recipe instead of finished samples; ClipSamples and MusicSamples are such recipes and build
 * their result in local data. Short effects are mostly a tone or noise passed through Shaped, or a
 * run of tones from Notes, while the spin and the music are mixed from many small sounds placed in
 * time.
 */
#include "Scenes/GameSounds.h"

#include <cmath>

#include "engine/audio/DemoClips.h"
#include "engine/audio/Synth.h"

using namespace qf;

namespace {

// Normalizing comes last because the envelope can lower the peak; this way `peak` alone sets the
// final loudness.
Synth::Samples Shaped(Synth::Samples s, Envelope env, float peak = 0.7f) {
  Synth::ApplyEnvelope(s, env);
  Synth::Normalize(s, peak);
  return s;
}

// Plays the tones one after another, so three notes of 0.06 s last 0.18 s. The result is not
// normalized, which leaves `amp` to set the loudness.
Synth::Samples Notes(Waveform w, std::initializer_list<float> freqs, float each, float amp = 0.5f) {
  Synth::Samples out;
  for (float f : freqs) {
    Synth::Samples n = Synth::Tone(w, f, each, amp);
    // The last envelope value scales with the note, 0.024 s for a 0.06 s note, so short notes keep
    // their shape.
    Synth::ApplyEnvelope(n, {0.004f, 0.03f, 0.6f, each * 0.4f});
    Synth::Append(out, n);
  }
  return out;
}

}  // namespace

AudioClipPtr GameSounds::Clip(const std::string& name) {
  // `name` is captured by value, since the recipe may run long after the caller's string is gone.
  return std::make_shared<AudioClip>(name, [name] { return ClipSamples(name); });
}

Synth::Samples GameSounds::ClipSamples(const std::string& name) {
  Synth::Samples s;
  if (name == "jump")
    s = Shaped(Synth::Tone(Waveform::Square, 320.f, 0.14f, 0.35f, 640.f),
               {0.003f, 0.04f, 0.5f, 0.06f}, 0.45f);
  else if (name == "hit")
    s = Shaped(Synth::Tone(Waveform::Saw, 220.f, 0.25f, 0.5f, 90.f), {0.002f, 0.05f, 0.6f, 0.12f});
  else if (name == "die")
    s = Shaped(Synth::Tone(Waveform::Triangle, 520.f, 0.6f, 0.5f, 110.f),
               {0.005f, 0.1f, 0.7f, 0.3f});
  else if (name == "kill")
    s = Notes(Waveform::Square, {880.f, 660.f, 990.f}, 0.06f, 0.35f);
  else if (name == "decay")
    s = Shaped(Synth::Noise(0.3f, 0.6f, 7, 0.35f), {0.002f, 0.08f, 0.4f, 0.15f});
  else if (name == "switching")
    s = Shaped(Synth::Tone(Waveform::Sine, 500.f, 0.2f, 0.5f, 900.f), {0.01f, 0.05f, 0.6f, 0.08f},
               0.5f);
  else if (name == "fart") {
    s = Synth::Tone(Waveform::Saw, 95.f, 0.45f, 0.5f, 70.f);
    // Tone and noise are mixed before shaping so that one envelope covers both; their equal
    // lengths keep the clip at 0.45 s.
    Synth::Mix(s, Synth::Noise(0.45f, 0.3f, 3, 0.2f));
    s = Shaped(std::move(s), {0.02f, 0.1f, 0.7f, 0.15f});
  } else if (name == "coin") {
    return DemoClips::CoinSamples();
  } else if (name == "booster" || name == "boosterSE") {
    s = Synth::Noise(0.5f, 0.5f, 11, 0.5f);
    Synth::Mix(s, Synth::Tone(Waveform::Sine, 200.f, 0.5f, 0.4f, 800.f));
    s = Shaped(std::move(s), {0.05f, 0.1f, 0.8f, 0.2f});
  } else if (name == "gem")
    s = Notes(Waveform::Sine, {1046.f, 1318.f, 1568.f, 2093.f}, 0.07f);
  else if (name == "jumpboost")
    s = Notes(Waveform::Square, {392.f, 523.f, 784.f}, 0.08f, 0.35f);
  else if (name == "lavalow")
    s = Shaped(Synth::Tone(Waveform::Triangle, 700.f, 0.45f, 0.5f, 180.f),
               {0.01f, 0.1f, 0.7f, 0.2f});
  else if (name == "shield")
    s = Shaped(Synth::Tone(Waveform::Sine, 300.f, 0.5f, 0.5f, 600.f), {0.05f, 0.1f, 0.8f, 0.25f});
  else if (name == "key")
    s = Notes(Waveform::Triangle, {660.f, 880.f, 1320.f}, 0.09f);
  else if (name == "magnetSE")
    s = Notes(Waveform::Sine, {440.f, 554.f, 659.f, 880.f}, 0.08f);
  else if (name == "doubleCoinsSE")
    s = Notes(Waveform::Square, {784.f, 988.f, 784.f, 988.f}, 0.07f, 0.3f);
  else if (name == "spin") {
    // The wheel's pawl ticking over 36 pegs while the spin slows down: peg k is passed where an
    // eased-out turn of SpinSeconds covers k/36 of its way, so the ticks thin out towards the end.
    constexpr float seconds = 3.f;
    constexpr int pegs = 36;
    const Synth::Samples tick = Shaped(Synth::Tone(Waveform::Square, 1500.f, 0.02f, 0.5f, 900.f),
                                       {0.001f, 0.006f, 0.3f, 0.01f}, 0.6f);
    s = Synth::Silence(seconds);
    for (int k = 0; k < pegs; ++k) {
      const float done = static_cast<float>(k) / pegs;
      // The time is the inverse of the ease-out 1 - (1 - t)^2: peg 0 sounds at 0 s, peg 27 (done
      // 0.75) at 1.5 s with gain 0.625, and peg 35 at 2.5 s, so the last tick still fits the 3 s
      // buffer.
      Synth::Mix(s, tick, seconds * (1.f - std::sqrt(1.f - done)), 1.f - 0.5f * done);
    }
    Synth::Clip(s);
    Synth::Normalize(s, 0.5f);
  } else
    s = Shaped(Synth::Tone(Waveform::Sine, 660.f, 0.08f), {});
  return s;
}

AudioClipPtr GameSounds::Click() {
  return std::make_shared<AudioClip>("click", AudioClip::Recipe(DemoClips::ClickSamples));
}

AudioClipPtr GameSounds::Music() {
  return std::make_shared<AudioClip>("music", AudioClip::Recipe(MusicSamples));
}

Synth::Samples GameSounds::MusicSamples() {
  // 8 bars at 84 bpm, A minor to C major: soft sine pads under a slow triangle melody. Tails that
  // run past the end are folded back onto the start, so the loop has no seam.
  constexpr float beat = 60.f / 84.f;
  constexpr int bars = 8;
  const float loop = bars * 4 * beat;
  // Twelve semitones double the frequency: 0 gives 440 Hz, -12 gives 220 Hz.
  auto note = [](int semitonesFromA4) { return 440.f * std::pow(2.f, semitonesFromA4 / 12.f); };
  const int chords[bars][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7},
                               {-12, -9, -5}, {-7, -4, 0},    {-9, -5, -2}, {-10, -7, -3}};
  // One entry per beat, 32 for 8 bars, so changing `bars` means resizing this table and the
  // chords. Negative entries are rests, so the melody cannot go below A4.
  const int melody[] = {7, -1, 3, 0, 5, 3,  2, -1, 0, 3,  7, 5, 3, -1, 2,  0,
                        7, 8,  7, 3, 5, -1, 3, 2,  0, -1, 3, 2, 0, -1, -2, -1};
  Synth::Samples s = Synth::Silence(loop);
  for (int bar = 0; bar < bars; ++bar) {
    for (int n : chords[bar]) {
      // Each pad sounds 0.8 s into the next bar, so the chords overlap. The last one starts at 20
      // s and ends near 23.66 s, past the 22.86 s loop.
      auto pad = Synth::Tone(Waveform::Sine, note(n), 4 * beat + 0.8f, 0.08f);
      Synth::ApplyEnvelope(pad, {0.6f, 0.8f, 0.7f, 0.9f});
      Synth::Mix(s, pad, bar * 4 * beat);
    }
  }
  for (int i = 0; i < bars * 4; ++i) {
    if (melody[i] < 0) continue;  // a rest
    auto pluck = Synth::Tone(Waveform::Triangle, note(melody[i]), beat * 0.95f, 0.12f);
    Synth::ApplyEnvelope(pluck, {0.01f, 0.3f, 0.3f, 0.35f});
    Synth::Mix(s, pluck, i * beat);
  }
  const size_t length = static_cast<size_t>(loop * Synth::kSampleRate);
  // Must run before the resize, which would cut the tail off.
  for (size_t i = length; i < s.size(); ++i) s[i - length] += s[i];
  s.resize(length);
  // Done after folding, because the added tail can raise the peak at the start.
  Synth::Normalize(s, MusicPeak);
  return s;
}
