#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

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

 private:
  friend class AudioSource;
  friend class AudioSystem;
  // The mixer chunk (opaque to the rest of the engine), converted on first use; nullptr without
  // an open device.
  void* Chunk();
  // Called by AudioSystem before the device closes.
  void ReleaseChunk();

  std::string name;
  Synth::Samples samples;
  std::vector<unsigned char> deviceBytes;
  void* chunk = nullptr;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace qf
