#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/audio/AudioSystem.h"

namespace qf {

AudioClip::AudioClip(std::string name, Synth::Samples samples)
    : name(std::move(name)), samples(std::move(samples)) {
  AudioSystem::Register(this);
}

AudioClip::AudioClip(std::string name, Recipe recipe, bool ahead)
    : name(std::move(name)), recipe(std::move(recipe)) {
  AudioSystem::Register(this);
  if (this->recipe && ahead) {
    pending = std::async(std::launch::async, std::move(this->recipe));
    this->recipe = nullptr;
  }
}

AudioClipPtr AudioClip::Deferred(std::string name, Recipe recipe) {
  AudioSystem::EnsureOpen();
  return std::make_shared<AudioClip>(std::move(name), std::move(recipe),
                                     AudioSystem::OutputsSound());
}

const Synth::Samples& AudioClip::Samples() const {
  if (pending.valid()) {
    samples = pending.get();
  } else if (recipe) {
    Recipe make = std::move(recipe);
    recipe = nullptr;
    samples = make();
  }
  return samples;
}

bool AudioClip::Ready() const {
  if (pending.valid() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    Samples();
  return !pending.valid() && !recipe;
}

AudioClip::~AudioClip() {
  if (pending.valid()) pending.wait();
  ReleaseChunk();
  AudioSystem::Unregister(this);
}

void AudioClip::ReleaseChunk() {
  if (chunk)
    Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));  // halts every channel that still plays it
  chunk = nullptr;
  deviceBytes.clear();
  deviceBytes.shrink_to_fit();
}

void* AudioClip::Chunk() {
  // A clip whose samples are not made yet gives nothing: the device never waits for synthesis.
  if (chunk || !AudioSystem::HasDevice() || !Ready() || samples.empty()) return chunk;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, Synth::kSampleRate, format,
                        static_cast<Uint8>(channels), freq) < 0)
    return nullptr;
  const size_t srcBytes = samples.size() * sizeof(float);
  std::vector<unsigned char> buf(srcBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(buf.data(), samples.data(), srcBytes);
  cvt.buf = buf.data();
  cvt.len = static_cast<int>(srcBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : srcBytes;
  buf.resize(outBytes);
  deviceBytes = std::move(buf);
  chunk = Mix_QuickLoad_RAW(deviceBytes.data(), static_cast<Uint32>(deviceBytes.size()));
  return chunk;
}

}  // namespace qf
