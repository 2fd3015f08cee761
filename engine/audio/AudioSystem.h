#pragma once

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace qf {

class AudioClip;
class AudioSource;

// The audio device. Open() never fails: with no usable device (no sound card, a headless run, a
// mixer error) the game runs silent and sources still keep their play state. Headless runs use
// SDL's "dummy" driver unless SDL_AUDIODRIVER says otherwise. Main thread only.
class AudioSystem {
 public:
  static void Open(bool headless);
  // Opens the device once, headless when the running Engine is (or when there is none).
  static void EnsureOpen();
  static void Close();
  // True while a mixer device is open (the dummy driver counts: it mixes into nothing).
  static bool HasDevice();
  // True while the open device sends sound somewhere (not SDL's "dummy" driver): only then are
  // recipe clips synthesised ahead of use.
  static bool OutputsSound();
  static const std::string& DriverName();

  // Runs `recipe` on the synthesis worker: one thread for the whole process, started on first
  // use, working through its jobs in order. At exit the worker finishes the job it is on and
  // drops the rest (their futures then throw std::future_error).
  static std::future<Synth::Samples> Synthesise(std::function<Synth::Samples()> recipe);

  // Bookkeeping for sources and clips; called by AudioSource and AudioClip only.
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
  static const std::vector<AudioSource*>& Sources();
  static void Register(AudioClip* clip);
  static void Unregister(AudioClip* clip);
  // A mixer channel for a new sound, or -1 when none is free or there is no device.
  static int PlayChunk(void* chunk, bool loop, float volume01);
  // Halts `channel` if it still plays `chunk`.
  static void Halt(int channel, void* chunk);
  static bool ChannelPlays(int channel, void* chunk);
  static void SetChannelVolume(int channel, void* chunk, float volume01);
};

}  // namespace qf
