#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioSystem.h"

namespace qf {

AudioClip::AudioClip(std::string name, Synth::Samples samples)
    : name(std::move(name)), samples(std::move(samples)) {
  AudioSystem::Register(this);
}

AudioClip::~AudioClip() {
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
  if (chunk || !AudioSystem::HasDevice() || samples.empty()) return chunk;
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
