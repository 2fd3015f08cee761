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
// A clip made from a recipe (a pure function, safe to run on any thread) synthesises its samples
// on the audio system's synthesis worker as soon as it is created where the device outputs sound
// (AudioSystem::OutputsSound), else only when something first needs them (Samples(), Length(),
// a play). Until the worker has made them the clip gives the mixer nothing and nothing waits for
// it: a one-shot play is not heard, a looping one starts once they are made (AudioSource). Once
// its device copy exists such a clip lets its float samples go (Samples() makes them again).
// Main thread only, like AudioSystem.
class AudioClip {
 public:
  using Recipe = std::function<Synth::Samples()>;
  // When a recipe clip is synthesised: ahead where the device outputs sound (else when needed),
  // always ahead, or only when needed.
  enum class Synthesis { WhereHeard, Ahead, WhenNeeded };

  AudioClip(std::string name, Synth::Samples samples);
  AudioClip(std::string name, Recipe recipe, Synthesis when = Synthesis::WhereHeard);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  // Waits for the worker still making them, or makes them here.
  const Synth::Samples& Samples() const;
  float Length() const;
  // Whether the worker is still making the samples (never waits).
  bool Making() const;

 private:
  friend class AudioSource;
  friend class AudioSystem;
  // The mixer chunk (opaque to the rest of the engine), converted on first use; nullptr without
  // an open device, and while the samples are being made.
  void* Chunk();
  // Called by AudioSystem before the device closes.
  void ReleaseChunk();
  // Takes the worker's samples once they are there; true when the samples exist.
  bool Collect() const;

  std::string name;
  Recipe recipe;  // empty for a clip given its samples
  mutable Synth::Samples samples;
  mutable bool made = false;  // `samples` holds the sound
  mutable size_t length = 0;  // in samples, known once made
  mutable std::future<Synth::Samples> pending;
  std::vector<unsigned char> deviceBytes;
  void* chunk = nullptr;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace qf
