/*
 * Composes each clip from Synth buffers: generate a tone or noise, shape it with an envelope, mix
 * or level it, then limit it to -1..1 before an AudioClip takes it over. The samples are made at
 * once, on the calling thread, not through a recipe.
 */
#include "engine/audio/DemoClips.h"

#include <cmath>

namespace qf {
namespace {

// Equal temperament: 12 semitones double the frequency, so Note(12) is 880 Hz and Note(-12) is 220
// Hz.
float Note(int semitonesFromA4) {
  return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f);
}

AudioClipPtr Make(const char* name, Synth::Samples s) {
  Synth::Clip(s);
  return std::make_shared<AudioClip>(name, std::move(s));
}

}  // namespace

Synth::Samples DemoClips::ClickSamples() {
  auto s = Synth::Tone(Waveform::Triangle, 1200.f, 0.05f, 0.6f, 700.f);
  Synth::ApplyEnvelope(s, {0.001f, 0.02f, 0.3f, 0.025f});
  Synth::Clip(s);
  return s;
}

Synth::Samples DemoClips::CoinSamples() {
  auto a = Synth::Tone(Waveform::Square, Note(14), 0.07f, 0.25f);  // B5
  Synth::ApplyEnvelope(a, {0.002f, 0.03f, 0.6f, 0.02f});
  auto b = Synth::Tone(Waveform::Square, Note(19), 0.22f, 0.25f);  // E6
  Synth::ApplyEnvelope(b, {0.002f, 0.05f, 0.5f, 0.15f});
  Synth::Samples s;
  Synth::Mix(s, a);
  // Starts as the first note ends; Mix lengthens the buffer to 0.07 + 0.22 = 0.29 s.
  Synth::Mix(s, b, 0.07f);
  Synth::Clip(s);
  return s;
}

AudioClipPtr DemoClips::Click() { return std::make_shared<AudioClip>("click", ClickSamples()); }

AudioClipPtr DemoClips::Coin() { return std::make_shared<AudioClip>("coin", CoinSamples()); }

AudioClipPtr DemoClips::Jump() {
  auto s = Synth::Tone(Waveform::Square, 220.f, 0.18f, 0.3f, 660.f);
  Synth::ApplyEnvelope(s, {0.004f, 0.06f, 0.6f, 0.08f});
  return Make("jump", std::move(s));
}

AudioClipPtr DemoClips::Whoosh() {
  auto s = Synth::Noise(0.4f, 0.5f, 7, 0.15f);
  Synth::ApplyEnvelope(s, {0.15f, 0.1f, 0.6f, 0.15f});
  // The low-pass filter and the envelope lower the level, so the peak is set last.
  Synth::Normalize(s, 0.5f);
  return Make("whoosh", std::move(s));
}

AudioClipPtr DemoClips::MusicLoop() {
  // 4 bars at 100 bpm in C major: a plucked melody over soft sine chords.
  constexpr float beat = 0.6f;
  const int melody[] = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, 5};  // semitones from A4
  const int chords[][3] = {{-9, -5, -2}, {-4, 0, 3}, {-7, -4, 0}, {-2, 2, 5}};  // C, F, Am, G
  Synth::Samples s = Synth::Silence(16 * beat);
  for (int bar = 0; bar < 4; ++bar) {
    for (int n : chords[bar]) {
      // An octave below the chord table: -9 becomes -21, about 131 Hz. Each pad lasts its whole
      // bar of 2.4 s and fades to zero at the end, so the loop joins in silence.
      auto pad = Synth::Tone(Waveform::Sine, Note(n - 12), 4 * beat, 0.09f);
      Synth::ApplyEnvelope(pad, {0.3f, 0.5f, 0.8f, 0.6f});
      Synth::Mix(s, pad, bar * 4 * beat);
    }
  }
  for (int i = 0; i < 16; ++i) {
    auto pluck = Synth::Tone(Waveform::Triangle, Note(melody[i]), beat * 0.9f, 0.22f);
    Synth::ApplyEnvelope(pluck, {0.005f, 0.25f, 0.25f, 0.2f});
    Synth::Mix(s, pluck, i * beat);
  }
  // Positions and lengths are rounded separately, so mixing can run past the end; this cuts the
  // buffer back to 9.6 s.
  s.resize(static_cast<size_t>(16 * beat * Synth::kSampleRate));  // exact loop length
  Synth::Normalize(s, 0.6f);
  return Make("music", std::move(s));
}

}  // namespace qf
