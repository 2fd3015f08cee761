#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

struct Mix_Chunk;

namespace qf {

// A sound held in memory as mono float samples at Synth::kSampleRate. Shared by the sources that
// play it (AudioClipPtr). The device copy (a mixer chunk in the device's format) is made on the
// first play and dropped when the clip dies or the audio device closes.
class AudioClip {
 public:
  AudioClip(std::string name, Synth::Samples samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  const Synth::Samples& Samples() const { return samples; }
  float Length() const { return Synth::Seconds(samples); }

  // The mixer chunk, converted on first use; nullptr without an open device.
  Mix_Chunk* Chunk();
  // Called by AudioSystem before the device closes.
  void ReleaseChunk();

 private:
  std::string name;
  Synth::Samples samples;
  std::vector<unsigned char> deviceBytes;
  Mix_Chunk* chunk = nullptr;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace qf
