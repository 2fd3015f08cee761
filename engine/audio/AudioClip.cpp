#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Threads.h"

namespace qf {

namespace {

// Converts `samples` to the device format described by `cvt`. Without a change of rate every
// sample converts on its own, so the sound goes through in blocks and nothing beyond the result
// is held; a resampling conversion takes it whole.
bool Convert(const Synth::Samples& samples, int srcRate, int dstRate, SDL_AudioCVT cvt,
             std::vector<unsigned char>& out) {
  if (!cvt.needed) {
    out.resize(samples.size() * sizeof(float));
    std::memcpy(out.data(), samples.data(), out.size());
    return true;
  }
  const size_t block = srcRate == dstRate ? 16384 : samples.size();
  const int mult = std::max(1, cvt.len_mult);
  std::vector<unsigned char> buf(std::min(block, samples.size()) * sizeof(float) *
                                 static_cast<size_t>(mult));
  out.clear();
  for (size_t at = 0; at < samples.size(); at += block) {
    const size_t n = std::min(block, samples.size() - at);
    std::memcpy(buf.data(), samples.data() + at, n * sizeof(float));
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(n * sizeof(float));
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    if (out.empty() && at + n < samples.size())  // the size of the whole, from the first block
      out.reserve(static_cast<size_t>(static_cast<double>(cvt.len_cvt) * samples.size() / n) + 16);
    out.insert(out.end(), buf.data(), buf.data() + cvt.len_cvt);
  }
  out.shrink_to_fit();
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, Synth::Samples s)
    : name(std::move(name)), samples(std::move(s)), made(true), length(samples.size()) {
  samples.shrink_to_fit();
  AudioSystem::Register(this);
}

AudioClip::AudioClip(std::string name, Recipe r, Synthesis when)
    : name(std::move(name)), recipe(std::move(r)) {
  AudioSystem::Register(this);
  if (when == Synthesis::WhereHeard) AudioSystem::EnsureOpen();
  // Without threads (the browser's page) a clip is made on the frame that first plays it.
  const bool ahead =
      ThreadsAvailable() &&
      (when == Synthesis::Ahead || (when == Synthesis::WhereHeard && AudioSystem::OutputsSound()));
  if (recipe && ahead) pending = AudioSystem::Synthesise(recipe);
}

AudioClip::~AudioClip() {
  ReleaseChunk();
  AudioSystem::Unregister(this);
}

bool AudioClip::Collect() const {
  if (made) return true;
  if (!pending.valid() || pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  Samples();
  return made;
}

bool AudioClip::Making() const { return !made && pending.valid() && !Collect(); }

const Synth::Samples& AudioClip::Samples() const {
  if (made) return samples;
  bool got = false;
  if (pending.valid()) {
    try {
      samples = pending.get();
      got = true;
    } catch (const std::exception& e) {  // the worker stopped first, or the recipe failed there
      Log::Warning("Audio: the sound " + name + " was not synthesised ahead (" + e.what() + ")");
    }
  }
  if (!got && recipe) samples = recipe();
  samples.shrink_to_fit();
  made = true;
  length = samples.size();
  return samples;
}

float AudioClip::Length() const {
  if (!made && length == 0) Samples();
  return static_cast<float>(length) / Synth::kSampleRate;
}

void AudioClip::ReleaseChunk() {
  if (chunk)
    Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));  // halts every channel that still plays it
  chunk = nullptr;
  deviceBytes.clear();
  deviceBytes.shrink_to_fit();
}

void* AudioClip::Chunk() {
  if (chunk || !AudioSystem::HasDevice()) return chunk;
  // A recipe clip is converted only once its samples exist: made ahead where the device outputs
  // sound, or asked for by a one-shot play; a silent device never makes a looping one.
  if (!made && (pending.valid() ? !Collect() : !AudioSystem::OutputsSound())) return nullptr;
  const Synth::Samples& s = Samples();
  if (s.empty()) return nullptr;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, Synth::kSampleRate, format,
                        static_cast<Uint8>(channels), freq) < 0)
    return nullptr;
  std::vector<unsigned char> bytes;
  if (!Convert(s, Synth::kSampleRate, freq, cvt, bytes)) return nullptr;
  deviceBytes = std::move(bytes);
  chunk = Mix_QuickLoad_RAW(deviceBytes.data(), static_cast<Uint32>(deviceBytes.size()));
  if (chunk && recipe) {  // the device copy is what plays; the recipe can make the rest again
    samples = {};
    made = false;
  }
  return chunk;
}

}  // namespace qf
