#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace qf {

// A sound held in memory as mono float samples at Synth::kSampleRate. Shared by the sources that
// play it (AudioClipPtr). The device copy (a mixer chunk in the device's format) is made on the
// first play and dropped when the clip dies or the audio device closes.
//
// A deferred clip (Deferred) gets its samples from a recipe: made on a worker thread at once when
// the audio device outputs sound (AudioSystem::OutputsSound), else only when something first asks
// for them (Samples(), Length()). Until they are made it gives the mixer nothing, so a source
// playing it is silent. Main thread only, like AudioSystem; the recipe must be a pure function.
class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  using Recipe = std::function<Synth::Samples()>;

  AudioClip(std::string name, Synth::Samples samples);
  // `ahead`: run the recipe on a worker now, else when the samples are first asked for.
  AudioClip(std::string name, Recipe recipe, bool ahead);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Made ahead exactly when the device outputs sound (opening it first if need be).
  static AudioClipPtr Deferred(std::string name, Recipe recipe);

  const std::string& Name() const { return name; }
  // Waits for a worker still making them, or makes them here.
  const Synth::Samples& Samples() const;
  float Length() const { return Synth::Seconds(Samples()); }
  // Whether the samples exist (never waits).
  bool Ready() const;
  // Whether a worker is still making the samples (never waits).
  bool Making() const { return !Ready() && pending.valid(); }

 private:
  friend class AudioSource;
  friend class AudioSystem;
  // The mixer chunk (opaque to the rest of the engine), converted on first use; nullptr without
  // an open device.
  void* Chunk();
  // Called by AudioSystem before the device closes.
  void ReleaseChunk();

  std::string name;
  mutable Synth::Samples samples;
  mutable Recipe recipe;                        // not yet run (lazy)
  mutable std::future<Synth::Samples> pending;  // running on a worker
  std::vector<unsigned char> deviceBytes;
  void* chunk = nullptr;
};

}  // namespace qf
